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
#include <vector>

#include "amortization/amortization_table.hpp"
#include "numbers/decimal_digits.hpp"
#include "numbers/types.hpp"

namespace kvdemo {

enum class LoanFigure {
  TotalBalance,    // above 0, at most 9,999,999.99
  InterestRate,    // a fraction from 0 up to, not including, 1 (16.5 % is .165)
  MonthlyPayment,  // above 0, at most 9,999,999.99
  MonthToStart,    // a whole number from 1 to 12
  YearToStart,     // a whole number from 1900 to 2099
  TermYears,       // a whole number from 1 to 50
  TermMonths,      // a whole number from 1 to 600
};

// One typed answer, taken or refused.
struct FigureAnswer {
  std::optional<Single> value;  // the year too is held here, as a whole number
  DecimalDigits decimal;        // the value exactly as typed, when taken
  std::string problem;          // why it was refused: one line, a sentence
};

// Reads and checks one answer. Refused: an empty answer, a dollar or a
// percent sign, a comma (a decimal comma, such as 0,05 or 1250,50, is told
// to use a point; any other, such as 1,250.50, to leave out the thousands
// separators), letters or any other character that is not a digit or the
// point, a second point, a minus sign (an amount is then not above 0), and
// a value outside the figure's limits.
FigureAnswer read_figure(LoanFigure figure, std::string_view text);

// A month of the table typed as MONTH/YEAR ("3/2027", "03/2027"): a month
// 1 to 12 and a year 1900 to 2099. Nothing for any other text.
std::optional<TableMonth> read_table_month(std::string_view text);

// One extra payment typed as AMOUNT or AMOUNT@MONTH/YEAR ("100",
// "2500@12/2030"); the amount is read as a payment is.
struct ExtraAnswer {
  std::optional<Single> amount;
  DecimalDigits decimal;              // the amount as typed
  std::optional<TableMonth> month;    // where "@MONTH/YEAR" was given
  std::string problem;                // why it was refused, as FigureAnswer has it
};
ExtraAnswer read_extra(std::string_view text);

// "March 2056".
std::string month_text(TableMonth month);

// The longest term a fixed loan may be given by: the fifty years that the
// table runs at most.
inline constexpr int LongestTermMonths = 600;

// The figures as typed, exactly, where they were read from text (the
// command line): a lender's schedule in whole cents is computed from them,
// not from the singles the table holds (1234567.89 is held as the single
// 1234567.875).
struct TypedFigures {
  DecimalDigits balance;
  DecimalDigits annual_rate;
  std::optional<DecimalDigits> monthly_payment;
  DecimalDigits monthly_extra;
  std::vector<DecimalDigits> lumps;  // in the order of ExtraPayments::lumps
};

struct LoanFigures {
  // Fixed payments (mortgage loans, car loans) or Decreasing ones, which
  // fall with the balance (credit cards, revolving accounts).
  PaymentMode payment_mode = Fixed;
  Single balance = 0;
  Single annual_rate = 0;
  // The monthly payment; for Decreasing payments the first one, computed from
  // the balance when it is not given.
  std::optional<Single> monthly_payment;
  // A fixed loan given by its term instead of its payment: the number of
  // months, 1 to LongestTermMonths. The payment is then the smallest whole
  // cent that pays the loan off within the term (term_solver.hpp).
  std::optional<int> term_months;
  Single start_month = 0;
  Integer start_year = 0;
  // Payments on top of the regular ones (none by default).
  ExtraPayments extras;
  std::optional<TypedFigures> typed;
};

// The loan as the table takes it: for Decreasing payments the first
// payment floor(balance x 2.083) / 100 when none
// was given; for a fixed loan given by its term, the payment that the term
// solver finds for it. The extras stay in figures.extras.
LoanScenario scenario_of(const LoanFigures& figures);

// The first month of the table: the start month of the start year.
TableMonth first_month(const LoanFigures& figures);

// A fixed payment that does not cover the first month's interest never
// brings the balance down: the table stops after fifty years. Empty for any
// other loan; else the warning, one line.
std::optional<std::string> payment_warning(const LoanScenario& loan);

// A figure rounded to two decimals as the table's pictures round it,
// without padding and without the overflow mark: "845.00", "17.60",
// "-767.72", "1297978.25". A value that rounds to zero is "0.00", never
// "-0.00".
std::string money_text(Single value);
// A figure as money_text shows it (17.595 shows as 17.60), as the double
// nearest that decimal, so that sums of shown figures add up to the cent
// as they are read.
double shown_money(Single value);
// Money held in a double (a sum of shown figures), rounded to the cent half
// away from zero as the pictures round; a value that rounds to zero is
// "0.00".
std::string exact_money_text(double value);

// Said after a table that fifty years did not pay off.
std::string not_paid_off_line();

// Said of a lump sum given without its month, on the screen and on the
// command line.
inline constexpr std::string_view LumpWithoutMonth =
    "A lump sum needs its month: AMOUNT@MONTH/YEAR, such as 2500@12/2030.";
// Why an extra payment's month cannot be taken for a loan whose first
// payment is in `first`: it is before it ("July 1994 is before the first
// payment, August 1994."). Empty for a month that can.
std::string month_before_first_payment(TableMonth month, TableMonth first);

}  // namespace kvdemo
