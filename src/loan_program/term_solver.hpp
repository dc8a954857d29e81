#pragma once
// A fixed loan given by its term: the payment that pays it off in time.
//
// The payment is the smallest whole-cent fixed payment whose table, computed
// as the screen shows it (amortization/table_lines.hpp, in the program's own
// single-precision arithmetic), ends with its payoff row in the term's last
// month or earlier; one cent less does not. A formula's payment would be
// missed by the table by a month now and then, so the table itself decides.

#include <cstdint>
#include <functional>

#include "amortization/amortization_table.hpp"
#include "numbers/types.hpp"

namespace kvdemo {

struct TermPayment {
  Single payment = 0;      // as the table holds it: the single nearest cents / 100
  std::int64_t cents = 0;  // the payment in whole cents
  int months = 0;          // the months its table takes, at most the term
};

// The payment for `loan` (its amount, rate and start; its payment and mode
// are not looked at: the plan is Fixed) over a term of `months`, 1 to 600.
TermPayment payment_for_term(const LoanScenario& loan, int months);

// The single a payment of whole cents is held as: the single nearest its
// decimal value, as the payment typed with its two decimals becomes.
Single single_of_cents(std::int64_t cents);

// The search behind payment_for_term, for any rule that tells whether a
// payment of so many cents pays the loan off in time: from `pays(high)`
// true, the c with pays(c) true and pays(c - 1) false (a payment of 0 never
// pays), found by halving. `high` is doubled first until it pays.
std::int64_t smallest_paying_cents(std::int64_t high, const std::function<bool(std::int64_t)>& pays);

}  // namespace kvdemo
