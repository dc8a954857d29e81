#include "loan_program/cents_schedule.hpp"

#include <stdexcept>

#include "loan_program/term_solver.hpp"

namespace kvdemo {

namespace {

// Products of a balance and a rate's digits need more than 64 bits.
__extension__ typedef __int128 Wide128;

constexpr Cents LowestDecreasingPayment = 1000;  // 10 dollars
// A rate keeps this many decimals at most (a longer one is cut).
constexpr int RateDecimals = 18;

// a / b rounded half up, for a >= 0 and b > 0.
Wide128 rounded_quotient(Wide128 a, Wide128 b) { return (2 * a + b) / (2 * b); }

Wide128 power_of_ten(int n) {
  Wide128 value = 1;
  for (int i = 0; i < n; ++i) value *= 10;
  return value;
}

// The rate as a fraction numerator / 10^decimals.
struct Rate {
  Wide128 numerator = 0;
  int decimals = 0;
};
Rate rate_of(const DecimalDigits& value) {
  Rate rate;
  std::string digits = value.digits;
  int exponent = value.exponent;
  // A rate is below 1: digits x 10^exponent with exponent < 0, or zero.
  if (value.is_zero()) return rate;
  while (-exponent > RateDecimals) {
    digits.pop_back();
    ++exponent;
    if (digits.empty()) return rate;
  }
  for (char c : digits) rate.numerator = rate.numerator * 10 + (c - '0');
  rate.decimals = -exponent;
  if (rate.decimals < 0) {
    rate.numerator *= power_of_ten(-rate.decimals);
    rate.decimals = 0;
  }
  return rate;
}

Cents month_interest_cents(Cents balance, const Rate& rate) {
  if (balance <= 0) return 0;
  return static_cast<Cents>(rounded_quotient(Wide128{balance} * rate.numerator, 12 * power_of_ten(rate.decimals)));
}

// The next payment of a Decreasing plan by the table's rule
// (next_decreasing_payment), in cents: above 10 dollars, 2.083 % of the
// balance cut to whole dollars, plus a dollar; otherwise 10 dollars.
Cents next_decreasing_cents(Cents payment_used, Cents balance) {
  if (payment_used > LowestDecreasingPayment) return (balance * 2083 / 10'000'000 + 1) * 100;
  return LowestDecreasingPayment;
}

struct CentsExtras {
  Cents monthly = 0;
  TableMonth from;
  std::vector<std::pair<TableMonth, Cents>> lumps;
  Cents in_month(TableMonth month) const {
    Cents extra = month.index() >= from.index() ? monthly : 0;
    for (const auto& [when, amount] : lumps) {
      if (when == month) extra += amount;
    }
    return extra;
  }
};

CentsSchedule run_schedule(const LoanFigures& figures, Cents first_payment, const CentsExtras& extras) {
  const TypedFigures& typed = *figures.typed;
  const Rate rate = rate_of(typed.annual_rate);
  CentsSchedule schedule;
  schedule.payment = first_payment;
  Cents balance = cents_of(typed.balance);
  Cents regular = first_payment;
  Cents total_interest = 0;
  TableMonth month = first_month(figures);
  for (int number = 1; number <= LongestTermMonths; ++number) {
    CentsRow row;
    row.number = number;
    row.month = month;
    row.balance = balance;
    row.extra = extras.in_month(month);
    row.interest = month_interest_cents(balance, rate);
    total_interest += row.interest;
    const Cents due = balance + row.interest;
    const bool last = due <= regular + row.extra;
    row.payment = last ? due : regular + row.extra;
    row.principal = row.payment - row.interest;
    row.new_balance = balance - row.principal;
    row.total_interest = total_interest;
    schedule.rows.push_back(row);
    balance = row.new_balance;
    if (last) {
      schedule.paid_off = true;
      return schedule;
    }
    if (balance > LargestCentsBalance) {
      schedule.balance_too_large = true;
      return schedule;
    }
    if (figures.payment_mode == Decreasing) regular = next_decreasing_cents(regular, balance);
    month = month.month == 12 ? TableMonth{1, static_cast<Integer>(month.year + 1)}
                              : TableMonth{month.month + 1, month.year};
  }
  return schedule;
}

}  // namespace

Cents cents_of(const DecimalDigits& value) {
  // digits x 10^(exponent + 2) cents, rounded half up.
  Wide128 whole = 0;
  const int shift = value.exponent + 2;
  const std::size_t kept =
      shift >= 0 ? value.digits.size() : value.digits.size() - std::min(value.digits.size(), static_cast<std::size_t>(-shift));
  for (std::size_t i = 0; i < kept; ++i) whole = whole * 10 + (value.digits[i] - '0');
  if (shift > 0) whole *= power_of_ten(shift);
  // The first digit dropped decides, where it is one of the digits (a value
  // far below a cent drops only zeros before them).
  const bool dropped_from_digits = shift < 0 && static_cast<std::size_t>(-shift) <= value.digits.size();
  if (dropped_from_digits && value.digits[kept] >= '5') ++whole;
  return static_cast<Cents>(whole);
}

std::string cents_text(Cents cents) {
  const bool negative = cents < 0;
  const Cents magnitude = negative ? -cents : cents;
  std::string fraction = std::to_string(magnitude % 100);
  if (fraction.size() < 2) fraction.insert(0, 1, '0');
  std::string text = negative ? "-" : "";  // appended to: see two_digits in schedule_formats.cpp
  text += std::to_string(magnitude / 100);
  text += '.';
  text += fraction;
  return text;
}

CentsSchedule cents_schedule(const LoanFigures& figures, bool with_extras) {
  if (!figures.typed) throw std::logic_error("a schedule in cents needs the figures as typed");
  const TypedFigures& typed = *figures.typed;
  CentsExtras extras;
  if (with_extras) {
    if (figures.extras.monthly != 0) extras.monthly = cents_of(typed.monthly_extra);
    extras.from = figures.extras.monthly_from;
    for (std::size_t i = 0; i < figures.extras.lumps.size() && i < typed.lumps.size(); ++i) {
      extras.lumps.emplace_back(figures.extras.lumps[i].month, cents_of(typed.lumps[i]));
    }
  }
  Cents payment = 0;
  if (typed.monthly_payment) {
    payment = cents_of(*typed.monthly_payment);
  } else if (figures.payment_mode == Decreasing) {
    payment = cents_of(typed.balance) * 2083 / 100'000;
  } else if (figures.term_months) {
    const int term = *figures.term_months;
    payment = smallest_paying_cents(cents_of(typed.balance) + 1, [&](Cents cents) {
      const CentsSchedule trial = run_schedule(figures, cents, {});
      return trial.paid_off && static_cast<int>(trial.rows.size()) <= term;
    });
  }
  return run_schedule(figures, payment, extras);
}

}  // namespace kvdemo
