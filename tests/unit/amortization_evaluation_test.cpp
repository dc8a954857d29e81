// Loans whose table tells the evaluation format apart: with a 53-bit
// significand (a double) or a 113-bit one (long double on aarch64 and in
// WebAssembly) their stored figures come out otherwise than with 64 bits.
//
// Such loans are rare. A product of two singles is exact in 48 bits, and
// with 53 or more bits one inexact operation, rounded once more to single,
// gives the correctly rounded single. Only an expression with two inexact
// operations can differ; in the table that is the new balance
// (balance - payment) + interest, when the payment is so small beside the
// balance that balance - payment is inexact. The loans here make that
// happen in their first month, and every later month carries it on.
//
// Each is $614,175 at 1.5 % from January 1994. The rate's single is a hair
// below 0.015, so January's interest is 614175 x 0.015 / 12 = 767.71875 as a
// single, and balance + interest = 614942.71875 lies exactly halfway between
// the singles 614942.6875 and 614942.75 (a step of 0.0625 there), of which
// 614942.75 is the even one. Then:
// - A payment of 1E-11 is more than half the last step of the balance in 64
//   bits (2^-45, about 2.8E-14), so it takes the new balance below halfway:
//   614942.69. With 53 bits it is less than half the last step (2^-34, about
//   5.8E-11): balance - payment rounds back to the balance, the sum is the
//   exact tie, and it goes to the even 614942.75.
// - A payment of 1E-14 is less than half that last step in 64 bits as well:
//   the tie goes to 614942.75. With 113 bits the payment is kept: 614942.69.
// In the falling plan the payment of 1E-11 or 1E-14 is at most 10, so it is
// followed by 10 for every later month. None of the loans is paid off, so
// each table ends after fifty years, with December 2043.
//
// The rows below were derived with an exact rational model of the table
// (every operation rounded to 64 bits, every store to single, the pictures'
// digit rule); the 80-bit x87 evaluation gives the same. The same model with
// 53 and 113 bits gives the figures named in each case's comment.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "amortization_fixtures.hpp"

namespace kvdemo::testing {
namespace {

struct EvaluationCase {
  const char* name;
  LoanScenario loan;
  std::array<const char*, 3> first_rows;  // January to March 1994
  const char* last_row;                   // December 2043
};

void PrintTo(const EvaluationCase& test, std::ostream* out) { *out << test.name; }

class TableEvaluation : public ::testing::TestWithParam<EvaluationCase> {};

TEST_P(TableEvaluation, SixtyFourBitFiguresForFiftyYears) {
  const EvaluationCase& test = GetParam();
  TableRun run(test.loan);
  const auto rows = run.month_rows();
  ASSERT_EQ(rows.size(), 600u);
  for (std::size_t i = 0; i < test.first_rows.size(); ++i) {
    EXPECT_EQ(rows[i].text, screen_row(test.first_rows[i])) << "row " << i;
  }
  EXPECT_EQ(rows.back().month, "December");
  EXPECT_EQ(rows.back().year, 2043);
  EXPECT_EQ(rows.back().text, screen_row(test.last_row));
}

INSTANTIATE_TEST_SUITE_P(
    Loans, TableEvaluation,
    ::testing::Values(
        // 53 bits: January's new balance 614942.75, then 615711.44 and
        // 616481.06; the total of December 2043 685424.56.
        EvaluationCase{"FixedPaymentOf1EMinus11Catches53Bits",
                       loan_of(614175, 0.015f, 1e-11f, 1, 1994),
                       {"January   614175.00     0.00    767.72   -767.72   614942.69     767.72",
                        "February  614942.69     0.00    768.68   -768.68   615711.38    1536.40",
                        "March     615711.38     0.00    769.64   -769.64   616481.00    2306.04"},
                        "December  %1297978.25     0.00   1622.47   %-1622.47   %1299600.75  685424.50"},
        // 53 bits: 614942.75, 615701.44, 616461.06; in December 2043 the
        // balance 1289091.38 and 1290692.75, the total 682508.06.
        EvaluationCase{"DecreasingPlanFrom1EMinus11Catches53Bits",
                       loan_of(614175, 0.015f, 1e-11f, 1, 1994, Decreasing),
                       {"January   614175.00     0.00    767.72   -767.72   614942.69     767.72",
                        "February  614942.69    10.00    768.68   -758.68   615701.38    1536.40",
                        "March     615701.38    10.00    769.63   -759.63   616461.00    2306.02"},
                        "December  %1289091.13    10.00   1611.36   %-1601.36   %1290692.50  682507.88"},
        // 113 bits: 614942.69, 615711.38, 616481.00; the total of December
        // 2043 685424.50.
        EvaluationCase{"FixedPaymentOf1EMinus14Catches113Bits",
                       loan_of(614175, 0.015f, 1e-14f, 1, 1994),
                       {"January   614175.00     0.00    767.72   -767.72   614942.75     767.72",
                        "February  614942.75     0.00    768.68   -768.68   615711.44    1536.40",
                        "March     615711.44     0.00    769.64   -769.64   616481.06    2306.04"},
                        "December  %1297978.25     0.00   1622.47   %-1622.47   %1299600.75  685424.56"},
        // 113 bits: 614942.69, 615701.38, 616461.00; in December 2043 the
        // balance 1289091.13 and 1290692.50, the total 682507.88.
        EvaluationCase{"DecreasingPlanFrom1EMinus14Catches113Bits",
                       loan_of(614175, 0.015f, 1e-14f, 1, 1994, Decreasing),
                       {"January   614175.00     0.00    767.72   -767.72   614942.75     767.72",
                        "February  614942.75    10.00    768.68   -758.68   615701.44    1536.40",
                        "March     615701.44    10.00    769.63   -759.63   616461.06    2306.02"},
                        "December  %1289091.38    10.00   1611.36   %-1601.36   %1290692.75  682508.06"}),
    [](const ::testing::TestParamInfo<EvaluationCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace kvdemo::testing
