#pragma once
// The figures of a loan as the loan program asks for them, and the one set
// of checks that the questions on the screen and the command line share.
//
// A figure is typed in decimal, without a sign: digits and at most one
// decimal point, with blanks allowed around it. It becomes the single
// nearest its value (numbers/decimal_to_single.hpp), as every figure of the
// table is a single. The limits are checked on the value as typed, so
// 9999999.99 is taken (and held as the single 10000000).

#include <optional>
#include <string>
#include <string_view>

#include "amortization/amortization_table.hpp"
#include "numbers/types.hpp"

namespace kvdemo {

enum class LoanFigure {
  TotalBalance,    // above 0, at most 9,999,999.99
  InterestRate,    // a fraction from 0 up to, not including, 1 (16.5 % is .165)
  MonthlyPayment,  // above 0, at most 9,999,999.99
  MonthToStart,    // a whole number from 1 to 12
  YearToStart,     // a whole number from 1900 to 2099
};

// One typed answer, taken or refused.
struct FigureAnswer {
  std::optional<Single> value;  // the year too is held here, as a whole number
  std::string problem;          // why it was refused: one line, a sentence
};

// Reads and checks one answer. Refused: an empty answer, a dollar or a
// percent sign, a comma, letters or any other character that is not a
// digit or the point, a second point, a minus sign (an amount is then not
// above 0), and a value outside the figure's limits.
FigureAnswer read_figure(LoanFigure figure, std::string_view text);

struct LoanFigures {
  // Fixed payments (mortgage loans, car loans) or Decreasing ones, which
  // fall with the balance (credit cards, revolving accounts).
  PaymentMode payment_mode = Fixed;
  Single balance = 0;
  Single annual_rate = 0;
  // The monthly payment; for Decreasing payments the first one, computed from
  // the balance when it is not given.
  std::optional<Single> monthly_payment;
  Single start_month = 0;
  Integer start_year = 0;
};

// The loan as the table takes it; for Decreasing payments the first
// payment is first_decreasing_payment(balance) when none was given.
LoanScenario scenario_of(const LoanFigures& figures);

// A fixed payment that does not cover the first month's interest never
// brings the balance down: the table stops after fifty years. Empty for any
// other loan; else the warning, one line.
std::optional<std::string> payment_warning(const LoanScenario& loan);

// A figure rounded to two decimals as the table's pictures round it,
// without padding and without the overflow mark: "845.00", "17.60",
// "-767.72", "1297978.25".
std::string money_text(Single value);

// Said after a table that fifty years did not pay off.
std::string not_paid_off_line();

}  // namespace kvdemo
