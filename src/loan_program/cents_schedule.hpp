#pragma once
// A lender's schedule of a loan in exact decimal cents, beside the table's
// own single-precision arithmetic.
//
// The table holds every figure as a single and rounds it only when it shows
// it, so a row's balance less its principal can differ by a cent from its
// new balance as shown, and the shown principals need not add up to the
// loan. This schedule works in whole cents from the figures as typed: each
// month's interest is balance x rate / 12 rounded to the cent (half up),
// the principal is the payment less the interest, the new balance is the
// balance less the principal, and the last payment is the balance and its
// interest, whatever is left. So on every row balance - principal =
// new_balance, the principals add up to the loan and the interests to the
// total interest, to the cent.

#include <cstdint>
#include <string>
#include <vector>

#include "loan_program/loan_figures.hpp"

namespace kvdemo {

using Cents = std::int64_t;

struct CentsRow {
  int number = 0;  // 1 for the first payment
  TableMonth month;
  Cents balance = 0;  // at the start of the month
  Cents payment = 0;  // the extra included
  Cents extra = 0;    // the extra planned for the month
  Cents interest = 0;
  Cents principal = 0;
  Cents new_balance = 0;
  Cents total_interest = 0;
};

struct CentsSchedule {
  std::vector<CentsRow> rows;
  bool paid_off = false;  // within fifty years
  // Not paid off because the balance grew past the largest this schedule
  // holds (LargestCentsBalance); the rows end there.
  bool balance_too_large = false;
  Cents payment = 0;  // the regular payment (of a Decreasing plan, the first)
};

// A balance that grows past this ends the schedule: a hundred billion dollars.
inline constexpr Cents LargestCentsBalance = 10'000'000'000'000;

// A typed decimal value in whole cents, rounded half up at the cent
// ("4.166" is 417).
Cents cents_of(const DecimalDigits& value);
// Cents as money: "845.00", "-0.05".
std::string cents_text(Cents cents);

// The schedule of the loan, from figures.typed (which it needs) and its
// extras: fixed payments, or Decreasing ones by the table's own rule
// (2.083 % of the balance cut to whole dollars, plus a dollar; 10 dollars
// after a payment of 10 or less). A fixed loan given by its term gets the
// smallest whole-cent payment whose schedule here pays it off within the
// term. With `with_extras` false, the extras are left out.
CentsSchedule cents_schedule(const LoanFigures& figures, bool with_extras = true);

}  // namespace kvdemo
