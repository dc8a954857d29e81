// The table's paging and the loans at its edges: nothing borrowed, a balance
// that equals the payment, a payoff above the regular payment, a December start, a last row on the line that
// breaks the page, closing lines that scroll, a loan never paid off and a
// figure too wide for its column.

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "amortization_fixtures.hpp"

namespace kvdemo::testing {
namespace {

const std::string Blank(80, ' ');

// ---------------------------------------------------------------------------
// count_table_line and break_table_page on their own
// ---------------------------------------------------------------------------

struct CountFixture {
  CountFixture() {
    state.ColumnHeading = TableHeading;
    state.ColumnRule = TableRule;
    t.console.screen.set_colours(11, 0);
    t.console.screen.clear();
  }
  TestConsole t;
  AmortizationState state;
};

TEST(CountTableLine, CountsTwentyLinesWithoutAPause) {
  CountFixture f;
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(count_table_line(f.state)) << i;
  EXPECT_EQ(f.state.TableLineCount, 20);
  EXPECT_TRUE(f.t.keyboard.shots.empty());
}

TEST(CountTableLine, TheCallAfterTheTwentiethBreaksThePage) {
  CountFixture f;
  f.t.keyboard.add({Esc});
  f.t.console.screen.locate(10, 1);
  f.t.console.screen.write_line("a line of the old page");
  f.state.TableLineCount = 20;

  ASSERT_TRUE(count_table_line(f.state));
  EXPECT_EQ(f.state.TableLineCount, 0);
  EXPECT_TRUE(f.t.keyboard.shots.empty());
  break_table_page(f.t.console, f.state);

  ASSERT_EQ(f.t.keyboard.shots.size(), 1u);
  const TextScreen& paused = f.t.keyboard.shots[0].screen;
  EXPECT_EQ(paused.row_text(10), screen_row("a line of the old page"));
  EXPECT_EQ(paused.row_text(24), screen_row(PagePrompt));
  EXPECT_EQ(paused.cursor_row(), 24);
  EXPECT_EQ(paused.cursor_column(), 28);

  // The key is kept, even ESC; the fresh page has only the headings.
  EXPECT_EQ(f.t.console.LastKey, Esc);
  EXPECT_EQ(f.state.TableLineCount, 0);
  const TextScreen& screen = f.t.console.screen;
  EXPECT_EQ(screen.row_text(1), screen_row(TableHeading));
  EXPECT_EQ(screen.row_text(2), screen_row(TableRule));
  for (int row = 3; row <= 25; ++row) EXPECT_EQ(screen.row_text(row), Blank) << "row " << row;
  EXPECT_EQ(screen.cell(5, 5).attribute, make_attribute(11, 0));
  EXPECT_EQ(screen.cursor_row(), 3);
  EXPECT_EQ(screen.cursor_column(), 1);
}

// ---------------------------------------------------------------------------
// Loans at the edges
// ---------------------------------------------------------------------------

// Loans paid off on the first page: the heading's amount, the year lines on
// rows 10 and 11, the month rows from row 12, then the total line and the
// closing prompt, and the key that answered it left in LastKey.
struct FirstPagePayoffCase {
  const char* name;
  LoanScenario loan;
  const char* amount_line;         // row 3, from column 28
  std::vector<std::string> lines;  // from row 12: the month rows, then the total line
  friend void PrintTo(const FirstPagePayoffCase& c, std::ostream* out) { *out << c.name; }
};

class FirstPagePayoff : public ::testing::TestWithParam<FirstPagePayoffCase> {};

TEST_P(FirstPagePayoff, MonthRowsThenTheTotalAndThePrompt) {
  const FirstPagePayoffCase& c = GetParam();
  TableRun run(c.loan, {"q"});
  ASSERT_EQ(run.shots().size(), 1u);
  const TextScreen& page = run.shots()[0].screen;
  EXPECT_EQ(page.row_text(3), screen_row(std::string(27, ' ') + c.amount_line));
  EXPECT_EQ(page.row_text(10), screen_row(" 1994 "));
  EXPECT_EQ(page.row_text(11), screen_row("~~~~~"));
  int row = 12;
  for (const std::string& line : c.lines) {
    EXPECT_EQ(page.row_text(row), screen_row(line)) << "row " << row;
    ++row;
  }
  EXPECT_EQ(page.row_text(row), screen_row(PagePrompt)) << "row " << row;
  EXPECT_EQ(page.row_text(row + 1), Blank) << "row " << row + 1;
  EXPECT_EQ(run.t.console.LastKey, "q");
}

INSTANTIATE_TEST_SUITE_P(
    TableEdges, FirstPagePayoff,
    ::testing::Values(
        // Nothing borrowed: one payoff row of zeros.
        FirstPagePayoffCase{"NothingBorrowedGivesOnePayoffRowOfZeros",
                            loan_of(0, 0.2184f, 24, 8, 1994),
                            "Amount of Loan  0 ",
                            {"August         0.00     0.00      0.00      0.00        0.00       0.00",
                             "Total  Interest =     0.00"}},
        // 1 % a month: the first month leaves the interest owing, and the
        // next month pays off just that and its own interest.
        FirstPagePayoffCase{"BalanceEqualToThePaymentIsAnOrdinaryMonth",
                            loan_of(100, 0.12f, 100, 8, 1994),
                            "Amount of Loan  100 ",
                            {"August       100.00   100.00      1.00     99.00        1.00       1.00",
                             "September      1.00     1.01      0.01      1.00        0.00       1.01",
                             "Total  Interest =     1.01"}},
        // The balance is below the payment, so this is the payoff month: it
        // pays the balance and its interest, 24.33 against a regular 24.00,
        // and its principal is the whole balance.
        FirstPagePayoffCase{"PayoffMonthCanPayMoreThanTheRegularPayment",
                            loan_of(23.90f, 0.2184f, 24, 8, 1994),
                            "Amount of Loan  23.9 ",
                            {"August        23.90    24.33      0.43     23.90        0.00       0.43",
                             "Total  Interest =     0.43"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(TableEdges, DecemberStartGivesAOneRowFirstYear) {
  TableRun run(loan_of(845, 0.2184f, 24, 12, 1994));
  const TextScreen& page = run.shots()[0].screen;
  EXPECT_EQ(page.row_text(6), screen_row(std::string(27, ' ') + "Month to Start  12 "));
  EXPECT_EQ(page.row_text(10), screen_row(" 1994 "));
  EXPECT_EQ(page.row_text(11), screen_row("~~~~~"));
  EXPECT_EQ(page.row_text(12),
            screen_row("December     845.00    24.00     15.38      8.62      836.38      15.38"));
  EXPECT_EQ(page.row_text(13), screen_row(" 1995 "));
  EXPECT_EQ(page.row_text(14), screen_row("~~~~~"));
  EXPECT_EQ(page.row_text(15),
            screen_row("January      836.38    24.00     15.22      8.78      827.60      30.60"));
  EXPECT_EQ(page.row_text(16).substr(0, 9), "February ");
}

TEST(TableEdges, DecreasingPaymentBelowTenIsUsedOnceThenTen) {
  // The rule looks at the payment just used: $50 is above 10, so the next
  // payment is 2.083 % of $250 plus one dollar, $6; $6 is not above 10, so
  // every later payment is $10.
  TableRun run(loan_of(300, 0, 50, 8, 1994, Decreasing));
  const auto rows = run.month_rows();
  ASSERT_EQ(rows.size(), 27u);
  EXPECT_EQ(rows[0].text, screen_row("August       300.00    50.00      0.00     50.00      250.00       0.00"));
  EXPECT_EQ(rows[1].text, screen_row("September    250.00     6.00      0.00      6.00      244.00       0.00"));
  EXPECT_EQ(rows[2].text, screen_row("October      244.00    10.00      0.00     10.00      234.00       0.00"));
  EXPECT_EQ(rows[3].text, screen_row("November     234.00    10.00      0.00     10.00      224.00       0.00"));
  for (std::size_t i = 2; i + 1 < rows.size(); ++i) EXPECT_EQ(rows[i].text.substr(22, 6), " 10.00") << i;
  EXPECT_EQ(rows.back().text,
            screen_row("October        4.00     4.00      0.00      4.00        0.00       0.00"));
  EXPECT_EQ(rows.back().year, 1996);
}

// A last row on the line after which the page breaks: the pause comes first,
// then the closing lines stand alone under the headings of a fresh page.
struct LastRowOnBreakCase {
  const char* name;
  LoanScenario loan;
  std::size_t paused_page;  // the page whose last line is the last row
  int row;
  const char* last_row;
};

// Named by its case, so the test framework never prints the record's bytes
// (padding included).
void PrintTo(const LastRowOnBreakCase& c, std::ostream* os) { *os << c.name; }

class LastRowOnBreakLine : public ::testing::TestWithParam<LastRowOnBreakCase> {};

TEST_P(LastRowOnBreakLine, PauseFirstThenClosingLinesOnRows3And4) {
  const LastRowOnBreakCase& c = GetParam();
  TableRun run(c.loan);
  ASSERT_EQ(run.shots().size(), c.paused_page + 2);
  const TextScreen& paused = run.shots()[c.paused_page].screen;
  EXPECT_EQ(paused.row_text(c.row), screen_row(c.last_row));
  EXPECT_EQ(paused.row_text(24), screen_row(PagePrompt));
  EXPECT_FALSE(shows_anywhere(paused, "Total"));

  const TextScreen& closing = run.shots().back().screen;
  EXPECT_EQ(closing.row_text(1), screen_row(TableHeading));
  EXPECT_EQ(closing.row_text(2), screen_row(TableRule));
  EXPECT_EQ(closing.row_text(3), screen_row("Total  Interest =     0.00"));
  EXPECT_EQ(closing.row_text(4), screen_row(PagePrompt));
  for (int row = 5; row <= 25; ++row) EXPECT_EQ(closing.row_text(row), Blank) << "row " << row;
}

INSTANTIATE_TEST_SUITE_P(
    Tables, LastRowOnBreakLine,
    ::testing::Values(
        // Interest-free, paid off in January 1995: row 19 of the first page.
        LastRowOnBreakCase{"FirstPage", loan_of(110, 0, 20, 8, 1994), 0, 19,
                           "January       10.00    10.00      0.00     10.00        0.00       0.00"},
        // Paid off in August 1996: row 23 of the second page.
        LastRowOnBreakCase{"LaterPage", loan_of(245, 0, 10, 8, 1994), 1, 23,
                           "August         5.00     5.00      0.00      5.00        0.00       0.00"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(TableEdges, ClosingLinesOnRows23And24ScrollTheScreen) {
  // Paid off in July 1996, on row 22 of the second page: the total goes on
  // row 23, the prompt on row 24, and the prompt's line end scrolls.
  TableRun run(loan_of(235, 0, 10, 8, 1994));
  ASSERT_EQ(run.shots().size(), 2u);
  const TextScreen& page = run.shots()[1].screen;
  EXPECT_EQ(page.row_text(1), screen_row(TableRule));
  EXPECT_EQ(page.row_text(2).substr(0, 9), "February ");
  EXPECT_EQ(page.row_text(21),
            screen_row("July           5.00     5.00      0.00      5.00        0.00       0.00"));
  EXPECT_EQ(page.row_text(22), screen_row("Total  Interest =     0.00"));
  EXPECT_EQ(page.row_text(23), screen_row(PagePrompt));
  EXPECT_EQ(page.row_text(24), Blank);
  EXPECT_EQ(page.cell(24, 1).attribute, make_attribute(11, 0));
  EXPECT_EQ(page.cursor_row(), 24);
  EXPECT_EQ(page.cursor_column(), 1);
}

TEST(TableEdges, NeverPaidOffStopsAfterDecemberOfTheFiftiethYear) {
  // At 1 % a month a $10 payment on $1000 pays only the interest.
  std::vector<std::string> keys;
  for (int i = 0; i < 40; ++i) keys.push_back(key(static_cast<char>('A' + i)));
  TableRun run(loan_of(1000, 0.12f, 10, 8, 1994), keys);

  // 704 counted lines: 21 on the first page, 21 on each of 32 more, and 11
  // on the page that is left showing. Only page breaks wait.
  EXPECT_EQ(run.shots().size(), 33u);
  EXPECT_EQ(run.t.keyboard.keys_left(), 7u);
  EXPECT_EQ(run.t.console.LastKey, key(static_cast<char>('A' + 32)));
  for (const auto& shot : run.shots()) EXPECT_FALSE(shows_anywhere(shot.screen, "Total"));

  const auto rows = run.month_rows();
  ASSERT_EQ(rows.size(), 593u);
  EXPECT_EQ(rows.back().month, "December");
  EXPECT_EQ(rows.back().year, 2043);

  const TextScreen& screen = run.screen();
  EXPECT_EQ(screen.row_text(1), screen_row(TableHeading));
  EXPECT_EQ(screen.row_text(3),
            screen_row("February    1000.00    10.00     10.00      0.00     1000.00    5830.00"));
  EXPECT_EQ(screen.row_text(13),
            screen_row("December    1000.00    10.00     10.00      0.00     1000.00    5930.00"));
  for (int row = 14; row <= 25; ++row) EXPECT_EQ(screen.row_text(row), Blank) << "row " << row;
  EXPECT_EQ(screen.cursor_row(), 14);
  EXPECT_EQ(screen.foreground(), 11);
  EXPECT_EQ(screen.background(), 0);
  EXPECT_EQ(run.state.loan.start_year, 2044);
  EXPECT_EQ(run.state.loan.start_month, 1.0f);
  EXPECT_EQ(run.state.loan.amount, 1000.0f);
}

TEST(TableEdges, AFigureTooWideForItsPictureRunsPastColumn71) {
  // Interest-free: $1500 does not fit "###.##" and the row grows by two.
  TableRun run(loan_of(2000, 0, 1500, 8, 1994), {"q"});
  ASSERT_EQ(run.shots().size(), 1u);
  const TextScreen& page = run.shots()[0].screen;
  EXPECT_EQ(page.row_text(5), screen_row(std::string(27, ' ') + "Monthly Payment  1500 "));
  EXPECT_EQ(page.row_text(12),
            screen_row("August      2000.00   %1500.00      0.00   1500.00      500.00       0.00"));
  EXPECT_EQ(page.cell(12, 73).character, '0');
  EXPECT_EQ(page.row_text(13),
            screen_row("September    500.00   500.00      0.00    500.00        0.00       0.00"));
  EXPECT_EQ(page.row_text(14), screen_row("Total  Interest =     0.00"));
}

}  // namespace
}  // namespace kvdemo::testing
