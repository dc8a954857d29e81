#pragma once
// What a loan comes to, read from its finished tables: the payment, the
// number of payments, the payoff month, the totals; with extra payments
// both plans side by side and what the extras save; for a loan that is
// slow to pay off, the fixed payments that would clear it in 3, 5 and 10
// years. Plain data (loan_summary), and the text block that the text
// output starts with and "--format summary" writes (summary_lines).

#include <optional>
#include <string>
#include <vector>

#include "amortization/table_lines.hpp"
#include "loan_program/loan_figures.hpp"
#include "loan_program/term_solver.hpp"

namespace kvdemo {

// The tables of one loan: with its regular payments only, and, where there
// are extra payments, with them. Every output of the loan program reads
// these (the screen and printed tables are the one with the extras where
// there is one).
struct LoanSchedules {
  PlainTable plan;
  std::optional<PlainTable> with_extras;
  const PlainTable& shown() const { return with_extras ? *with_extras : plan; }
};
LoanSchedules loan_schedules(const LoanScenario& loan, const ExtraPayments& extras,
                             const TableLayout& layout = DemonstrationTableLayout);

// One plan, from its table.
struct PlanSummary {
  PaymentMode payment_mode = Fixed;
  Single payment = 0;        // the regular payment; of a Decreasing plan, the first
  int payments = 0;          // the month rows
  bool paid_off = false;     // within the table's fifty years
  TableMonth last_month;     // the payoff month; when not paid off, the last row's
  // The loan and its total interest, less the balance left, each as it is
  // shown: what the payments come to, so that the summary adds up to the
  // cent (the rows' own payments, each a single, can add up to a few cents
  // more or less).
  double total_paid = 0;
  Single total_interest = 0; // the table's own total, as its closing line shows it
  Single balance_left = 0;   // after the last row: 0 when paid off
};
PlanSummary plan_summary(const LoanScenario& loan, const PlainTable& table);

// A fixed payment that clears the loan within so many years (term_solver.hpp).
struct PaymentForYears {
  int years = 0;
  TermPayment payment;
};

// The years that a loan slow to pay off is offered fixed payments for.
inline constexpr int OfferedTermYears[] = {3, 5, 10};
// A Decreasing plan that takes more months than this is offered them too.
inline constexpr int LongDecreasingPlanMonths = 120;

struct LoanSummary {
  PlanSummary plan;                        // the regular payments only
  std::optional<PlanSummary> with_extras;  // the same loan with its extras
  ExtraPayments extras;
  // Where both plans pay off: the months and the interest the extras save
  // (the difference of the two totals as shown).
  std::optional<int> months_saved;
  std::optional<double> interest_saved;
  // For a fixed plan that never pays off, or a Decreasing plan of more than
  // ten years (without the extras): one for each of OfferedTermYears.
  std::vector<PaymentForYears> offers;
};
LoanSummary loan_summary(const LoanScenario& loan, const ExtraPayments& extras, const LoanSchedules& schedules);

// The summary as lines of at most 80 columns: a heading, one line for each
// figure (two columns, without and with the extras, where there are extras),
// the saving, and the offered payments.
std::vector<std::string> summary_lines(const LoanSummary& summary);

}  // namespace kvdemo
