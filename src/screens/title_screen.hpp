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

}  // namespace kvdemo
