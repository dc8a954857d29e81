/*
 * Runs show_title_screen on a TestConsole with prepared keys and compares the result cell by cell.
 * The keyboard's shots hold the screen as it stood at a wait for a key, while the console's own
 * screen shows what is left after the return or after a refused colour. Expected pictures pair
 * characters with colour letters, and a legend turns the letters into attribute bytes, so one
 * picture serves several settings. The refusal tests use the point where drawing stops to prove
 * the order in which colours are set.
 */
#include "screens/title_screen.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "errors/run_time_error.hpp"
#include "fake_console.hpp"
#include "sample_settings.hpp"

namespace kvdemo {
namespace {

using testing::TestConsole;

// Setting positions count from 1 and array indexes from 0, so position 7 is values[6].
ColourSettings settings_of(const std::array<Integer, 24>& values) {
  ColourSettings settings;
  settings.values = values;
  return settings;
}

// The example file (the sample): white on blue bars, yellow middle bars, a
// white title on a red box, light cyan notice lines, light grey on black
// afterwards.
const ColourSettings Example = settings_of(testing::SampleSettingsValues);

// Every used position different: 2 = 11, 7 = 3, 8 = 20 (blinking red), 9 = 15,
// 10 = 13, 12 = 9 (shows blue), 17 = 12 (shows red), 18 = 6, 19 = 10 (shows
// green), 20 = 0; odd values at the ignored positions.
const ColourSettings Contrasting = settings_of(
    {-32768, 11, 99, 32767, -1, 400, 3, 20, 15, 13, 77, 9, 16, 0, 0, 0, 12, 6, 10, 0, -5, 32, 1000, 3});

// A row of 80 cells written out as text placed at start columns.
struct Piece {
  int column;
  std::string text;
};
// Each piece overwrites as many cells as it is long, so the row stays 80 wide as long as the piece
// fits. One that ran past column 80 would lengthen the row, which expect_screen reports. With fill
// 'c', {29, "bb"} and {31, twenty 't'} give a box over columns 29 to 50.
std::string row_of(char fill, const std::vector<Piece>& pieces = {}) {
  std::string row(80, fill);
  for (const Piece& piece : pieces) row.replace(static_cast<std::size_t>(piece.column - 1), piece.text.size(), piece.text);
  return row;
}

struct ExpectedScreen {
  std::array<std::string, 25> characters;
  // One letter per cell naming its colours; the legend gives their attribute bytes.
  std::array<std::string, 25> colours;
};

// A mistyped picture row stops the comparison at its size check, before its colours are indexed. A
// letter that the legend lacks makes at() throw instead of passing unnoticed. The cell checks go
// on after a mismatch, so one run shows every cell that differs.
void expect_screen(const TextScreen& screen, const ExpectedScreen& expected, const std::map<char, std::uint8_t>& legend) {
  for (int row = 1; row <= 25; ++row) {
    const std::string& characters = expected.characters[static_cast<std::size_t>(row - 1)];
    const std::string& colours = expected.colours[static_cast<std::size_t>(row - 1)];
    ASSERT_EQ(characters.size(), 80u) << "row " << row;
    ASSERT_EQ(colours.size(), 80u) << "row " << row;
    EXPECT_EQ(screen.row_text(row), characters) << "row " << row;
    for (int column = 1; column <= 80; ++column) {
      const std::uint8_t attribute = legend.at(colours[static_cast<std::size_t>(column - 1)]);
      EXPECT_EQ(screen.cell(row, column).attribute, attribute) << "row " << row << ", column " << column;
    }
  }
}

// These strings must stay above the pictures that copy them: objects in one file are initialised
// in the order of their definitions, and a picture placed earlier would copy strings not yet
// built.
const std::string Dashes(80, '-');
const std::string Percents(80, '%');
const std::string Blank(80, ' ');

// Letters of the colour maps: c the first clear (setting 7 on 17; also the
// outer bars and the version), m the middle bars (8 on 18), b the box in the
// foreground still in force (7 on 19), t the title's colours (9 on 19), n the
// notice lines (10 on 20), p the prompt (14 on 17).
const std::string Clear(80, 'c');

// The screen the user sees while the key is awaited: the picture as drawn,
// scrolled up one row by the prompt's line end.
const ExpectedScreen WhileWaiting = {
    {
        Blank,                                                  // 1
        Blank,                                                  // 2
        Dashes,                                                 // 3
        Percents,                                               // 4
        Dashes,                                                 // 5
        Blank,                                                  // 6
        Blank,                                                  // 7
        row_of(' ', {{31, "Kelvarinomics Demo"}}),              // 8
        Blank,                                                  // 9
        Blank,                                                  // 10
        row_of(' ', {{33, "(VERSION 5.0)"}}),                   // 11
        Dashes,                                                 // 12
        Percents,                                               // 13
        Dashes,                                                 // 14
        Blank,                                                  // 15
        row_of(' ', {{18, "KELVARIN Copyright (C) 1995 Orlembe Data Inc"}}),  // 16
        row_of(' ', {{32, "Orlembe Data, Inc."}}),              // 17
        row_of(' ', {{35, "417 Quill Row"}}),                   // 18
        row_of(' ', {{29, "Tessel Spring, CO 81999"}}),         // 19
        Blank,                                                  // 20
        Blank,                                                  // 21
        Blank,                                                  // 22
        row_of(' ', {{26, "To continue, press any key."}}),     // 23
        Blank,                                                  // 24
        Blank,                                                  // 25
    },
    {
        Clear,                                                  // 1
        Clear,                                                  // 2
        Clear,                                                  // 3
        std::string(80, 'm'),                                   // 4
        Clear,                                                  // 5
        Clear,                                                  // 6
        row_of('c', {{29, std::string(22, 'b')}}),              // 7
        row_of('c', {{29, "bb"}, {31, std::string(20, 't')}}),  // 8
        row_of('c', {{29, std::string(22, 't')}}),              // 9
        Clear,                                                  // 10
        Clear,                                                  // 11
        Clear,                                                  // 12
        std::string(80, 'm'),                                   // 13
        Clear,                                                  // 14
        Clear,                                                  // 15
        row_of('c', {{18, std::string(44, 'n')}}),              // 16
        row_of('c', {{32, std::string(18, 'n')}}),              // 17
        row_of('c', {{35, std::string(13, 'n')}}),              // 18
        row_of('c', {{29, std::string(23, 'n')}}),              // 19
        Clear,                                                  // 20
        Clear,                                                  // 21
        Clear,                                                  // 22
        row_of('c', {{26, std::string(27, 'p')}}),              // 23
        std::string(80, 'p'),                                   // 24
        Clear,                                                  // 25
    },
};

// Attribute bytes: blink << 7 | (background mod 8) << 4 | foreground mod 16.
const std::map<char, std::uint8_t> ExampleColours = {
    {'c', 0x1F}, {'m', 0x1E}, {'b', 0x4F}, {'t', 0x4F}, {'n', 0x1B}, {'p', 0x1E},
};
// Here all six bytes differ, whereas in the example colours b equals t and m equals p, so a mix-up
// of those pairs shows only with this legend. For m, foreground 20 is blink plus 4 and the
// background is 6: 0x80 + 0x60 + 0x04 = 0xE4. For c, background 12 shows as 4 and the foreground
// is 3: 0x43.
const std::map<char, std::uint8_t> ContrastingColours = {
    {'c', 0x43}, {'m', 0xE4}, {'b', 0x23}, {'t', 0x2F}, {'n', 0x0D}, {'p', 0x4E},
};

// Finds each notice line by its colour instead of its text, which works because in the contrasting
// settings no other part of the picture has the byte 0x0D.
TEST(TitleScreen, NoticeLinesStandAtTheirColumnsWithTheirLengths) {
  TestConsole t({"a"});
  show_title_screen(t.console, Contrasting);
  ASSERT_EQ(t.keyboard.shots.size(), 1u);
  const TextScreen& seen = t.keyboard.shots[0].screen;
  const struct {
    int row, first, last;
  } lines[] = {{16, 18, 61}, {17, 32, 49}, {18, 35, 47}, {19, 29, 51}};  // 44, 18, 13 and 23 characters
  for (const auto& line : lines) {
    // Columns start at 1, so 0 can mean that no notice cell has been found yet.
    int first = 0;
    int last = 0;
    for (int column = 1; column <= 80; ++column) {
      if (seen.cell(line.row, column).attribute != 0x0D) continue;  // notice colours 13 on 0
      if (first == 0) first = column;
      last = column;
    }
    EXPECT_EQ(first, line.first) << "row " << line.row;
    EXPECT_EQ(last, line.last) << "row " << line.row;
    // Characters at both ends show that the coloured stretch is the text itself, without blanks
    // padding it.
    EXPECT_NE(seen.cell(line.row, line.first).character, ' ') << "row " << line.row;
    EXPECT_NE(seen.cell(line.row, line.last).character, ' ') << "row " << line.row;
  }
}

// Row 24 is expected blank but in the prompt's colours, because the scroll fills its new row with
// the colours in force. Row 25 does not scroll and keeps those of the first clear.
TEST(TitleScreen, ScreenWhileWaiting) {
  const struct {
    const char* name;
    const ColourSettings& settings;
    const std::map<char, std::uint8_t>& colours;
  } cases[] = {
      {"in the example colours", Example, ExampleColours},
      {"with backgrounds above seven", Contrasting, ContrastingColours},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestConsole t({"a"});
    show_title_screen(t.console, c.settings);
    ASSERT_EQ(t.keyboard.shots.size(), 1u);
    const TextScreen& seen = t.keyboard.shots[0].screen;
    expect_screen(seen, WhileWaiting, c.colours);
    // The prompt's line end scrolled the window and left the cursor at the start of the new row.
    EXPECT_EQ(seen.cursor_row(), 24);
    EXPECT_EQ(seen.cursor_column(), 1);
  }
}

TEST(TitleScreen, AnyKeyEndsItWithTheFinalClear) {
  const struct {
    const char* name;
    const ColourSettings& settings;
    // A function key's text begins with a zero byte, where a C string would end, so that case
    // passes the length 2 explicitly.
    std::string key;
    // The byte holds the reduced background, while the screen reports the one that was set: 11 on
    // 9 gives 0x1B, since 9 mod 8 is 1, but background() still returns 9.
    std::uint8_t attribute;
    int foreground;
    int background;
  } cases[] = {
      {"example, ESC", Example, testing::Esc, 0x07, 7, 0},
      {"example, a function key", Example, std::string("\0;", 2), 0x07, 7, 0},
      {"contrasting, a letter", Contrasting, "q", 0x1B, 11, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestConsole t({c.key});
    show_title_screen(t.console, c.settings);
    EXPECT_EQ(t.console.LastKey, c.key);
    // One shot means one wait: the final clear does not ask for another key.
    ASSERT_EQ(t.keyboard.shots.size(), 1u);
    const TextScreen& screen = t.console.screen;
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(screen.row_text(row), Blank) << "row " << row;
      for (int column = 1; column <= 80; ++column) {
        ASSERT_EQ(screen.cell(row, column).attribute, c.attribute) << "row " << row << ", column " << column;
      }
    }
    EXPECT_EQ(screen.foreground(), c.foreground);
    EXPECT_EQ(screen.background(), c.background);
    EXPECT_EQ(screen.cursor_row(), 1);
    EXPECT_EQ(screen.cursor_column(), 1);
  }
}

// Both keys are queued before the drawing starts. The first answers the wait and the second must
// remain for whatever reads next.
TEST(TitleScreen, KeyTypedAheadEndsItAsSoonAsItIsDrawn) {
  TestConsole t({"x", "y"});
  show_title_screen(t.console, Example);
  EXPECT_EQ(t.console.LastKey, "x");
  EXPECT_EQ(t.keyboard.keys_left(), 1u);  // one key per wait
}

// Returns 0 if the title screen ran to its end. The console belongs to the caller, so the test can
// still look at the screen as the exception left it.
int refused_colour(TestConsole& t, const ColourSettings& settings) {
  try {
    show_title_screen(t.console, settings);
  } catch (const RunTimeError& error) {
    return error.number();
  }
  return 0;
}

// Works on a copy of the example settings with a single value changed, so a refusal can come only
// from the step that sets this value. The position counts from 1.
ColourSettings example_with(int position, Integer value) {
  ColourSettings settings = Example;
  settings.values[static_cast<std::size_t>(position - 1)] = value;
  return settings;
}

// Foreground 9 is set after the box's top row and the two blanks are drawn in the colours before
// it, so these are there and the title is not. The queued key is never asked for.
TEST(TitleScreen, RefusedTitleForegroundStopsWithTheScreenDrawnSoFar) {
  TestConsole t({"a"});
  EXPECT_EQ(refused_colour(t, example_with(9, 32)), IllegalFunctionCall);
  EXPECT_TRUE(t.keyboard.shots.empty());
  // As drawn, not yet scrolled: both bars of the upper band, the box's top
  // row and the two blanks that open its middle row.
  const ExpectedScreen drawn = {
      {Blank, Blank, Blank, Dashes, Percents, Dashes, Blank, Blank, Blank, Blank, Blank, Blank, Blank,
       Blank, Blank, Blank, Blank, Blank, Blank, Blank, Blank, Blank, Blank, Blank, Blank},
      {Clear, Clear, Clear, Clear, std::string(80, 'm'), Clear, Clear, row_of('c', {{29, std::string(22, 'b')}}),
       row_of('c', {{29, "bb"}}), Clear, Clear, Clear, Clear, Clear, Clear, Clear, Clear, Clear, Clear, Clear,
       Clear, Clear, Clear, Clear, Clear},
  };
  // Everything lies one row lower than in WhileWaiting, as the prompt's line end has not scrolled
  // it: the bars are on rows 4 to 6 instead of 3 to 5, and the box starts on row 8 instead of 7.
  expect_screen(t.console.screen, drawn, ExampleColours);
}

// Position 12 is first used after the wait, so the key is already stored in LastKey when 16 is
// refused, and the final clear is not reached.
TEST(TitleScreen, RefusedFinalBackgroundIsFoundOnlyAfterTheKey) {
  TestConsole t({"a"});
  EXPECT_EQ(refused_colour(t, example_with(12, 16)), IllegalFunctionCall);
  ASSERT_EQ(t.keyboard.shots.size(), 1u);
  EXPECT_EQ(t.console.LastKey, "a");
  // Nothing is cleared: the title screen stays as the user saw it.
  expect_screen(t.console.screen, WhileWaiting, ExampleColours);
}

TEST(TitleScreen, ColoursAreSetInTheirOrder) {
  // Each refused value stops the drawing at the first step that sets it:
  // 7 and 17, then 8 and 18, 19, 9, 10 and 20, and last 2 and 12 after the key.
  const struct {
    const char* name;
    ColourSettings settings;
    // False where 7 or 17 is refused, since the first clear comes only after these two are set.
    bool cleared;
    // Rows count before the scroll where no key was awaited: 4 is the first dashes, 6 the end of
    // the upper band, 9 the box's middle row, 15 the end of the lower band. After a wait the
    // picture has scrolled, and 24 is the blank row in the prompt's colours.
    int last_row_drawn;  // of the picture as drawn, 0 for none
    bool waited;
  } cases[] = {
      {"foreground 7", example_with(7, 32), false, 0, false},
      {"background 17", example_with(17, 16), false, 0, false},
      {"foreground 8", example_with(8, -1), true, 4, false},
      {"background 18", example_with(18, 16), true, 4, false},
      {"background 19", example_with(19, 16), true, 6, false},
      {"foreground 9", example_with(9, 32), true, 9, false},
      {"foreground 10", example_with(10, 32), true, 15, false},
      {"background 20", example_with(20, -1), true, 15, false},
      {"foreground 2", example_with(2, 32), true, 24, true},
      {"background 12", example_with(12, -1), true, 24, true},
      {"9 and 10 both refused", [] {
         // Index 9 is position 10. With both values bad, drawing must stop at row 9, where the
         // title's foreground is set; stopping at 15 would mean that the notice colour had been
         // met first.
         ColourSettings s = example_with(9, 32);
         s.values[9] = 32;
         return s;
       }(), true, 9, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The key is there for the cases refused only after the wait; the others must leave without
    // having asked for it.
    TestConsole t({"a"});
    EXPECT_EQ(refused_colour(t, c.settings), IllegalFunctionCall);
    const TextScreen& screen = t.console.screen;
    EXPECT_EQ(screen.has_cleared(), c.cleared);
    EXPECT_EQ(t.keyboard.shots.size(), c.waited ? 1u : 0u);
    // The scan below takes blanks in 0x1F as background, which holds only once the first clear has
    // laid them down.
    if (!c.cleared) continue;
    int last = 0;
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        const Cell& cell = screen.cell(row, column);
        // Blank cells in another colour count as drawn too. Without that, the box's two opening
        // blanks on row 9 and the empty row 24 would be missed.
        if (cell.character != ' ' || cell.attribute != 0x1F) last = row;
      }
    }
    EXPECT_EQ(last, c.last_row_drawn);
  }
}

}  // namespace
}  // namespace kvdemo
