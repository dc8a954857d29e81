#include "loan_program/loan_figures.hpp"

#include "numbers/decimal_to_single.hpp"
#include "numbers/number_format.hpp"

namespace kvdemo {

namespace {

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
  }
  return {};
}

bool is_blank(char c) { return c == ' '; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

FigureAnswer refused(std::string problem) { return {std::nullopt, std::move(problem)}; }

bool is_whole(const DecimalDigits& value) { return value.exponent >= 0; }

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
  return {single, {}};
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
  }
  return loan;
}

std::optional<std::string> payment_warning(const LoanScenario& loan) {
  if (loan.payment_mode == Decreasing) return std::nullopt;
  const Single interest = month_interest(loan.amount, loan.annual_rate);
  // The balance falls only by what the payment leaves over the interest; a
  // balance below the payment is paid off at once.
  if (loan.amount < loan.monthly_payment || loan.monthly_payment > interest) return std::nullopt;
  return "The interest alone is " + money_text(interest) + " a month: the table stops after " +
         std::to_string(TableYearBlocks) + " years.";
}

std::string money_text(Single value) { return format_cents(value); }

std::string not_paid_off_line() {
  return "Not paid off within " + std::to_string(TableYearBlocks) + " years.";
}

}  // namespace kvdemo
