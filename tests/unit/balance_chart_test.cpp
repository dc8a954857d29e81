// The balance chart: its rows for two loans as fixtures (one plan; two
// plans, with an extra), and the same chart in the PC's block characters.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "amortization_fixtures.hpp"
#include "loan_program/balance_chart.hpp"

namespace kvdemo::testing {
namespace {

const LoanScenario FirstExample = loan_of(845, 0.2184f, 24, 8, 1994);
const LoanScenario CreditCard = loan_of(845, 0.18f, 17.6f, 8, 1994, Decreasing);

ExtraPayments twenty_a_month() {
  ExtraPayments extras;
  extras.monthly = 20;
  extras.monthly_from = {8, 1994};
  return extras;
}

TEST(BalanceChart, OnePlanInAscii) {
  const BalanceChart chart = balance_chart(loan_schedules(FirstExample, {}));
  EXPECT_FALSE(chart.two_plans);
  EXPECT_EQ(ascii_chart_lines(chart),
            (std::vector<std::string>{
                "       845|#########",
                "          |###################",
                "          |###########################",
                "          |##################################",
                "          |#########################################",
                "       423|###############################################",
                "          |###################################################",
                "          |#########################################################",
                "          |##############################################################",
                "          |##################################################################",
                "         0+------+-------------+-------------+-------------+-------------+---",
                "           1994  1995          1996          1997          1998          1999",
            }));
}

TEST(BalanceChart, TwoPlansInAscii) {
  const BalanceChart chart = balance_chart(loan_schedules(CreditCard, twenty_a_month()));
  EXPECT_TRUE(chart.two_plans);
  const std::vector<std::string> lines = ascii_chart_lines(chart);
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "       845|##++++",
                "          |###+++++++++",
                "          |####++++++++++++++++",
                "          |######++++++++++++++++++++++",
                "          |#######+++++++++++++++++++++++++++++++",
                "       423|#########+++++++++++++++++++++++++++++++++++++",
                "          |##########+++++++++++++++++++++++++++++++++++++++++++",
                "          |###########+++++++++++++++++++++++++++++++++++++++++++++++",
                "          |############++++++++++++++++++++++++++++++++++++++++++++++++++",
                "          |##############++++++++++++++++++++++++++++++++++++++++++++++++++++",
                "         0+-------+--------+---------+--------+--------+--------+------------",
                "           1994   1996     1998      2000     2002     2004     2006",
                "           # with the extra payments   + the regular payments",
            }));
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
}

TEST(BalanceChart, InThePcsBlockCharacters) {
  const BalanceChart chart = balance_chart(loan_schedules(CreditCard, twenty_a_month()));
  const auto lines = pc_chart_lines(chart);
  const auto ascii = ascii_chart_lines(chart);
  // The plot rows, the axis and the years; which plan is which is told by
  // the colours.
  ASSERT_EQ(lines.size(), ascii.size() - 1);
  using enum ChartPlan;
  constexpr unsigned char Full = 219, Lower = 220, Upper = 223;
  for (std::size_t r = 0; r < lines.size(); ++r) {
    // The plot rows and the axis are as wide as the chart; the years line
    // ends with its last year.
    if (r <= chart.plot.size()) {
      ASSERT_EQ(lines[r].size(), static_cast<std::size_t>(ChartLabelWidth + 1 + ChartPlotWidth)) << r;
    }
    for (std::size_t c = 0; c < lines[r].size(); ++c) {
      const ChartGlyph& glyph = lines[r][c];
      // A cell shows its plan in full, its lower half, its upper half, or
      // the lower plan's half on the upper plan's colour.
      if (glyph.code == Full || glyph.code == Upper) {
        EXPECT_EQ(glyph.background, None);
      } else if (glyph.code == Lower) {
        EXPECT_TRUE(glyph.background == None || (glyph.foreground == WithExtras && glyph.background == Regular));
      } else if (c > static_cast<std::size_t>(ChartLabelWidth)) {
        EXPECT_EQ(glyph.foreground, None);
      }
      // The ASCII line shows the plan of each cell's lower half.
      if (r < chart.plot.size() && c > static_cast<std::size_t>(ChartLabelWidth)) {
        const char shown = c < ascii[r].size() ? ascii[r][c] : ' ';
        const ChartPlan lower = glyph.code == Upper ? None : glyph.foreground;
        EXPECT_EQ(shown, lower == WithExtras ? '#' : lower == Regular ? '+' : ' ') << r << "," << c;
      }
    }
  }
  // The first rows: the labels in plain text, the axis line, the bars.
  EXPECT_EQ(lines[0][7].code, '8');
  EXPECT_EQ(lines[0][10].code, 179);
  EXPECT_EQ(lines[0][11], (ChartGlyph{Full, WithExtras, None}));
  EXPECT_EQ(lines[chart.plot.size()][10].code, 192);
  EXPECT_EQ(lines[chart.plot.size()][11].code, 196);
  EXPECT_EQ(lines[chart.plot.size()][static_cast<std::size_t>(11 + chart.years[1].column)].code, 193);
  // Somewhere a bar of each plan ends in a half cell.
  bool half_of_each = false;
  for (const auto& line : lines) {
    for (const ChartGlyph& glyph : line) half_of_each |= glyph == ChartGlyph{Lower, WithExtras, Regular};
  }
  EXPECT_TRUE(half_of_each);
}

TEST(BalanceChart, BarsFollowTheBalance) {
  const LoanSchedules schedules = loan_schedules(CreditCard, twenty_a_month());
  const BalanceChart chart = balance_chart(schedules);
  // Column by column, the bars never grow for a falling balance, and the
  // plan with the extras never stands above the regular one.
  using enum ChartPlan;
  const auto height = [&](std::size_t c, ChartPlan plan) {
    int halves = 0;
    for (const auto& row : chart.plot) {
      halves += (row[c].lower == plan || (plan == Regular && row[c].lower == WithExtras)) +
                (row[c].upper == plan || (plan == Regular && row[c].upper == WithExtras));
    }
    return halves;
  };
  for (std::size_t c = 1; c < chart.plot[0].size(); ++c) {
    EXPECT_LE(height(c, ChartPlan::Regular), height(c - 1, ChartPlan::Regular)) << c;
    EXPECT_LE(height(c, ChartPlan::WithExtras), height(c, ChartPlan::Regular)) << c;
  }
  // The first column is the whole height; the last still shows the
  // regular plan's last balance.
  EXPECT_EQ(height(0, ChartPlan::Regular), 2 * ChartHeight);
  EXPECT_GT(height(chart.plot[0].size() - 1, ChartPlan::Regular), 0);
}

}  // namespace
}  // namespace kvdemo::testing
