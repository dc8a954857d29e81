// The summary screen: the loan's summary at the top, its balance chart in
// the PC's block characters below it (the plans in their colours), the
// prompt on row 24, all in the table's colours, within 80 by 25.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "amortization_fixtures.hpp"
#include "loan_program/loan_summary_screen.hpp"
#include "loan_program_run.hpp"

namespace kvdemo::testing {
namespace {

constexpr char Bar = static_cast<char>(179);
constexpr char Corner = static_cast<char>(192);
constexpr char Line = static_cast<char>(196);
constexpr char FullBlock = static_cast<char>(219);
constexpr char LowerHalf = static_cast<char>(220);

struct SummaryScreen {
  SummaryScreen(const LoanScenario& loan, const ExtraPayments& extras) : t({Esc}) {
    schedules = loan_schedules(loan, extras, WideTableLayout);
    summary = loan_summary(loan, extras, schedules);
    show_loan_summary(t.console, summary, schedules);
  }
  const TextScreen& screen() const { return t.keyboard.shots.at(0).screen; }
  TestConsole t;
  LoanSchedules schedules;
  LoanSummary summary;
};

// The characters of a row as the program keeps them (PC codes included).
std::string codes(const TextScreen& screen, int row) {
  std::string text;
  for (int column = 1; column <= 80; ++column) text += screen.cell(row, column).character;
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(LoanSummaryScreen, TheSummaryThenTheChartOfOnePlan) {
  SummaryScreen shown(loan_of(845, 0.2184f, 24, 8, 1994), {});
  const TextScreen& screen = shown.screen();
  EXPECT_EQ(shown.t.console.LastKey, Esc);  // one key wait
  const std::vector<std::string> lines = summary_lines(shown.summary);
  ASSERT_EQ(lines.size(), 7u);
  for (int row = 1; row <= 7; ++row) EXPECT_EQ(trimmed_row(screen, row), lines[static_cast<std::size_t>(row - 1)]);
  EXPECT_EQ(trimmed_row(screen, 1), "Loan summary");
  EXPECT_EQ(trimmed_row(screen, 7).substr(0, 14), "Total interest");
  EXPECT_EQ(trimmed_row(screen, 8), "");

  // The chart: ten rows of plot from row 9, the amount beside the first,
  // the axis, then the years; the first month a full column of blocks.
  EXPECT_EQ(summary_chart_height(7, false), 10);
  EXPECT_EQ(text_at(screen, 9, 1, 10), "       845");
  for (int row = 9; row <= 18; ++row) {
    EXPECT_EQ(screen.cell(row, 11).character, Bar) << row;
    EXPECT_EQ(screen.cell(row, 12).character, FullBlock) << row;
    EXPECT_EQ(screen.cell(row, 12).attribute, make_attribute(RegularPlanColour, Black)) << row;
  }
  const std::string axis = codes(screen, 19);
  EXPECT_EQ(axis.substr(0, 11), std::string(9, ' ') + "0" + Corner);
  EXPECT_EQ(axis[11], Line);
  EXPECT_EQ(trimmed_row(screen, 20).substr(0, 15), "           1994");
  for (int row = 21; row <= 23; ++row) EXPECT_EQ(trimmed_row(screen, row), "") << row;
  EXPECT_EQ(trimmed_row(screen, 24), "To continue, press any key.");
  EXPECT_EQ(trimmed_row(screen, 25), "");
  // Everything but the bars in the table's colours.
  for (auto [row, column] : {std::pair{1, 1}, {8, 40}, {9, 8}, {19, 11}, {20, 12}, {24, 1}, {25, 80}}) {
    EXPECT_EQ(screen.cell(row, column).attribute, TableColours) << row << "," << column;
  }
}

TEST(LoanSummaryScreen, TwoPlansInTwoColoursWithWhichIsWhich) {
  ExtraPayments extras;
  extras.monthly = 100;
  extras.monthly_from = {1, 2027};
  extras.lumps.push_back({5000, {6, 2030}});
  SummaryScreen shown(loan_of(250000, 0.065f, 1580.17f, 1, 2026), extras);
  const TextScreen& screen = shown.screen();
  const std::vector<std::string> lines = summary_lines(shown.summary);
  ASSERT_EQ(lines.size(), 11u);
  for (int row = 1; row <= 11; ++row) EXPECT_EQ(trimmed_row(screen, row), lines[static_cast<std::size_t>(row - 1)]);
  EXPECT_EQ(trimmed_row(screen, 9).substr(0, 12), "Months saved");

  // Eight rows of plot from row 13 (the rows left), axis, years, legend.
  EXPECT_EQ(summary_chart_height(11, true), 8);
  EXPECT_EQ(text_at(screen, 13, 1, 10), "    250000");
  EXPECT_EQ(screen.cell(21, 11).character, Corner);
  EXPECT_EQ(trimmed_row(screen, 22).substr(0, 15), "           2026");
  EXPECT_EQ(codes(screen, 23).substr(11),
            FullBlock + std::string(" the regular payments    ") + FullBlock + " with the extra payments");
  EXPECT_EQ(screen.cell(23, 12), (Cell{FullBlock, make_attribute(RegularPlanColour, Black)}));
  EXPECT_EQ(screen.cell(23, 38), (Cell{FullBlock, make_attribute(ExtrasPlanColour, Black)}));
  EXPECT_EQ(screen.cell(23, 13).attribute, TableColours);
  EXPECT_EQ(trimmed_row(screen, 24), "To continue, press any key.");

  // The plan with the extras in front; where it ends, the regular plan
  // goes on behind it. Somewhere a cell shows both: the lower half in front
  // in its colour on the regular plan's colour.
  const std::vector<std::vector<ChartGlyph>> glyphs = pc_chart_lines(balance_chart(shown.schedules, 8));
  ASSERT_EQ(glyphs.size(), 10u);
  bool both = false;
  for (int row = 13; row <= 20; ++row) {
    EXPECT_EQ(screen.cell(row, 12).attribute, make_attribute(ExtrasPlanColour, Black)) << row;
    for (int column = 12; column <= 80; ++column) {
      const Cell& cell = screen.cell(row, column);
      both = both || cell == Cell{LowerHalf, make_attribute(ExtrasPlanColour, RegularPlanColour)};
      const std::vector<ChartGlyph>& line = glyphs[static_cast<std::size_t>(row - 13)];
      const auto index = static_cast<std::size_t>(column - 1);
      const unsigned char code = index < line.size() ? line[index].code : ' ';
      EXPECT_EQ(static_cast<unsigned char>(cell.character), code) << row << "," << column;
    }
  }
  EXPECT_TRUE(both);
}

TEST(LoanSummaryScreen, TheChartTakesTheRowsTheSummaryLeaves) {
  // 23 rows above the prompt: the summary, a blank row, the plot, the axis
  // and the years, and with two plans the line that tells them apart.
  EXPECT_EQ(summary_chart_height(5, false), 10);
  EXPECT_EQ(summary_chart_height(10, false), 10);
  EXPECT_EQ(summary_chart_height(11, false), 9);
  EXPECT_EQ(summary_chart_height(15, true), 4);
  EXPECT_EQ(summary_chart_height(17, true), 2);
}

}  // namespace
}  // namespace kvdemo::testing
