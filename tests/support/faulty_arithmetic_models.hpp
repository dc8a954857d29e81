#pragma once
// Two faulty computations of the table, month by month, to the cent: every
// operation rounded to single as it is done, and every figure kept in
// double. The narrative's figures of the worked examples come out the same
// under both (bar the credit card's total in double), so the tests that
// must tell the table's arithmetic apart from them use loans whose rows
// differ under these models.

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace kvdemo::testing {

// Balance, payment, interest, principal, new balance, total interest.
using Figures = std::array<std::string, 6>;

inline std::string cents(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Every operation rounded to single as it is done.
inline std::vector<Figures> every_operation_in_single(float amount, float rate, float payment, bool decreasing) {
  std::vector<Figures> rows;
  float total = 0;
  for (int month = 0; month < 600 && amount > 0.0f; ++month) {
    const float balance = amount;
    const bool payoff = balance < payment;
    const float product = balance * rate;
    const float interest = product / 12.0f;
    if (payoff) payment = interest + balance;
    total = interest + total;
    const float principal = payment - interest;
    if (payoff) {
      amount = 0;
    } else {
      const float less_payment = balance - payment;
      amount = less_payment + interest;
      if (amount < 0) amount = 0;
    }
    rows.push_back({cents(balance), cents(payment), cents(interest), cents(principal), cents(amount), cents(total)});
    if (decreasing) {
      const float share = amount * 0.02083f;
      payment = payment > 10.0f ? std::floor(share) + 1.0f : 10.0f;
    }
  }
  return rows;
}

// Every figure, and the share of the balance, kept in double.
inline std::vector<Figures> figures_stored_in_double(double amount, double rate, double payment, bool decreasing) {
  std::vector<Figures> rows;
  double total = 0;
  for (int month = 0; month < 600 && amount > 0.0; ++month) {
    const double balance = amount;
    const bool payoff = balance < payment;
    const double interest = balance * rate / 12;
    if (payoff) payment = interest + balance;
    total = interest + total;
    const double principal = payment - interest;
    amount = payoff ? 0.0 : (balance - payment) + interest;
    if (amount < 0) amount = 0;
    rows.push_back({cents(balance), cents(payment), cents(interest), cents(principal), cents(amount), cents(total)});
    if (decreasing) payment = payment > 10.0 ? std::floor(amount * 0.02083) + 1 : 10.0;
  }
  return rows;
}

}  // namespace kvdemo::testing
