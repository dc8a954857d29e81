/*
 * Fills the colour values from the settings file and hands them out one at a time as checked
 * screen colours. Reading makes no colour check of its own; the range is tested when a pair's
 * colour is asked for, so a bad value in a position no pair uses raises no error here.
 */
#include "settings/colour_settings.hpp"

#include <memory>
#include <span>
#include <string>

#include "console/numeric_input.hpp"
#include "errors/run_time_error.hpp"
#include "console/text_screen.hpp"

namespace kvdemo {

namespace {

// "CLRVALUE: value 10 is 99, not a colour (0-31)"
std::string not_a_colour(const ColourSettings& settings, int k, const char* what, int highest) {
  return settings.file_name + ": value " + std::to_string(k) + " is " + std::to_string(settings.position(k)) +
         ", not " + what + " (0-" + std::to_string(highest) + ")";
}

}  // namespace

Integer ColourSettings::foreground(ColourPair pair, SourceLocation where) const {
  const int k = static_cast<int>(pair);
  const Integer value = position(k);
  if (!TextScreen::is_foreground(value)) {
    raise_run_time_error(IllegalFunctionCall, where, not_a_colour(*this, k, "a colour", TextScreen::HighestForeground));
  }
  return value;
}

Integer ColourSettings::background(ColourPair pair, SourceLocation where) const {
  // The pair's number is its foreground position, so TitleBox (9) finds its background at 9 + 10 =
  // 19.
  const int k = static_cast<int>(pair) + BackgroundPositionOffset;
  const Integer value = position(k);
  if (!TextScreen::is_background(value)) {
    raise_run_time_error(IllegalFunctionCall, where,
                         not_a_colour(*this, k, "a background colour", TextScreen::HighestBackground));
  }
  return value;
}

void read_colour_settings(Console& console, ColourSettings& settings) {
  const auto here = SourceLocation::current();
  // File number 1, opened for sequential input; it is closed when this
  // function leaves, also when a read fails.
  const OpenedSettingsFile opened = open_settings_file(console.files, settings.search, here);
  // Stored before the first read, because the reader below is given this name and later colour
  // errors quote it.
  settings.file_name = opened.name;
  NumericInput input(*opened.file, settings.file_name);
  const std::span<Integer> positions(settings.values);
  input.read_integers(positions.first(13));     // positions 1 to 13
  // The offset counts from zero: it skips positions 1 to 13 and leaves 24 - 13 = 11 values.
  input.read_integers(positions.subspan(13));   // positions 14 to 24
}

}  // namespace kvdemo
