// The loan program's figures: each answer read into a single and checked
// by the one set of checks that the questions and the command line share.

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "loan_program/loan_figures.hpp"

namespace kvdemo {
namespace {

// Checks how typed text becomes loan figures and how amounts become text again. A table of answers
// goes row by row through read_figure, which must give either the nearest single or one exact
// message. Further down, figures builds a loan, scenario_of turns it into a scenario, and
// payment_warning judges that scenario. The last tests cover money text, table months and extra
// payments. The tests share constants only, so they can run in any order.
struct AnswerCase {
  LoanFigure figure;
  const char* typed;
  float value;          // when taken
  const char* problem;  // when refused
};
// GoogleTest finds this by the argument's type and uses it to name a failing row. The quotes make
// blanks visible, so "   " and "" can be told apart in the output.
void PrintTo(const AnswerCase& test, std::ostream* out) { *out << '"' << test.typed << '"'; }

// A null problem marks a row whose answer must be accepted; a row with a message must be refused.
constexpr const char* Taken = nullptr;
// NaN equals nothing, itself included, so a refused row would fail if its value were ever
// compared.
constexpr float Refused = std::numeric_limits<float>::quiet_NaN();

// The messages are compared word for word, so a change of wording in the program needs the same
// change here.
const char* const Empty = "Please type a figure, then press Enter.";
const char* const Dollar = "No dollar signs, please: type the figure alone, such as 845 or 1250.50.";
const char* const Percent = "No percent signs, please: type the rate as a fraction, such as .165 for 16.5%.";
const char* const Comma = "No commas, please: type 1250.50, not 1,250.50.";
const char* const NotFigures = "Figures only, please: the digits 0 to 9 and one decimal point.";
// One message covers zero, negative, too large and too small balances, so a minus sign counts as a
// readable figure that is out of range.
const char* const Balance = "The balance must be more than 0 and at most 9999999.99.";
const char* const Payment = "The payment must be more than 0 and at most 9999999.99.";
const char* const Rate = "Type the rate as a fraction below 1: 16.5% is .165, 8% is .08.";
// Whole is judged by value, not by spelling: "8.0" is taken as 8, while "8.5" is refused.
const char* const Month = "The month is a whole number from 1 (January) to 12 (December).";
const char* const Year = "The year is a whole number from 1900 to 2099.";

// The rows fix which complaint wins. "16.5%" gets the percent message, not the range message that
// "16.5" gets. A comma with three digits after it, as in "1,250", reads as a thousands mark, but
// "1250,50" and ",065" read as decimal commas. The upper limit applies to the typed digits:
// "9999999.99" and "9999999.991" both round to the single 10000000, yet only the first is taken.
// Singles just below 1 are about .00000006 apart, so ".99999997" rounds down to 0.99999994 and
// ".99999999" rounds up to 1.
const AnswerCase Answers[] = {
    {LoanFigure::TotalBalance, "845", 845, Taken},
    {LoanFigure::TotalBalance, "  845  ", 845, Taken},
    {LoanFigure::TotalBalance, "1250.50", 1250.5f, Taken},
    {LoanFigure::TotalBalance, ".01", 0.01f, Taken},
    // The largest balance is held as the single nearest it.
    {LoanFigure::TotalBalance, "9999999.99", 10000000, Taken},
    {LoanFigure::TotalBalance, "", Refused, Empty},
    {LoanFigure::TotalBalance, "   ", Refused, Empty},
    {LoanFigure::TotalBalance, "$845", Refused, Dollar},
    {LoanFigure::TotalBalance, "845$", Refused, Dollar},
    {LoanFigure::TotalBalance, "1,250.50", Refused, Comma},
    {LoanFigure::TotalBalance, "1,250", Refused, Comma},
    {LoanFigure::TotalBalance, "1,250,000", Refused, Comma},
    // A decimal comma is told to be a point.
    {LoanFigure::TotalBalance, "1250,50", Refused, "Use a decimal point, not a comma: type 1250.50, not 1250,50."},
    {LoanFigure::TotalBalance, "845,5", Refused, "Use a decimal point, not a comma: type 845.5, not 845,5."},
    {LoanFigure::TotalBalance, "1.250,50", Refused, "Use a decimal point, not a comma: type 1250.50, not 1250,50."},
    {LoanFigure::InterestRate, "0,05", Refused, "Use a decimal point, not a comma: type 0.05, not 0,05."},
    {LoanFigure::InterestRate, ",065", Refused, "Use a decimal point, not a comma: type .065, not ,065."},
    {LoanFigure::MonthlyPayment, "24,00", Refused, "Use a decimal point, not a comma: type 24.00, not 24,00."},
    {LoanFigure::TotalBalance, "eight", Refused, NotFigures},
    {LoanFigure::TotalBalance, "8 45", Refused, NotFigures},
    {LoanFigure::TotalBalance, "84.5.0", Refused, NotFigures},
    {LoanFigure::TotalBalance, "1e5", Refused, NotFigures},
    {LoanFigure::TotalBalance, ".", Refused, NotFigures},
    {LoanFigure::TotalBalance, "0", Refused, Balance},
    {LoanFigure::TotalBalance, "0.00", Refused, Balance},
    {LoanFigure::TotalBalance, "-845", Refused, Balance},
    {LoanFigure::TotalBalance, "9999999.991", Refused, Balance},
    {LoanFigure::TotalBalance, "10000000", Refused, Balance},
    // Above 0, but too small for a single: it would be held as 0.
    {LoanFigure::TotalBalance, "0.0000000000000000000000000000000000000000000001", Refused, Balance},
    {LoanFigure::InterestRate, ".2184", 0.2184f, Taken},
    {LoanFigure::InterestRate, "0.165", 0.165f, Taken},
    {LoanFigure::InterestRate, "0", 0, Taken},
    {LoanFigure::InterestRate, "-0", 0, Taken},
    {LoanFigure::InterestRate, ".99999", 0.99999f, Taken},
    {LoanFigure::InterestRate, "16.5%", Refused, Percent},
    {LoanFigure::InterestRate, ".165%", Refused, Percent},
    {LoanFigure::InterestRate, "16.5", Refused, Rate},
    {LoanFigure::InterestRate, "1", Refused, Rate},
    {LoanFigure::InterestRate, "1.0", Refused, Rate},
    // Below 1, but held as a rate of 1.
    {LoanFigure::InterestRate, ".99999999", Refused, Rate},
    {LoanFigure::InterestRate, ".99999997", 0.99999994f, Taken},
    {LoanFigure::InterestRate, "-.05", Refused, Rate},
    {LoanFigure::InterestRate, "o.18", Refused, NotFigures},
    {LoanFigure::MonthlyPayment, "24", 24, Taken},
    {LoanFigure::MonthlyPayment, "17.60", 17.6f, Taken},
    {LoanFigure::MonthlyPayment, "0", Refused, Payment},
    {LoanFigure::MonthlyPayment, "$24", Refused, Dollar},
    {LoanFigure::MonthToStart, "8", 8, Taken},
    {LoanFigure::MonthToStart, "12", 12, Taken},
    {LoanFigure::MonthToStart, "01", 1, Taken},
    {LoanFigure::MonthToStart, "8.0", 8, Taken},
    {LoanFigure::MonthToStart, "0", Refused, Month},
    {LoanFigure::MonthToStart, "13", Refused, Month},
    {LoanFigure::MonthToStart, "8.5", Refused, Month},
    {LoanFigure::MonthToStart, "-1", Refused, Month},
    {LoanFigure::MonthToStart, "Aug", Refused, NotFigures},
    {LoanFigure::YearToStart, "1994", 1994, Taken},
    {LoanFigure::YearToStart, "1900", 1900, Taken},
    {LoanFigure::YearToStart, "2099", 2099, Taken},
    {LoanFigure::YearToStart, "1899", Refused, Year},
    {LoanFigure::YearToStart, "2100", Refused, Year},
    {LoanFigure::YearToStart, "94", Refused, Year},
    {LoanFigure::YearToStart, "1994.5", Refused, Year},
    {LoanFigure::YearToStart, "'94", Refused, NotFigures},
};

// Empty because the fixture only hands one row of the table to the test body.
class LoanFigureAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(LoanFigureAnswer, IsTakenAsTheNearestSingleOrRefusedWithItsMessage) {
  const AnswerCase& test = GetParam();
  const FigureAnswer answer = read_figure(test.figure, test.typed);
  // This compares pointers, not text: Taken is null and the messages are not.
  if (test.problem == Taken) {
    // Stops the row here if there is no value, since the next line reads through the optional.
    ASSERT_TRUE(answer.value.has_value()) << answer.problem;
    // Exact equality is intended: both sides must be the same single, so a result one step away
    // fails. Zero is the exception, as -0 equals 0 and the sign is not checked.
    EXPECT_EQ(*answer.value, test.value);
    EXPECT_TRUE(answer.problem.empty());
  } else {
    EXPECT_FALSE(answer.value.has_value());
    EXPECT_EQ(answer.problem, test.problem);
    // Each message is one line that fits beside the screen's margin.
    EXPECT_LE(answer.problem.size(), 78u);
  }
}

// A row added to Answers becomes a test of its own with no other change.
INSTANTIATE_TEST_SUITE_P(Answers, LoanFigureAnswer, ::testing::ValuesIn(Answers));

// Builds a loan starting in August 1994. An empty payment leaves it to scenario_of to work one
// out.
LoanFigures figures(PaymentMode kind, float balance, float rate, std::optional<float> payment) {
  LoanFigures loan;
  loan.payment_mode = kind;
  loan.balance = balance;
  loan.annual_rate = rate;
  loan.monthly_payment = payment;
  loan.start_month = 8;
  loan.start_year = 1994;
  return loan;
}

TEST(LoanScenarioOfFigures, ADecreasingPlanTakesItsFirstPaymentFromTheBalance) {
  const LoanScenario card = scenario_of(figures(Decreasing, 845, 0.18f, std::nullopt));
  EXPECT_EQ(card.payment_mode, Decreasing);
  EXPECT_EQ(card.monthly_payment, 17.6f);
  EXPECT_EQ(card.amount, 845.0f);
  EXPECT_EQ(card.start_month, 8.0f);
  EXPECT_EQ(card.start_year, 1994);
  // A payment that is given is kept, even in a decreasing plan; only a missing one is worked out
  // from the balance.
  EXPECT_EQ(scenario_of(figures(Decreasing, 845, 0.18f, 30.0f)).monthly_payment, 30.0f);
  const LoanScenario fixed = scenario_of(figures(Fixed, 845, 0.2184f, 24.0f));
  EXPECT_EQ(fixed.payment_mode, Fixed);
  EXPECT_EQ(fixed.monthly_payment, 24.0f);
}

TEST(PaymentWarning, AFixedPaymentThatDoesNotCoverTheFirstMonthsInterest) {
  // 1 % a month of $1000 is $10.
  EXPECT_EQ(payment_warning(scenario_of(figures(Fixed, 1000, 0.12f, 10.0f))),
            "The interest alone is 10.00 a month: the table stops after 50 years.");
  // The message names the interest, not the payment, so a payment of 2.00 gives the same text as
  // one of 10.00.
  EXPECT_EQ(payment_warning(scenario_of(figures(Fixed, 1000, 0.12f, 2.0f))),
            "The interest alone is 10.00 a month: the table stops after 50 years.");
  // One cent above the interest goes to principal, so the warning ends just past equality.
  EXPECT_FALSE(payment_warning(scenario_of(figures(Fixed, 1000, 0.12f, 10.01f))));
  // A balance below the payment is paid off in the first month.
  EXPECT_FALSE(payment_warning(scenario_of(figures(Fixed, 5, 0.99f, 6.0f))));
  // Falling payments get no warning (a table that fifty years do not pay
  // off still ends with the line that says so).
  EXPECT_FALSE(payment_warning(scenario_of(figures(Decreasing, 1000, 0.99f, std::nullopt))));
}

TEST(MoneyText, RoundsAsThePicturesDoWithoutPaddingOrOverflowMark) {
  EXPECT_EQ(money_text(845), "845.00");
  EXPECT_EQ(money_text(17.6f), "17.60");
  // The single nearest 12.675 lies slightly above it, so it rounds up.
  EXPECT_EQ(money_text(12.675000190734863f), "12.68");
  EXPECT_EQ(money_text(1.005f), "1.00");  // the single is just below 1.005
  EXPECT_EQ(money_text(0), "0.00");
  // The sign stays in front of the digits, and .71875 rounds away from zero to .72.
  EXPECT_EQ(money_text(-767.71875f), "-767.72");
  // A value that rounds to zero has no sign (the table's picture keeps it).
  EXPECT_EQ(money_text(-0.001f), "0.00");
  EXPECT_EQ(money_text(1297978.25f), "1297978.25");
  // Sixteen significant digits of the single, as every picture has them.
  EXPECT_EQ(money_text(3e38f), "300000000549775600000000000000000000000.00");
}

TEST(MoneyText, OfAnExactSumRoundsHalfAwayFromZeroAtTheCent) {
  // Needs a double: singles of this size are .0625 apart, so one could hold .25 or .3125 but not
  // .28125.
  EXPECT_EQ(exact_money_text(568861.28125), "568861.28");
  // 0.125 is held exactly, so this is a true tie; rounding half to even would give 0.12.
  EXPECT_EQ(exact_money_text(0.125), "0.13");
  EXPECT_EQ(exact_money_text(1.005), "1.00");  // the double is just below 1.005
  // The rounding carries through every digit and adds one in front.
  EXPECT_EQ(exact_money_text(999.99609375), "1000.00");
  EXPECT_EQ(exact_money_text(-0.004), "0.00");
  EXPECT_EQ(exact_money_text(-12.5), "-12.50");
  EXPECT_EQ(exact_money_text(0), "0.00");
}

struct MonthCase {
  const char* typed;
  // Empty when the text must be refused.
  std::optional<TableMonth> month;
};
TEST(TableMonthText, IsMonthSlashYear) {
  const MonthCase cases[] = {
      {"3/2027", TableMonth{3, 2027}}, {"03/2027", TableMonth{3, 2027}}, {" 12/1994 ", TableMonth{12, 1994}},
      {"13/2027", std::nullopt},       {"3-2027", std::nullopt},         {"3/27", std::nullopt},
      {"/2027", std::nullopt},         {"3/", std::nullopt},             {"", std::nullopt},
  };
  // The cases share one test, so the typed text is added to show which one failed.
  for (const MonthCase& test : cases) EXPECT_EQ(read_table_month(test.typed), test.month) << test.typed;
}

TEST(ExtraText, IsAnAmountWithAnOptionalMonth) {
  // Without an @ the month stays empty, and that is not an error.
  const ExtraAnswer plain = read_extra("100");
  ASSERT_TRUE(plain.amount);
  EXPECT_EQ(*plain.amount, 100);
  EXPECT_FALSE(plain.month);
  const ExtraAnswer dated = read_extra("2500.50@12/2030");
  ASSERT_TRUE(dated.amount);
  EXPECT_EQ(*dated.amount, 2500.5f);
  EXPECT_EQ(dated.month, (TableMonth{12, 2030}));
  // The typed digits are kept beside the single, without the trailing zero: 25005 with exponent -1
  // is 2500.5.
  EXPECT_EQ(dated.decimal, (DecimalDigits{"25005", -1}));
  // The amount is held to the payment's range and gets its message, although the month here is
  // good.
  EXPECT_EQ(read_extra("0@1/2020").problem, Payment);
  EXPECT_EQ(read_extra("100@13/2020").problem,
            "After the @ comes the month as MONTH/YEAR: 3/2027 is March 2027 (1900 to 2099).");
  // An @ with nothing after it is refused rather than read as an amount without a month.
  EXPECT_EQ(read_extra("100@").problem,
            "After the @ comes the month as MONTH/YEAR: 3/2027 is March 2027 (1900 to 2099).");
}

}  // namespace
}  // namespace kvdemo
