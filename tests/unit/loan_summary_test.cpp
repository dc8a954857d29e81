// The loan summary read from the finished tables: both plans side by side
// with what the extras save, the extras listed in lines of 80 columns, and
// the terms offered where a plan is slow to pay off or never does.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "amortization/table_lines.hpp"
#include "amortization_fixtures.hpp"
#include "loan_program/loan_summary.hpp"

namespace kvdemo::testing {
namespace {

// The extra 20 a month starts in August 1994, the month of the first payment, so both plans run
// from the same start. Payment 171 falls 170 months after August 1994, in October 2008. Payment 34
// falls in May 1997, and 171 - 34 gives the 137 months saved.
TEST(LoanSummaryOfExtras, BothPlansSideBySideAndTheSaving) {
  const LoanScenario card = loan_of(845, 0.18f, 17.6f, 8, 1994, Decreasing);
  const ExtraPayments extras = monthly_extra(20, {8, 1994});
  const LoanSummary summary = loan_summary(card, extras, loan_schedules(card, extras));
  EXPECT_EQ(summary.plan.payments, 171);
  EXPECT_EQ(summary.plan.last_month, (TableMonth{10, 2008}));
  EXPECT_EQ(money_text(summary.plan.total_interest), "1202.03");
  // The ASSERT ends the test here when there is no second plan, before the lines below reach
  // through it.
  ASSERT_TRUE(summary.with_extras);
  EXPECT_EQ(summary.with_extras->payments, 34);
  EXPECT_EQ(summary.with_extras->last_month, (TableMonth{5, 1997}));
  EXPECT_EQ(summary.months_saved, 137);
  ASSERT_TRUE(summary.interest_saved);
  EXPECT_EQ(exact_money_text(*summary.interest_saved), "977.92");
  // A Decreasing plan of more than ten years is offered fixed payments for
  // 3, 5 and 10 years, each the term solver's.
  ASSERT_EQ(summary.offers.size(), 3u);
  EXPECT_EQ(summary.offers[0].years, 3);
  // Three years are 36 monthly payments. Comparing cents keeps the check clear of rounding in a
  // Single.
  EXPECT_EQ(summary.offers[0].payment.cents, payment_for_term(card, 36).cents);
  EXPECT_EQ(summary.offers[2].years, 10);

  const std::vector<std::string> lines = summary_lines(summary);
  // The columns must agree with each other: total paid is the loan plus its interest, 845 +
  // 1202.03 = 2047.03 and 845 + 224.11 = 1069.11. The interest saved is 1202.03 - 224.11 = 977.92.
  const std::vector<std::string> expected{
      "Loan summary                  Regular payments       With extras",
      "~~~~~~~~~~~~                  ~~~~~~~~~~~~~~~~       ~~~~~~~~~~~",
      "First payment (decreasing)               17.60             17.60",
      "Number of payments                         171                34",
      "Paid off                          October 2008          May 1997",
      "Total paid                             2047.03           1069.11",
      "Total interest                         1202.03            224.11",
      "Extra payments: 20.00 a month from August 1994",
      "Months saved                                                 137",
      "Interest saved                                            977.92",
      "New payoff                                              May 1997",
  };
  // Further lines may follow the expected ones, so only the opening lines are compared. This size
  // check keeps the end iterator below within the vector.
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(expected.size())),
            expected);
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
}

// The list breaks between entries, never inside one. The first line holds 73 characters, and
// another lump of 26 with its blank would make 99. A continuation line fits two lumps in 67
// characters, and a third would need 93.
TEST(LoanSummaryOfExtras, ManyLumpSumsAreListedInLinesOf80Columns) {
  ExtraPayments extras = monthly_extra(100, {3, 2026});
  for (int year = 2027; year <= 2034; ++year) extras.lumps.push_back({2500.5f, {12, static_cast<Integer>(year)}});
  const LoanScenario mortgage = loan_of(250000, 0.065f, 1580.17f, 3, 2026);
  const std::vector<std::string> lines = summary_lines(loan_summary(mortgage, extras, loan_schedules(mortgage, extras)));
  std::string listed;
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 80u) << line;
    // Continuation lines are indented by 16 blanks, the width of "Extra payments: ". The bar marks
    // each line's end, so a break in the wrong place changes the joined text.
    if (line.starts_with("Extra payments: ") || line.starts_with("                2500.50")) listed += line + "|";
  }
  EXPECT_EQ(listed,
            "Extra payments: 100.00 a month from March 2026, 2500.50 in December 2027,|"
            "                2500.50 in December 2028, 2500.50 in December 2029,|"
            "                2500.50 in December 2030, 2500.50 in December 2031,|"
            "                2500.50 in December 2032, 2500.50 in December 2033,|"
            "                2500.50 in December 2034|");
}

TEST(LoanSummaryOfExtras, AFixedPaymentThatNeverPaysOffIsOfferedOnesThatDo) {
  // A month's interest on 1000 at 12 percent is 10, exactly the payment, so the balance stays at
  // 1000.
  const LoanScenario loan = loan_of(1000, 0.12f, 10, 8, 1994);
  const LoanSummary summary = loan_summary(loan, {}, loan_schedules(loan, {}));
  EXPECT_FALSE(summary.plan.paid_off);
  // The table stops at the end of its fiftieth calendar year: 5 payments in 1994 and 49 * 12 = 588
  // up to December 2043 make 593.
  EXPECT_EQ(summary.plan.payments, 593);
  EXPECT_FALSE(summary.with_extras);
  ASSERT_EQ(summary.offers.size(), 3u);
  for (const PaymentForYears& offer : summary.offers) {
    // Each offer is run as a fixed payment on the same loan, and may finish early but not late.
    const PlainTable table = plain_table(loan_of(1000, 0.12f, offer.payment.payment, 8, 1994));
    EXPECT_TRUE(table.paid_off);
    EXPECT_LE(table.rows.size(), static_cast<std::size_t>(offer.years * 12));
  }
  const std::vector<std::string> lines = summary_lines(summary);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Paid off                       not in 50 years"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Balance left                           1000.00"), lines.end());
}

}  // namespace
}  // namespace kvdemo::testing
