// The payment for a term: the smallest whole cent whose table pays the loan
// off within the term, shown by the table itself; one cent less does not.

#include <gtest/gtest.h>

#include <ostream>

#include "amortization/table_lines.hpp"
#include "amortization_fixtures.hpp"
#include "loan_program/term_solver.hpp"

namespace kvdemo::testing {
namespace {

struct TermCase {
  const char* name;
  Single amount;
  Single rate;
  int months;
  std::int64_t cents;  // the payment, worked out by hand where it is round
};
void PrintTo(const TermCase& test, std::ostream* out) { *out << test.name; }

constexpr std::int64_t Unknown = -1;

// The months the table of a fixed payment takes, or 0 when fifty years are
// not enough.
int months_taken(const TermCase& test, std::int64_t cents) {
  const PlainTable table = plain_table(loan_of(test.amount, test.rate, single_of_cents(cents), 3, 2026));
  return table.paid_off ? static_cast<int>(table.rows.size()) : 0;
}

class TermPaymentOf : public ::testing::TestWithParam<TermCase> {};

TEST_P(TermPaymentOf, PaysOffWithinTheTermAndOneCentLessDoesNot) {
  const TermCase& test = GetParam();
  const TermPayment found = payment_for_term(loan_of(test.amount, test.rate, 0, 3, 2026), test.months);
  if (test.cents != Unknown) {
    EXPECT_EQ(found.cents, test.cents);
  }
  EXPECT_EQ(found.payment, single_of_cents(found.cents));

  const int taken = months_taken(test, found.cents);
  EXPECT_GT(taken, 0);
  EXPECT_LE(taken, test.months);
  EXPECT_EQ(found.months, taken);
  const int one_cent_less = months_taken(test, found.cents - 1);
  EXPECT_TRUE(one_cent_less == 0 || one_cent_less > test.months) << one_cent_less;
}

INSTANTIATE_TEST_SUITE_P(
    Loans, TermPaymentOf,
    ::testing::Values(
        // No interest: 1200 in 12 months is 100 a month; 99.99 leaves a
        // thirteenth month of 0.12.
        TermCase{"NoInterestYear", 1200, 0, 12, 10000},
        // One month: the payment must exceed the balance (a payment equal
        // to it makes an ordinary month that leaves the interest, 10.00),
        // unless there is no interest to leave.
        TermCase{"OneMonth", 1000, 0.12f, 1, 100001}, TermCase{"OneMonthNoInterest", 500, 0, 1, 50000},
        TermCase{"CarLoan", 25000, 0.069f, 60, Unknown}, TermCase{"DemonstrationCard", 845, 0.2184f, 57, Unknown},
        TermCase{"Mortgage", 250000, 0.065f, 360, Unknown}, TermCase{"LargeMortgage", 1000000, 0.065f, 360, Unknown},
        TermCase{"LargestBalance", 9999999.99f, 0.99f, 600, Unknown},
        TermCase{"FiftyYears", 100000, 0.05f, 600, Unknown}, TermCase{"SmallLoan", 0.01f, 0.5f, 2, Unknown}),
    [](const ::testing::TestParamInfo<TermCase>& test) { return std::string(test.param.name); });

TEST(CentsAsSingles, AreTheSinglesOfTheTypedPayments) {
  EXPECT_EQ(single_of_cents(2400), 24.0f);
  EXPECT_EQ(single_of_cents(1760), 17.6f);
  EXPECT_EQ(single_of_cents(158017), 1580.17f);
  EXPECT_EQ(single_of_cents(999999999), 10000000.0f);
}

TEST(SmallestPayingCents, FindsTheEdgeFromAnyStart) {
  const auto pays = [](std::int64_t cents) { return cents >= 12345; };
  EXPECT_EQ(smallest_paying_cents(1, pays), 12345);
  EXPECT_EQ(smallest_paying_cents(12345, pays), 12345);
  EXPECT_EQ(smallest_paying_cents(1000000, pays), 12345);
}

}  // namespace
}  // namespace kvdemo::testing
