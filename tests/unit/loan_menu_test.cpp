// The loan program's menu: the title screen's style and colours, its keys.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loan_program_run.hpp"

namespace kvdemo::testing {
namespace {

// ---------------------------------------------------------------------------
// The menu
// ---------------------------------------------------------------------------

TEST(LoanMenu, TheTitleScreensStyleAndColours) {
  // With no keys to read, the run gets no further than the menu's first wait for a key, which
  // leaves one picture of the screen.
  LoanRun run(Keys{});
  ASSERT_EQ(run.shots().size(), 1u);
  const TextScreen& menu = run.last();
  const std::vector<std::string> rows{
      "",
      std::string(80, '-'),
      std::string(80, '%'),
      std::string(80, '-'),
      "",
      "",
      "                           KELVARIN Loan Amortization",
      "",
      "",
      "                                 (VERSION 5.0)",
      "",
      "                     1    See the demonstration",
      "                     2    Display on the screen only",
      "                     3    Print-out only",
      "                     4    Both: the screen, then the print-out",
      "                     ESC  Leave KELVARIN",
      "",
      std::string(80, '-'),
      std::string(80, '%'),
      std::string(80, '-'),
      "",
      "",
      "                     Press 1, 2, 3 or 4 (ESC to leave).",
      "",
      "",
  };
  // Screen rows count from 1 and the vector from 0.
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(trimmed_row(menu, row), rows[static_cast<std::size_t>(row - 1)]) << row;

  // The text comparison above cannot see colours, so these bars are checked again at every column.
  for (int column = 1; column <= 80; ++column) {
    EXPECT_EQ(menu.cell(2, column).attribute, ScreenColours);
    EXPECT_EQ(menu.cell(3, column).attribute, MiddleBarColours);
    EXPECT_EQ(menu.cell(19, column).attribute, MiddleBarColours);
    EXPECT_EQ(menu.cell(20, column).attribute, ScreenColours);
  }
  // The box: three rows of columns 26 to 55 on the box's background.
  for (int row = 6; row <= 8; ++row) {
    // Columns 25 and 56 border the box, so a box one column too wide on either side fails.
    EXPECT_EQ(attribute_background(menu.cell(row, 25).attribute), 1) << row;
    for (int column = 26; column <= 55; ++column) {
      EXPECT_EQ(attribute_background(menu.cell(row, column).attribute), 4) << row << "," << column;
    }
    EXPECT_EQ(attribute_background(menu.cell(row, 56).attribute), 1) << row;
  }
  // Column 28 holds the first letter of the title, after 27 blanks.
  EXPECT_EQ(menu.cell(7, 28).attribute, BoxColours);
  EXPECT_EQ(menu.cell(10, 34).attribute, ScreenColours);
  // Column 22 is where each choice begins: the digits 1 to 4, then the E of ESC.
  for (int row = 12; row <= 16; ++row) EXPECT_EQ(menu.cell(row, 22).attribute, NoticeColours) << row;
  EXPECT_EQ(menu.cell(23, 22).attribute, PromptColours);
  // Everything else shows the title screen's background.
  for (auto [row, column] : {std::pair{1, 1}, {5, 40}, {12, 21}, {17, 80}, {24, 1}, {25, 80}}) {
    // Compares character and colour together. Column 21 of row 12 is the blank just before the
    // first choice, so the notice colours must not start early.
    EXPECT_EQ(menu.cell(row, column), (Cell{' ', ScreenColours})) << row << "," << column;
  }
}

TEST(LoanMenu, OtherKeysAreIgnoredAndEscLeaves) {
  // A function key arrives as two characters, the first a null. The braces keep that null, where a
  // plain literal would end at it.
  const std::string f1{'\0', ';'};
  // 5 and 0 lie just outside the choices 1 to 4.
  LoanRun run(Keys{}.press("5").press("0").press("x").press(Enter).press(f1).press(Esc));
  EXPECT_TRUE(run.ended);
  // One picture for each key, taken before the key acts; the sixth shows the menu still waiting
  // when Esc comes.
  ASSERT_EQ(run.shots().size(), 6u);
  for (const auto& shot : run.shots()) EXPECT_EQ(shot.screen.page(0), run.shots()[0].screen.page(0));
  // The program ends with the menu on the screen, nothing printed, no error.
  EXPECT_EQ(run.t.console.screen.page(0), run.shots()[0].screen.page(0));
  EXPECT_FALSE(run.state.stopped_by);
  // The printer's port must not even be opened when nothing is printed.
  EXPECT_EQ(run.t.printer_port.opens, 0);
}

}  // namespace
}  // namespace kvdemo::testing
