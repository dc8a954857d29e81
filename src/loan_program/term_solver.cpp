/*
 * Turns a term into a payment by trial: each candidate in cents becomes a single, goes through
 * plain_table as a Fixed loan and is judged by its row count. The search starts just above the
 * balance and halves the gap. The winner is then run once more to report its months.
 */
#include "loan_program/term_solver.hpp"

#include <cmath>
#include <string>

#include "amortization/table_lines.hpp"
#include "numbers/decimal_digits.hpp"
#include "numbers/decimal_to_single.hpp"

namespace kvdemo {

Single single_of_cents(std::int64_t cents) {
  DecimalDigits value{std::to_string(cents), -2};
  drop_trailing_zeros(value);
  return nearest_single(value);
}

std::int64_t smallest_paying_cents(std::int64_t high, const std::function<bool(std::int64_t)>& pays) {
  std::int64_t low = 0;  // pays nothing off
  while (!pays(high)) {
    low = high;
    high *= 2;
  }
  // Here low fails and high pays, and each step keeps it so until they are one cent apart.
  while (high - low > 1) {
    const std::int64_t middle = low + (high - low) / 2;
    (pays(middle) ? high : low) = middle;
  }
  return high;
}

TermPayment payment_for_term(const LoanScenario& loan, int months) {
  LoanScenario fixed = loan;
  fixed.payment_mode = Fixed;
  const auto months_taken = [&](std::int64_t cents) {
    fixed.monthly_payment = single_of_cents(cents);
    const PlainTable table = plain_table(fixed);
    // 0 marks a loan that is not paid off, which the search must reject although 0 is within the
    // term.
    return table.paid_off ? static_cast<int>(table.rows.size()) : 0;
  };
  // A payment above the balance pays it off in the first month.
  const auto high = static_cast<std::int64_t>(std::ceil(static_cast<double>(loan.amount) * 100)) + 1;
  TermPayment result;
  result.cents = smallest_paying_cents(high, [&](std::int64_t cents) {
    const int taken = months_taken(cents);
    return taken > 0 && taken <= months;
  });
  result.payment = single_of_cents(result.cents);
  result.months = months_taken(result.cents);
  return result;
}

}  // namespace kvdemo
