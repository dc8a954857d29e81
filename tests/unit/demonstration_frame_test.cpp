/*
 * Draws the demonstration's frame on a test console and compares the resulting screen cell by
 * cell, characters and colours alike. The panel tests draw the frame first, because clearing the
 * panels and writing a line in one are judged by what they change in it and what they leave. Rows
 * and columns count from 1, while the strings taken from a row count from 0. The current colours
 * and the cursor position are checked too, since later writing depends on them.
 */
#include "demonstration/demo_frame.hpp"

#include <gtest/gtest.h>

#include <string>

#include "errors/run_time_error.hpp"
#include "fake_console.hpp"

namespace kvdemo {
namespace {

using testing::TestConsole;

struct ExpectedCell {
  char character;
  int foreground;
  int background;
};

// The frame as drawn, cell by cell; every cell outside it keeps the colours
// current on entry (here 3 on 5, as a title screen might leave them). These
// tests state the frame's rows, columns and colours as numbers, not through
// the names in demo_frame.hpp, so that a name given a wrong value shows here.
ExpectedCell expected_frame_cell(int row, int column) {
  const std::string title = "Instructions";
  const std::string prompt = "Press any key.";
  // The title bar is 64 columns wide: 27 blanks, the 12 letters at 35 to 46, then 25 blanks.
  // Column 35 maps to index 0 of the title.
  if (row == 4 && column >= 8 && column <= 71) {
    const char c = (column >= 35 && column <= 46) ? title[static_cast<std::size_t>(column - 35)] : ' ';
    return {c, 11, 4};
  }
  if (row >= 5 && row <= 18) {
    // These cells are blank, so their foreground cannot be seen, but it is part of the attribute
    // compared: 11 on row 5, as in the title bar, and 10 below.
    if (column == 8 || column == 9) return {' ', row == 5 ? 11 : 10, 4};
    // Each panel is 29 columns wide: 27 for text and a margin column on either side, here 10 and
    // 38.
    if (column >= 10 && column <= 38) return {' ', 10, 1};
    if (column == 39 || column == 40) return {' ', 10, 4};
    if (column >= 41 && column <= 69) return {' ', 10, 1};
    if (column == 70 || column == 71) return {' ', 10, 4};
  }
  if (row == 19 && column >= 8 && column <= 71) return {' ', 10, 4};
  if (row == 22 && column >= 8 && column <= 21) return {prompt[static_cast<std::size_t>(column - 8)], 14, 0};
  return {' ', 3, 5};
}

// Lists every differing cell as "(row,column)", so one failure shows the shape of the damage; an
// empty string means the screens agree.
std::string frame_mismatches(const TextScreen& screen) {
  std::string report;
  for (int row = 1; row <= TextScreen::Rows; ++row) {
    for (int column = 1; column <= TextScreen::Columns; ++column) {
      const ExpectedCell want = expected_frame_cell(row, column);
      const Cell& got = screen.cell(row, column);
      if (got.character != want.character || got.attribute != make_attribute(want.foreground, want.background)) {
        report += '(' + std::to_string(row) + ',' + std::to_string(column) + ") ";
      }
    }
  }
  return report;
}

TEST(DemoFrame, EveryCellOfTheScreenAsDrawn) {
  TestConsole t;
  // These colours must survive outside the frame, while the text written at row 2 must be gone.
  t.console.screen.set_colours(3, 5);
  t.console.screen.locate(2, 2);
  t.console.screen.write("left over from before");
  draw_demo_frame(t.console);
  EXPECT_EQ(frame_mismatches(t.console.screen), "");
  EXPECT_EQ(t.console.screen.foreground(), 10);
  EXPECT_EQ(t.console.screen.background(), 1);
}

TEST(DemoFrame, TitleStandsAtColumns35To46) {
  TestConsole t;
  draw_demo_frame(t.console);
  const std::string row4 = t.console.screen.row_text(4);
  EXPECT_EQ(row4.substr(7, 64), std::string(27, ' ') + "Instructions" + std::string(25, ' '));
}

// Everything a page can leave in the panels: text in outcome and star
// colours right up to the margins.
void scribble_over_panels(TextScreen& screen) {
  screen.set_colours(30, 1);
  for (int row = 5; row <= 18; ++row) {
    screen.locate(row, 11);
    // The 58 signs run from column 11 to 68, so they also cover the inner margins and the
    // separator at 39 and 40.
    screen.write(std::string(58, '#'));
  }
  // The outer margin columns, which clear_panels does not reach.
  screen.locate(9, 10);
  screen.write("m");
  screen.locate(9, 69);
  screen.write("n");
  // Leaves other colours current, so the 10 on 1 found afterwards must come from clear_panels
  // itself.
  screen.set_colours(14, 1);
}

TEST(ClearPanels, BlanksBothTextAreasAndRepaintsTheSeparator) {
  TestConsole t;
  TextScreen& screen = t.console.screen;
  draw_demo_frame(t.console);
  scribble_over_panels(screen);
  // A copy, not a reference: screen names the live screen, which the next call changes.
  const TextScreen before = screen;

  clear_panels(t.console);

  for (int row = 5; row <= 18; ++row) {
    for (int column = 11; column <= 68; ++column) {
      const bool separator = column == 39 || column == 40;
      const Cell want{' ', make_attribute(10, separator ? 4 : 1)};
      EXPECT_EQ(screen.cell(row, column), want) << row << "," << column;
    }
  }
  EXPECT_EQ(screen.cell(9, 10).character, 'm');
  EXPECT_EQ(screen.cell(9, 69).character, 'n');
  // The title bar, the bottom border and the prompt line lie outside the panels and must be
  // untouched.
  for (int row : {4, 19, 22}) {
    for (int column = 1; column <= 80; ++column) {
      EXPECT_EQ(screen.cell(row, column), before.cell(row, column)) << row << "," << column;
    }
  }
  EXPECT_EQ(screen.foreground(), 10);
  EXPECT_EQ(screen.background(), 1);
  // Row 19 is the row just below the last panel row, 18.
  EXPECT_EQ(screen.cursor_row(), 19);
  EXPECT_EQ(screen.cursor_column(), 1);
}

TEST(PanelLine, FullLineEndsOneColumnBeforeTheMargin) {
  struct Case {
    PanelSide panel;
    int first;
    int last;
  };
  for (const Case c : {Case{PanelSide::Left, 11, 37}, Case{PanelSide::Right, 42, 68}}) {
    // A new console for each panel, so the first line written cannot affect the second check.
    TestConsole t;
    draw_demo_frame(t.console);
    // 27 letters fill the text width: from column 11 they end at 37, from 42 at 68. The next
    // column must stay blank in the panel's colours.
    write_panel_line(t.console, c.panel, 6, std::string(27, 'w'));
    const TextScreen& screen = t.console.screen;
    EXPECT_EQ(screen.cell(6, c.first - 1).character, ' ');
    EXPECT_EQ(screen.cell(6, c.first).character, 'w');
    EXPECT_EQ(screen.cell(6, c.last).character, 'w');
    EXPECT_EQ(screen.cell(6, c.last + 1), (Cell{' ', make_attribute(10, 1)}));
    EXPECT_EQ(screen.cursor_row(), 7);
    EXPECT_EQ(screen.cursor_column(), 1);
  }
}

}  // namespace
}  // namespace kvdemo
