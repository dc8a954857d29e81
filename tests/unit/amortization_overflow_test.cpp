// A run-time error in the middle of the table: a figure too large for a
// single is "Overflow", raised where the expression that makes it is stored.
// The row is written piece by piece as its figures are computed, so the
// screen shows the row up to the figure that failed, and nothing of the
// row after it. No caller of the table reaches these figures; they pin down
// the order of the monthly step's computations and writes.

#include <gtest/gtest.h>

#include <string>

#include "amortization_fixtures.hpp"

namespace kvdemo::testing {
namespace {

struct OverflowCase {
  const char* name;
  LoanScenario loan;
  int row;             // the screen row of the row cut short
  const char* shown;   // what that row shows when the error stops the table
  const char* before;  // the row above it
  int cursor_row;      // where the cursor stands
  int cursor_column;
};

void PrintTo(const OverflowCase& test, std::ostream* out) { *out << test.name; }

class TableOverflow : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(TableOverflow, TheRowStopsAtTheFigureThatFailed) {
  const OverflowCase& test = GetParam();
  TestConsole t(std::vector<std::string>(5, "k"));
  AmortizationState state;
  state.loan = test.loan;
  try {
    show_amortization_table(t.console, state);
    FAIL() << "the table ended without an error";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.number(), OverflowError);
  }
  const TextScreen& screen = t.console.screen;
  EXPECT_TRUE(t.keyboard.shots.empty());
  EXPECT_EQ(screen.row_text(test.row), screen_row(test.shown));
  EXPECT_EQ(screen.row_text(test.row - 1), screen_row(test.before));
  for (int row = test.row + 1; row <= 25; ++row) EXPECT_EQ(screen.row_text(row), std::string(80, ' ')) << row;
  EXPECT_EQ(screen.cursor_row(), test.cursor_row);
  EXPECT_EQ(screen.cursor_column(), test.cursor_column);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, TableOverflow,
    ::testing::Values(
        // 3E+38 at 2000 % a year: the interest is 5E+38. An ordinary month
        // has written its payment already.
        OverflowCase{"InterestOfAnOrdinaryMonth", loan_of(3e38f, 20, 1e38f, 8, 1994), 12,
                     "August    % 30000.00E+34   % 10.00E+37   ", "~~~~~", 12, 42},
        // A payoff month computes its interest before it writes its payment.
        OverflowCase{"InterestOfAPayoffMonth", loan_of(3e38f, 20, 3.4e38f, 8, 1994), 12,
                     "August    % 30000.00E+34   ", "~~~~~", 12, 28},
        // The payoff payment, balance plus interest, is 3.63E+38.
        OverflowCase{"PayoffPayment", loan_of(3.3e38f, 1.2f, 3.4e38f, 8, 1994), 12,
                     "August    % 33000.00E+34   ", "~~~~~", 12, 28},
        // The total interest passes the largest single in the third month,
        // where the balance stays 3E+38 (the payment is the interest). The
        // rows before it are wider than 80 columns: each goes on on the row
        // below, where its last figure stands.
        OverflowCase{"TotalInterest", loan_of(3e38f, 6, 1.5e38f, 8, 1994), 16,
                     "October   % 30000.00E+34   % 15.00E+37   ", "  % 30000.00E+34", 16, 42},
        // A negative rate: the principal, payment less interest, is 4.32E+38.
        OverflowCase{"Principal", loan_of(3.3e38f, -4.8f, 3e38f, 8, 1994), 12,
                     "August    % 33000.00E+34   % 30.00E+37   %-132.00E+36   ", "~~~~~", 12, 57},
        // The new balance, balance less payment plus interest, is 3.63E+38.
        OverflowCase{"NewBalance", loan_of(3.3e38f, 1.2f, 1, 8, 1994), 12,
                     "August    % 33000.00E+34     1.00   % 330.00E+35   %-330.00E+35   ", "~~~~~", 12, 67},
        // The year after 32767 does not fit a 16-bit integer: December's row
        // is whole, and no year line follows it.
        OverflowCase{"NextYear", loan_of(1000, 0.12f, 10, 12, 32767), 12,
                     "December    1000.00    10.00     10.00      0.00     1000.00      10.00", "~~~~~", 13, 1}),
    [](const ::testing::TestParamInfo<OverflowCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace kvdemo::testing
