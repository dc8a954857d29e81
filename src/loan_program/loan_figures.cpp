/*
 * Turns typed text into checked loan figures, turns those into the scenario the table runs on, and
 * words the amounts, months and warnings shown with it. read_table_month and read_extra cut their
 * text up and pass the numbers through read_figure, so its limits hold there too. scenario_of then
 * settles the monthly payment, which payment_warning needs filled in. A refused figure comes back
 * as a sentence with no value, so callers test the value first.
 */
#include "loan_program/loan_figures.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "loan_program/term_solver.hpp"
#include "numbers/decimal_to_single.hpp"
#include "numbers/number_format.hpp"

namespace kvdemo {

namespace {

// The bounds are text, not singles, so that they are compared as exact decimals: 9999999.99 has no
// single of its own and would become 10000000.
struct Limits {
  const char* lowest;
  bool lowest_allowed;
  const char* highest;
  bool highest_allowed;
  bool whole;
  const char* sentence;  // what the limits are, in words
};

Limits limits_of(LoanFigure figure) {
  switch (figure) {
    case LoanFigure::TotalBalance:
      return {"0", false, "9999999.99", true, false, "The balance must be more than 0 and at most 9999999.99."};
    case LoanFigure::InterestRate:
      return {"0", true, "1", false, false, "Type the rate as a fraction below 1: 16.5% is .165, 8% is .08."};
    case LoanFigure::MonthlyPayment:
      return {"0", false, "9999999.99", true, false, "The payment must be more than 0 and at most 9999999.99."};
    case LoanFigure::MonthToStart:
      return {"1", true, "12", true, true, "The month is a whole number from 1 (January) to 12 (December)."};
    case LoanFigure::YearToStart:
      return {"1900", true, "2099", true, true, "The year is a whole number from 1900 to 2099."};
    case LoanFigure::TermYears:
      return {"1", true, "50", true, true, "The term is a whole number of years from 1 to 50."};
    case LoanFigure::TermMonths:
      return {"1", true, "600", true, true, "The term is a whole number of months from 1 to 600."};
  }
  return {};
}

bool is_blank(char c) { return c == ' '; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

FigureAnswer refused(std::string problem) { return {std::nullopt, {}, std::move(problem)}; }

bool is_whole(const DecimalDigits& value) { return value.exponent >= 0; }

bool all_digits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A comma where the decimal point belongs: any comma in a rate; in an
// amount, the last comma when a point stands before it (1.250,50) or when
// the digits after it are not a group of three (0,05, 1250,5).
bool is_decimal_comma(LoanFigure figure, std::string_view text) {
  // Needs a comma in the text, which read_figure has checked. 1,250.50 gives false: no point
  // stands before the comma and 250.50 is not all digits. 1250,5 gives true, as only one digit
  // follows.
  const std::size_t comma = text.rfind(',');
  if (figure == LoanFigure::InterestRate) return true;
  const std::string_view after = text.substr(comma + 1);
  if (text.substr(0, comma).find('.') != std::string_view::npos) return true;
  return all_digits(after) && after.size() != 3;
}

// 0,05 yields 0.05 as the example. 1,250,5 has two commas, so swapping one would not give a
// figure, and the fixed example is used.
std::string decimal_comma_problem(std::string_view text) {
  std::string example(text);
  // With one comma and no point, the typed figure with a point is the example.
  if (example.find('.') == std::string::npos && example.find(',') == example.rfind(',')) {
    std::string with_point = example;
    with_point[with_point.find(',')] = '.';
    return "Use a decimal point, not a comma: type " + with_point + ", not " + example + ".";
  }
  return "Use a decimal point, not a comma: type 1250.50, not 1250,50.";
}

}  // namespace

FigureAnswer read_figure(LoanFigure figure, std::string_view typed) {
  const std::string_view text = trimmed(typed);
  if (text.empty()) return refused("Please type a figure, then press Enter.");
  if (text.find('$') != std::string_view::npos) {
    return refused("No dollar signs, please: type the figure alone, such as 845 or 1250.50.");
  }
  if (text.find('%') != std::string_view::npos) {
    return refused("No percent signs, please: type the rate as a fraction, such as .165 for 16.5%.");
  }
  if (text.find(',') != std::string_view::npos) {
    if (is_decimal_comma(figure, text)) return refused(decimal_comma_problem(text));
    return refused("No commas, please: type 1250.50, not 1,250.50.");
  }
  // A minus sign in front of a figure makes it a value below every lower
  // limit the figures have.
  const bool negative = text.front() == '-';
  const auto value = decimal_value(negative ? text.substr(1) : text);
  if (!value) return refused("Figures only, please: the digits 0 to 9 and one decimal point.");

  const Limits limits = limits_of(figure);
  const int low = compare_decimal(*value, *decimal_value(limits.lowest));
  const int high = compare_decimal(*value, *decimal_value(limits.highest));
  const bool zero = value->is_zero();
  // The value is parsed without its sign, so the minus alone decides that a figure is too low: -5
  // is refused though 5 passes the lower limit. -0 counts as plain 0, which a rate may be and an
  // amount may not.
  const bool below = (negative && !zero) || (limits.lowest_allowed ? low < 0 : low <= 0);
  const bool above = limits.highest_allowed ? high > 0 : high >= 0;
  if (below || above || (limits.whole && !is_whole(*value))) return refused(limits.sentence);

  const Single single = nearest_single(*value);
  // A value too small to hold is 0, which an amount may not be.
  if (single == 0 && !limits.lowest_allowed) return refused(limits.sentence);
  // A value just below a limit it may not reach can be held as the limit
  // itself (.99999999 is held as a rate of 1).
  if (!limits.highest_allowed && single >= nearest_single(*decimal_value(limits.highest))) {
    return refused(limits.sentence);
  }
  return {single, *value, {}};
}

std::string month_text(TableMonth month) {
  static constexpr std::array<const char*, 12> MonthNames{"January", "February", "March",     "April",
                                                          "May",     "June",     "July",      "August",
                                                          "September", "October", "November", "December"};
  // The clamp keeps the index within the twelve names: month 0 reads as January, month 13 as
  // December.
  return std::string(MonthNames[static_cast<std::size_t>(std::clamp(month.month, 1, 12) - 1)]) + " " +
         std::to_string(month.year);
}

std::optional<TableMonth> read_table_month(std::string_view typed) {
  const std::string_view text = trimmed(typed);
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  // Each half goes through read_figure, so blanks around the slash are allowed. Both limits ask
  // for small whole numbers, which a single holds exactly, so the casts below lose nothing.
  const FigureAnswer month = read_figure(LoanFigure::MonthToStart, text.substr(0, slash));
  const FigureAnswer year = read_figure(LoanFigure::YearToStart, text.substr(slash + 1));
  if (!month.value || !year.value) return std::nullopt;
  return TableMonth{static_cast<int>(*month.value), static_cast<Integer>(*year.value)};
}

ExtraAnswer read_extra(std::string_view text) {
  ExtraAnswer answer;
  const std::size_t at = text.find('@');
  // Without an @, `at` is npos and substr gives the whole text. For 2500@12/2030 the amount is
  // 2500 and the month text 12/2030.
  const FigureAnswer amount = read_figure(LoanFigure::MonthlyPayment, text.substr(0, at));
  if (!amount.value) {
    answer.problem = amount.problem;
    return answer;
  }
  if (at != std::string_view::npos) {
    answer.month = read_table_month(text.substr(at + 1));
    if (!answer.month) {
      answer.problem = "After the @ comes the month as MONTH/YEAR: 3/2027 is March 2027 (1900 to 2099).";
      return answer;
    }
  }
  // Set last, so that a refused month leaves the amount empty too and a caller cannot take half an
  // answer.
  answer.amount = amount.value;
  answer.decimal = amount.decimal;
  return answer;
}

LoanScenario scenario_of(const LoanFigures& figures) {
  LoanScenario loan;
  loan.amount = figures.balance;
  loan.annual_rate = figures.annual_rate;
  loan.start_month = figures.start_month;
  loan.start_year = figures.start_year;
  loan.payment_mode = figures.payment_mode;
  if (figures.payment_mode == Decreasing) {
    loan.monthly_payment = figures.monthly_payment.value_or(first_decreasing_payment(figures.balance));
  } else {
    loan.monthly_payment = figures.monthly_payment.value_or(0);
    // A given payment wins over a term. The solver takes the loan as filled in above, so the
    // amount and the rate must be set before this call. With neither payment nor term, the payment
    // stays 0.
    if (!figures.monthly_payment && figures.term_months) {
      loan.monthly_payment = payment_for_term(loan, *figures.term_months).payment;
    }
  }
  return loan;
}

TableMonth first_month(const LoanFigures& figures) {
  return {static_cast<int>(figures.start_month), figures.start_year};
}

std::optional<std::string> payment_warning(const LoanScenario& loan) {
  if (loan.payment_mode == Decreasing) return std::nullopt;
  // A payment equal to the interest is warned about too, since it leaves nothing to lower the
  // balance: with 100.00 of interest, 100.00 warns and 100.01 does not.
  const Single interest = month_interest(loan.amount, loan.annual_rate);
  // The balance falls only by what the payment leaves over the interest; a
  // balance below the payment is paid off at once.
  if (loan.amount < loan.monthly_payment || loan.monthly_payment > interest) return std::nullopt;
  return "The interest alone is " + money_text(interest) + " a month: the table stops after " +
         std::to_string(TableYearBlocks) + " years.";
}

std::string money_text(Single value) {
  std::string text = format_cents(value);
  if (text == "-0.00") text.erase(0, 1);
  return text;
}

// Rounds by way of the shown text, so that no second rounding rule can make the number differ from
// what is read.
double shown_money(Single value) { return std::strtod(money_text(value).c_str(), nullptr); }

std::string exact_money_text(double value) {
  // Below ten trillion dollars the cents are counted exactly (llround
  // rounds half away from zero); beyond, a cent is below the double's
  // resolution anyway.
  if (std::fabs(value) < 1e13) {
    const long long cents = std::llround(value * 100);
    // Dollars and cents are split from the magnitude, because integer division would lose the
    // sign: -5 / 100 is 0. For -0.05 the cents are -5, and the text grows as -, 0, .0 and 5. For
    // -0.004 the cents are 0, so no sign is written.
    const long long magnitude = cents < 0 ? -cents : cents;
    const std::string fraction = std::to_string(magnitude % 100);
    std::string text = cents < 0 ? "-" : "";  // appended to: see two_digits in schedule_formats.cpp
    text += std::to_string(magnitude / 100);
    text += fraction.size() < 2 ? ".0" : ".";
    text += fraction;
    return text;
  }
  // The largest double has 309 digits before the point, so 400 characters hold it with its sign
  // and cents. Infinities and NaN come here too, since they fail the test above, and so never
  // reach llround.
  char text[400];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

std::string month_before_first_payment(TableMonth month, TableMonth first) {
  // The month of the first payment itself passes, so an extra may fall in it.
  if (month.index() >= first.index()) return {};
  return month_text(month) + " is before the first payment, " + month_text(first) + ".";
}

std::string not_paid_off_line() {
  return "Not paid off within " + std::to_string(TableYearBlocks) + " years.";
}

}  // namespace kvdemo
