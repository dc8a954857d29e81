/*
 * Drives a TextScreen directly and reads back the cells, cursor and colours it keeps. The cases
 * cover wrapping at column 80, the fit rule that moves a text to the next row, scrolling of rows 1
 * to 24 while row 25 stays, clearing, page copies and refused arguments. Rows and columns count
 * from 1, but the strings from row_text index from 0, so column 7 is index 6.
 */
#include "console/text_screen.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "errors/run_time_error.hpp"

namespace kvdemo {
namespace {

// Returns 0 when the action throws nothing. An exception other than RunTimeError passes through
// and fails the calling test.
int error_number_of(auto&& action) {
  try {
    action();
  } catch (const RunTimeError& error) {
    return error.number();
  }
  return 0;
}

// Tests of the state before any clear build a TextScreen themselves, because clear() turns
// has_cleared() true for good.
TextScreen cleared_screen() {
  TextScreen s;
  s.clear();
  return s;
}

// The 80th character leaves the cursor on row 3 at column 81, and the line end uses up that
// pending wrap. If both moved the cursor, it would land on row 5.
TEST(TextScreen, EightyCharactersThenLineEndMovesOneRowNotTwo) {
  TextScreen s = cleared_screen();
  s.locate(3, 1);
  s.write(std::string(80, 'x'));
  EXPECT_EQ(s.cursor_row(), 3);
  EXPECT_EQ(s.cursor_column(), 81);  // the wrap is pending
  s.line_end();
  EXPECT_EQ(s.cursor_row(), 4);
  EXPECT_EQ(s.cursor_column(), 1);
  EXPECT_EQ(s.row_text(3), std::string(80, 'x'));
  EXPECT_EQ(s.row_text(4), std::string(80, ' '));
}

TEST(TextScreen, ThePcsOwnCharactersAreKeptOnlyWhenWrittenAsSuch) {
  TextScreen screen;
  screen.clear();
  // The two control codes 0x07 and 0x7F become blanks but still take a cell each, so six bytes put
  // the cursor at column 7.
  const std::string chart{'\xDB', '\xDC', 'a', '\x07', '\x7F', '\xC4'};
  screen.write_pc_characters(chart);
  const std::string kept{'\xDB', '\xDC', 'a', ' ', ' ', '\xC4'};
  for (int column = 1; column <= 6; ++column) {
    EXPECT_EQ(screen.cell(1, column).character, kept[static_cast<std::size_t>(column - 1)]) << column;
  }
  EXPECT_EQ(screen.cursor_column(), 7);
  // Text written as text shows only printable ASCII.
  screen.write(chart);
  // The second write starts at column 7, index 6. Here the bytes above 0x7F turn into blanks too,
  // and only the letter survives.
  EXPECT_EQ(screen.row_text(1).substr(6, 6), "  a   ");
}

TEST(TextScreen, CharacterAfterColumnEightyGoesToNextRow) {
  TextScreen s = cleared_screen();
  s.locate(5, 79);
  s.write("ab");
  s.write_unfitted("c");
  EXPECT_EQ(s.cell(5, 79).character, 'a');
  EXPECT_EQ(s.cell(5, 80).character, 'b');
  EXPECT_EQ(s.cell(6, 1).character, 'c');
  EXPECT_EQ(s.cursor_row(), 6);
  EXPECT_EQ(s.cursor_column(), 2);
}

struct FitCase {
  int column;
  int length;
  int start_row;
  int start_column;
  friend void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.length << " characters written at row 10, column " << c.column << ", expected to start at row "
         << c.start_row << ", column " << c.start_column;
  }
};

class FitRule : public ::testing::TestWithParam<FitCase> {};

// From column c there are 81 - c columns left: 21 at column 60, so 21 characters stay and 22 move
// down. Column 1 is exempt, since a text too long for a whole row would not fit on the next one
// either.
TEST_P(FitRule, TextLongerThanTheRestOfTheRowStartsOnTheNextRow) {
  const FitCase c = GetParam();
  TextScreen s = cleared_screen();
  s.locate(10, c.column);
  s.write(std::string(static_cast<std::size_t>(c.length), '#'));
  EXPECT_EQ(s.cell(c.start_row, c.start_column).character, '#');
  // The place first asked for must stay blank: the text moves as a whole and is not split.
  if (c.start_row == 11) {
    EXPECT_EQ(s.cell(10, c.column).character, ' ');
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FitRule,
                         ::testing::Values(FitCase{60, 30, 11, 1},   // 30 characters at column 60 do not fit
                                           FitCase{60, 21, 10, 60},  // exactly the 21 columns left
                                           FitCase{60, 22, 11, 1},
                                           FitCase{1, 100, 10, 1},   // column 1: written at once, wrapping
                                           FitCase{80, 1, 10, 80}));

// A cursor at column 81 has no columns left, so the text goes to row 3, column 1, and three
// characters later the cursor is at column 4.
TEST(TextScreen, FitRuleAppliesWhileAWrapIsPending) {
  TextScreen s = cleared_screen();
  s.locate(2, 1);
  s.write(std::string(80, '-'));
  s.write("abc");
  EXPECT_EQ(s.row_text(3).substr(0, 4), "abc ");
  EXPECT_EQ(s.cursor_row(), 3);
  EXPECT_EQ(s.cursor_column(), 4);
}

// Row 25 lies outside the scrolled window, yet a line end there scrolls rows 1 to 24 as well and
// leaves the cursor on row 24.
TEST(TextScreen, LineEndOnRows24And25ScrollsTheWindowAndKeepsRow25) {
  for (int row : {24, 25}) {
    TextScreen s = cleared_screen();
    s.locate(1, 1);
    s.write("top");
    s.locate(2, 1);
    s.write("second");
    s.locate(25, 1);
    s.write("status");
    s.set_colours(14, 1);
    s.locate(row, 10);
    s.write_line("here");
    EXPECT_EQ(s.cursor_row(), 24) << row;
    EXPECT_EQ(s.cursor_column(), 1) << row;
    EXPECT_EQ(s.row_text(1).substr(0, 6), "second") << row;
    EXPECT_EQ(s.row_text(25).substr(0, 6), "status") << row;
    EXPECT_EQ(s.row_text(24), std::string(80, ' ')) << row;
    EXPECT_EQ(s.cell(24, 1).attribute, make_attribute(14, 1)) << "new row in the current colours";
    // Text written on row 24 moves up with the scroll to row 23; on row 25 it stays beside the
    // status text. In both, columns 10 to 13 hold it, hence the 13 characters compared.
    if (row == 24) {
      EXPECT_EQ(s.row_text(23).substr(0, 13), "         here");
    } else {
      EXPECT_EQ(s.row_text(25).substr(0, 13), "status   here");
    }
  }
}

TEST(TextScreen, LineEndBelowRow24JustMovesDown) {
  TextScreen s = cleared_screen();
  s.locate(23, 40);
  s.line_end();
  EXPECT_EQ(s.cursor_row(), 24);
  EXPECT_EQ(s.cursor_column(), 1);
  s.locate(1, 1);
  EXPECT_EQ(s.row_text(1), std::string(80, ' '));
}

TEST(TextScreen, ClearBlanksAllRowsIncludingRow25InTheCurrentAttribute) {
  TextScreen s;
  s.locate(25, 1);
  s.write("x");
  s.set_colours(2, 12);
  s.clear();
  EXPECT_EQ(s.cursor_row(), 1);
  EXPECT_EQ(s.cursor_column(), 1);
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(s.cell(row, column), (Cell{' ', make_attribute(2, 12)})) << row << "," << column;
    }
  }
  // 12 mod 8 is 4, which goes into the high half of the byte above foreground 2.
  EXPECT_EQ(make_attribute(2, 12), 0x42) << "background 12 shows as 4";
}

TEST(TextScreen, SettingColoursChangesNoCell) {
  TextScreen s = cleared_screen();
  const TextScreen::Page before = s.page(0);
  s.set_colours(30, 9);
  EXPECT_EQ(s.page(0), before);
  s.write("A");
  // 30 is 16 + 14: the 16 sets the blink bit 0x80 and 14 is the low half 0x0E. Background 9 mod 8
  // is 1, giving 0x10, so together 0x9E.
  EXPECT_EQ(s.cell(1, 1).attribute, 0x9E) << "30 is blinking yellow, background 9 shows blue";
}

TEST(TextScreen, ColoursMayBeSetOneAtATime) {
  TextScreen s;
  s.set_colours(10, 1);
  s.set_background(4);
  EXPECT_EQ(s.foreground(), 10);
  EXPECT_EQ(s.background(), 4);
  s.set_colours(11, std::nullopt);
  EXPECT_EQ(s.foreground(), 11);
  EXPECT_EQ(s.background(), 4);
}

TEST(TextScreen, StartsInSevenOnZero) {
  TextScreen s;
  EXPECT_EQ(s.foreground(), 7);
  EXPECT_EQ(s.background(), 0);
  EXPECT_FALSE(s.has_cleared());
}

TEST(TextScreen, CopyPageRestoresCellsButNotCursorOrColours) {
  TextScreen s = cleared_screen();
  s.set_colours(10, 1);
  s.locate(6, 11);
  s.write_line("narrative");
  s.copy_page(0, 1);
  s.set_colours(11, 0);
  s.clear();
  s.write_line("table");
  // By now the cursor is at row 2, column 1 and the colours are 11 on 0. The copy back must
  // replace the cells, the table's text included, and leave those two alone.
  s.copy_page(1, 0);
  EXPECT_EQ(s.row_text(6).substr(10, 9), "narrative");
  EXPECT_EQ(s.cell(6, 11).attribute, make_attribute(10, 1));
  EXPECT_EQ(s.cell(1, 1).character, ' ');
  EXPECT_EQ(s.cursor_row(), 2);
  EXPECT_EQ(s.cursor_column(), 1);
  EXPECT_EQ(s.foreground(), 11);
  EXPECT_EQ(s.background(), 0);
}

TEST(TextScreen, RefusedArgumentsAreIllegalFunctionCalls) {
  TextScreen s;
  const struct {
    const char* what;
    std::function<void()> action;
  } cases[] = {
      {"row 0", [&] { s.locate(0, 1); }},
      {"row 26", [&] { s.locate(26, 1); }},
      {"column 0", [&] { s.locate(1, 0); }},
      {"column 81", [&] { s.locate(1, 81); }},
      {"foreground 32", [&] { s.set_colours(32, 0); }},
      {"foreground -1", [&] { s.set_colours(-1, 0); }},
      {"background 16", [&] { s.set_colours(7, 16); }},
      {"background alone 16", [&] { s.set_background(16); }},
      {"page to itself", [&] { s.copy_page(0, 0); }},
      {"page 2", [&] { s.copy_page(0, 2); }},
  };
  // All cases share one screen, so the colour checks after the loop hold for every refused call
  // together.
  for (const auto& c : cases) EXPECT_EQ(error_number_of(c.action), IllegalFunctionCall) << c.what;
  EXPECT_EQ(s.foreground(), 7) << "a refused colour sets nothing";
  EXPECT_EQ(s.background(), 0);
}

TEST(TextScreen, RefusedColourLeavesTheOtherUnchanged) {
  TextScreen s;
  // 9 alone would be accepted, so both values have to be checked before either is stored.
  EXPECT_EQ(error_number_of([&] { s.set_colours(9, 99); }), IllegalFunctionCall);
  EXPECT_EQ(s.foreground(), 7);
}

TEST(TextScreen, CountsEveryLineEndSoADisplayCanFollowThePlainLines) {
  TextScreen s;
  EXPECT_FALSE(s.has_cleared());
  s.line_end();
  s.write_line("File not found");
  s.write(std::string(81, 'x'));  // the 81st character wraps
  s.line_end_whole_screen();
  // One each from line_end, write_line, the wrap of the 81st character and line_end_whole_screen.
  // The 81 characters start at column 1, so the fit rule adds no further line end.
  EXPECT_EQ(s.line_ends(), 4u);
  s.clear();
  EXPECT_TRUE(s.has_cleared());
  EXPECT_EQ(s.line_ends(), 4u) << "a clear ends no line";
}

}  // namespace
}  // namespace kvdemo
