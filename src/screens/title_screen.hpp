#pragma once
#include <string_view>

#include "console/console.hpp"
#include "errors/source_location.hpp"
#include "settings/colour_settings.hpp"

namespace kvdemo {

// Draws the title screen in the configured colours, waits for one key, and
// clears the screen in setting 2 on setting 12.
void show_title_screen(Console& console, const ColourSettings& settings);

// The product's version, as the title screen shows it, and its number,
// which --version names beside the program's own.
inline constexpr std::string_view ProductVersion = "(VERSION 5.0)";
inline constexpr std::string_view ProductVersionNumber = "5.0";
static_assert(ProductVersion.find(ProductVersionNumber) != std::string_view::npos);

// The pieces of the title screen, which the loan program's screens are
// made of too: a colour pair set as the title screen sets it (each colour
// checked as it is handed over, the foreground first), and a band of three
// bars ("-", "%", "-"), each filling its row from column 1 of the cursor's
// row, in the outer and middle bars' colours.
void set_colour_pair(TextScreen& screen, const ColourSettings& settings, ColourPair pair,
                     SourceLocation where = SourceLocation::current());
void write_title_band(TextScreen& screen, const ColourSettings& settings);
// The title box: three rows from `row`, `column` on the box's background,
// the title on the middle one in the title's colours with two blanks on
// either side.
void write_title_box(TextScreen& screen, const ColourSettings& settings, int row, int column, std::string_view title);

// A fresh screen in the title screen's style: cleared in the title
// screen's colours, with the upper band from column 1 of `band_row`.
void start_title_style_screen(TextScreen& screen, const ColourSettings& settings, int band_row);

// Where the head of a title picture stands: its upper band, the title box
// with its title, and the version under it.
struct TitleHead {
  int band_row;
  int box_row;
  int box_column;
  std::string_view title;
  int version_row;
  int version_column;
};
// A fresh screen with the head of a title picture: start_title_style_screen,
// the title box, and ProductVersion in the title screen's colours, with the
// cursor after it (no line end). The title screen and the loan program's
// menu draw their heads with it, each at its own places.
void write_title_head(TextScreen& screen, const ColourSettings& settings, const TitleHead& head);

}  // namespace kvdemo
