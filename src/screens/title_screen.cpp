#include "screens/title_screen.hpp"

#include <array>
#include <string_view>

#include "console/strings.hpp"

namespace kvdemo {

namespace {

constexpr std::string_view Title = "Kelvarinomics Demo";

// Where the picture is drawn, before the prompt's line end scrolls it up one
// row. Each band is three bars, one a row, from column 1 of the band's first
// row; the lower band follows straight on from the version line (row 13).
constexpr int UpperBandRow = 4;
constexpr int BarLength = TextScreen::Columns;
// The title box: three rows of the box's colour, the title on the middle one
// with two blanks on either side (columns 29 to 50).
constexpr int BoxRow = 8;
constexpr int BoxColumn = 29;
constexpr int BoxMargin = 2;
constexpr int BoxWidth = BoxMargin + static_cast<int>(Title.size()) + BoxMargin;
constexpr int VersionRow = 12;
constexpr int VersionColumn = 33;

// The maker's notice, name, street, and town with state and postal code,
// each at its fixed start column.
struct NoticeLine {
  int row;
  int column;
  std::string_view text;
};
constexpr std::array<NoticeLine, 4> Notice{{
    {17, 18, "KELVARIN Copyright (C) 1995 Orlembe Data Inc"},
    {18, 32, "Orlembe Data, Inc."},
    {19, 35, "417 Quill Row"},
    {20, 29, "Tessel Spring, CO 81999"},
}};

// The key prompt, on the last row of the text window: its line end scrolls
// the whole picture up one row.
constexpr int PromptRow = TextScreen::WindowRows;
constexpr int PromptColumn = 26;
constexpr int PromptForeground = Yellow;

static_assert(Title.size() == 18 && ProductVersion.size() == 13 && BoxWidth == 22);
static_assert(Notice[0].text.size() == 44 && Notice[1].text.size() == 18 && Notice[2].text.size() == 13 &&
              Notice[3].text.size() == 23);

}  // namespace

// The pair's colours, each checked as it is handed over: the foreground first.
void set_colour_pair(TextScreen& screen, const ColourSettings& settings, ColourPair pair, SourceLocation where) {
  const Integer foreground = settings.foreground(pair, where);
  screen.set_colours(foreground, settings.background(pair, where), where);
}

// A band: an outer bar of "-", a middle bar of "%", an outer bar of "-",
// each filling its row from column 1 of the row the cursor stands on.
void write_title_band(TextScreen& screen, const ColourSettings& settings) {
  screen.write(repeat(BarLength, "-"));
  set_colour_pair(screen, settings, ColourPair::MiddleBars);
  screen.write(repeat(BarLength, "%"));
  set_colour_pair(screen, settings, ColourPair::TitleScreen);
  screen.write(repeat(BarLength, "-"));
}

void write_title_box(TextScreen& screen, const ColourSettings& settings, int row, int column, std::string_view title) {
  // The box's rows are blanks on the box's background; only the title sets
  // a foreground of its own.
  const int width = BoxMargin + static_cast<int>(title.size()) + BoxMargin;
  const Integer box_background = settings.background(ColourPair::TitleBox);
  screen.locate(row, column);
  screen.set_background(box_background);
  screen.write(blanks(width));
  screen.locate(row + 1, column);
  screen.write(blanks(BoxMargin));
  set_colour_pair(screen, settings, ColourPair::TitleBox);
  screen.write(title);
  screen.set_background(box_background);
  screen.write_line(blanks(BoxMargin));
  screen.locate(row + 2, column);
  screen.write_line(blanks(width));
}

void start_title_style_screen(TextScreen& screen, const ColourSettings& settings, int band_row) {
  set_colour_pair(screen, settings, ColourPair::TitleScreen);
  screen.clear();
  screen.locate(band_row, 1);
  write_title_band(screen, settings);
}

void write_title_head(TextScreen& screen, const ColourSettings& settings, const TitleHead& head) {
  start_title_style_screen(screen, settings, head.band_row);
  write_title_box(screen, settings, head.box_row, head.box_column, head.title);
  set_colour_pair(screen, settings, ColourPair::TitleScreen);
  screen.locate(head.version_row, head.version_column);
  screen.write(ProductVersion);
}

void show_title_screen(Console& console, const ColourSettings& settings) {
  TextScreen& screen = console.screen;

  write_title_head(screen, settings, {UpperBandRow, BoxRow, BoxColumn, Title, VersionRow, VersionColumn});
  screen.line_end();
  // The lower band follows straight on, from row 13.
  write_title_band(screen, settings);

  screen.locate(Notice[0].row, Notice[0].column);
  set_colour_pair(screen, settings, ColourPair::Notice);
  screen.write_line(Notice[0].text);
  for (std::size_t line = 1; line < Notice.size(); ++line) {
    screen.locate(Notice[line].row, Notice[line].column);
    screen.write_line(Notice[line].text);
  }

  screen.locate(PromptRow, PromptColumn);
  screen.set_colours(PromptForeground, settings.background(ColourPair::TitleScreen));
  continue_after_key(console);

  // The colours the demonstration begins in.
  set_colour_pair(screen, settings, ColourPair::AfterTitle);
  screen.clear();
}

}  // namespace kvdemo
