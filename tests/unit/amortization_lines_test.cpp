// The table as plain lines: the same lines as the screen table, in order,
// without its page breaks and prompts; each month's figures beside them.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "amortization/table_lines.hpp"
#include "amortization_fixtures.hpp"
#include "demonstration/worked_examples.hpp"

namespace kvdemo::testing {
namespace {

// What the screen table shows, page by page, as one list of lines: every
// row that is not blank, except the prompts and the column headings that
// start each page after the first.
std::vector<std::string> screen_lines(const TableRun& run) {
  std::vector<std::string> lines;
  const auto pages = run.pages();
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (int row = p == 0 ? 1 : 3; row <= 24; ++row) {
      const std::string text = pages[p]->row_text(row);
      if (text == std::string(80, ' ') || text == screen_row(PagePrompt)) continue;
      lines.push_back(text);
    }
  }
  return lines;
}

struct LinesCase {
  const char* name;
  LoanScenario loan;
  bool paid_off;
};
void PrintTo(const LinesCase& test, std::ostream* out) { *out << test.name; }

class PlainLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(PlainLines, AreTheScreenTablesLinesInOrder) {
  const LinesCase& test = GetParam();
  const PlainTable table = plain_table(test.loan, DemonstrationTableLayout);
  TableRun run(test.loan, std::vector<std::string>(40, "k"));

  const auto shown = screen_lines(run);
  ASSERT_EQ(table.lines.size(), shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    ASSERT_LE(table.lines[i].size(), 80u);
    EXPECT_EQ(screen_row(table.lines[i]), shown[i]) << "line " << i;
  }
  EXPECT_EQ(table.paid_off, test.paid_off);
  EXPECT_EQ(table.rows.size(), run.month_rows().size());
}

INSTANTIATE_TEST_SUITE_P(
    Loans, PlainLines,
    ::testing::Values(LinesCase{"TwentyFourAMonth", loan_of(845, 0.2184f, 24, 8, 1994), true},
                      LinesCase{"CreditCardDecreasingPayment",
                                loan_of(845, 0.18f, first_decreasing_payment(845), 8, 1994, Decreasing), true},
                      LinesCase{"DecemberStart", loan_of(100, 0.1f, 60, 12, 2000), true},
                      LinesCase{"NothingBorrowed", loan_of(0, 0.1f, 10, 3, 2000), true},
                      LinesCase{"NeverPaidOff", loan_of(1000, 0.12f, 10, 8, 1994), false}),
    [](const ::testing::TestParamInfo<LinesCase>& param) { return std::string(param.param.name); });

TEST(PlainLines, StartWithTheHeadingBlockFromColumn28) {
  const PlainTable table = plain_table(loan_of(845, 0.2184f, 24, 8, 1994), DemonstrationTableLayout);
  const std::string blanks(27, ' ');
  const std::vector<std::string> head(table.lines.begin(), table.lines.begin() + 12);
  EXPECT_EQ(head, (std::vector<std::string>{
                      blanks + "Loan Amortization Table", blanks + "~~~~~~~~~~~~~~~~~~~~~~~~",
                      blanks + "Amount of Loan  845 ", blanks + "Interest Rate  .2184 ",
                      blanks + "Monthly Payment  24 ", blanks + "Month to Start  8 ",
                      blanks + "Year to Start  1994 ", TableHeading, TableRule, " 1994 ", "~~~~~",
                      "August       845.00    24.00     15.38      8.62      836.38      15.38"}));
  EXPECT_EQ(table.lines.back(), "Total  Interest =   517.42");
}

TEST(PlainLines, KeepARowWiderThanEightyColumnsWhole) {
  // $2,000,000,000 paid off in one month: every figure is too wide for its
  // picture. The screen goes on with the row on the row below; the plain
  // line keeps it whole.
  const LoanScenario loan = loan_of(2e9f, 0.12f, 3e9f, 8, 1994);
  const PlainTable table = plain_table(loan, DemonstrationTableLayout);
  TableRun run(loan, {"k"});
  ASSERT_EQ(table.lines.size(), 13u);
  const std::string& row = table.lines[11];
  EXPECT_EQ(row, "August    %2000000000.00   % 20.20E+08   %20000000.00   % 200.00E+07        0.00  "
                 "%20000000.00");
  const TextScreen& page = run.shots().back().screen;
  EXPECT_EQ(page.row_text(12), row.substr(0, 80));
  EXPECT_EQ(page.row_text(13), screen_row(row.substr(80)));
  EXPECT_EQ(table.lines[12], "Total  Interest = %20000000.00");
}

TEST(PlainLines, MonthFiguresAsTheTableStoresThem) {
  const PlainTable table =
      plain_table(loan_of(845, 0.18f, first_decreasing_payment(845), 8, 1994, Decreasing), DemonstrationTableLayout);
  ASSERT_EQ(table.rows.size(), 171u);
  const MonthRow& first = table.rows.front();
  EXPECT_EQ(first.month, 8);
  EXPECT_EQ(first.year, 1994);
  EXPECT_EQ(first.balance, 845.0f);
  EXPECT_EQ(first.payment, 17.6f);
  // 845 x .18 / 12, rounded once to single: just above 12.675.
  EXPECT_EQ(first.interest, 12.675000190734863f);
  EXPECT_EQ(first.principal, 17.6f - 12.675000190734863f);
  EXPECT_EQ(first.new_balance, 840.075f);
  EXPECT_EQ(first.total_interest, first.interest);
  EXPECT_EQ(table.rows[1].payment, 18.0f);
  const MonthRow& last = table.rows.back();
  EXPECT_EQ(last.month, 10);
  EXPECT_EQ(last.year, 2008);
  EXPECT_EQ(last.new_balance, 0.0f);
}

}  // namespace
}  // namespace kvdemo::testing
