#include "screens/title_screen.hpp"

#include <string_view>

#include "console/strings.hpp"

namespace kvdemo {

namespace {

constexpr std::string_view Title = "Kelvarinomics Demo";
constexpr std::string_view Version = "(VERSION 5.0)";
// The maker's notice, name, street, and town with state and postal code.
constexpr std::string_view NoticeLine1 = "KELVARIN Copyright (C) 1995 Orlembe Data Inc";
constexpr std::string_view NoticeLine2 = "Orlembe Data, Inc.";
constexpr std::string_view NoticeLine3 = "417 Quill Row";
constexpr std::string_view NoticeLine4 = "Tessel Spring, CO 81999";
constexpr std::string_view KeyPrompt = "To continue, press any key.";
constexpr int PromptForeground = 14;  // yellow

static_assert(Title.size() == 18 && Version.size() == 13);
static_assert(NoticeLine1.size() == 44 && NoticeLine2.size() == 18 && NoticeLine3.size() == 13 &&
              NoticeLine4.size() == 23);

// A band: an outer bar of "-", a middle bar of "%", an outer bar of "-",
// each filling its row from column 1 of the row the cursor stands on.
void write_band(TextScreen& screen, const ColourSettings& settings) {
  screen.write(repeat(80, "-"));
  screen.set_colours(settings.position(8), settings.position(18));
  screen.write(repeat(80, "%"));
  screen.set_colours(settings.position(7), settings.position(17));
  screen.write(repeat(80, "-"));
}

}  // namespace

void show_title_screen(Console& console, const ColourSettings& settings) {
  TextScreen& screen = console.screen;

  screen.set_colours(settings.position(7), settings.position(17));
  screen.clear();

  screen.locate(4, 1);
  write_band(screen, settings);

  // The title box: three rows of 22 columns on setting 19.
  screen.locate(8, 29);
  screen.set_background(settings.position(19));
  screen.write(blanks(22));
  screen.locate(9, 29);
  screen.write(blanks(2));
  screen.set_colours(settings.position(9), settings.position(19));
  screen.write(Title);
  screen.set_background(settings.position(19));
  screen.write_line(blanks(2));
  screen.locate(10, 29);
  screen.write_line(blanks(22));

  screen.set_colours(settings.position(7), settings.position(17));
  screen.locate(12, 33);
  screen.write_line(Version);
  // The lower band follows straight on, from row 13.
  write_band(screen, settings);

  screen.locate(17, 18);
  screen.set_colours(settings.position(10), settings.position(20));
  screen.write_line(NoticeLine1);
  screen.locate(18, 32);
  screen.write_line(NoticeLine2);
  screen.locate(19, 35);
  screen.write_line(NoticeLine3);
  screen.locate(20, 29);
  screen.write_line(NoticeLine4);

  // The prompt's line end on row 24 scrolls the whole picture up one row.
  screen.locate(24, 26);
  screen.set_colours(PromptForeground, settings.position(17));
  screen.write_line(KeyPrompt);

  wait_for_key(console);

  // The colours the demonstration begins in.
  screen.set_colours(settings.position(2), settings.position(12));
  screen.clear();
}

}  // namespace kvdemo
