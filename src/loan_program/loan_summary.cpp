/*
 * Condenses a loan's finished payment tables into a few figures for each plan and lays them out as
 * lines of text. loan_schedules builds the tables, loan_summary reads them through plan_summary
 * and adds the savings and the offered payments, and summary_lines turns the result into text.
 * Whether there is a plan with extras is decided once, in loan_schedules; the later steps only
 * look whether it is there. Nothing is kept between calls.
 */
#include "loan_program/loan_summary.hpp"

#include <algorithm>
#include <array>

#include "loan_program/loan_figures.hpp"

namespace kvdemo {

namespace {

// A label and two columns take 28 + 18 + 18 = 64 places, within the 80 of a line.
constexpr std::size_t LabelWidth = 28;
constexpr std::size_t ColumnWidth = 18;
constexpr int SummaryWidth = 80;

// Puts the blanks in front, so that amounts line up at their right edge; padded_left puts them
// behind. A text wider than its column is not cut, and moves what follows it to the right.
std::string padded_right(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string padded_left(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// A line of the summary: its label, then one column, or two side by side.
std::string figure_line(const std::string& label, const std::string& plan, const std::optional<std::string>& extra) {
  std::string line = padded_left(label, LabelWidth) + padded_right(plan, ColumnWidth);
  if (extra) line += padded_right(*extra, ColumnWidth);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// last_month is the payoff month only when the plan is paid off; otherwise it is merely where the
// table stops.
std::string payoff_text(const PlanSummary& plan) {
  return plan.paid_off ? month_text(plan.last_month) : "not in " + std::to_string(TableYearBlocks) + " years";
}

// Each line of the summary for both plans: the texts of one figure.
struct FigureRow {
  // A plain function pointer, so a row's lambda cannot capture: its text must come from the
  // PlanSummary alone.
  const char* label;
  std::string (*text)(const PlanSummary&);
};
const FigureRow FigureRows[] = {
    {"Number of payments", [](const PlanSummary& p) { return std::to_string(p.payments); }},
    {"Paid off", payoff_text},
    {"Total paid", [](const PlanSummary& p) { return exact_money_text(p.total_paid); }},
    {"Total interest", [](const PlanSummary& p) { return money_text(p.total_interest); }},
};

// "Extra payments: 100.00 a month from March 2026, 5000.00 in December
// 2030, ...", in lines of at most 80 columns, each piece whole.
std::vector<std::string> extras_lines(const ExtraPayments& extras) {
  std::vector<std::string> pieces;
  if (extras.monthly != 0) {
    pieces.push_back(money_text(extras.monthly) + " a month from " + month_text(extras.monthly_from));
  }
  for (const LumpSum& lump : extras.lumps) pieces.push_back(money_text(lump.amount) + " in " + month_text(lump.month));
  const std::string heading = "Extra payments: ";
  std::vector<std::string> lines{heading};
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // The comma joins its piece before the width is measured, so it counts towards the 80.
    const std::string piece = pieces[i] + (i + 1 < pieces.size() ? "," : "");
    std::string& line = lines.back();
    // Only the untouched heading has exactly its own length, as a continuation line starts with a
    // piece already on it. The first piece therefore stays beside the heading, however long it is.
    const bool first_on_line = line.size() == heading.size();
    // The 1 is the blank between pieces: on a line of 60, a piece of 19 makes 80 and stays, one of
    // 20 goes to a new line.
    if (!first_on_line && line.size() + 1 + piece.size() > static_cast<std::size_t>(SummaryWidth)) {
      lines.push_back(std::string(heading.size(), ' ') + piece);
    } else {
      line += (first_on_line ? "" : " ") + piece;
    }
  }
  return lines;
}

}  // namespace

LoanSchedules loan_schedules(const LoanScenario& loan, const ExtraPayments& extras, const TableLayout& layout) {
  LoanSchedules schedules;
  schedules.plan = plain_table(loan, layout);
  // The plain plan is built in either case, as the savings are measured against it.
  if (extras.any()) schedules.with_extras = plain_table(loan, layout, extras);
  return schedules;
}

PlanSummary plan_summary(const LoanScenario& loan, const PlainTable& table) {
  PlanSummary plan;
  plan.payment_mode = loan.payment_mode;
  plan.payment = loan.monthly_payment;
  plan.payments = static_cast<int>(table.rows.size());
  plan.paid_off = table.paid_off;
  // An empty table has no last row to read, so the month, interest and balance keep their
  // defaults.
  if (!table.rows.empty()) {
    const MonthRow& last = table.rows.back();
    plan.last_month = {last.month, last.year};
    plan.total_interest = last.total_interest;
    plan.balance_left = last.new_balance;
  }
  // For example, 1000.00 lent with 85.50 interest and 200.00 still owed gives 885.50 paid.
  plan.total_paid = shown_money(loan.amount) + shown_money(plan.total_interest) - shown_money(plan.balance_left);
  return plan;
}

LoanSummary loan_summary(const LoanScenario& loan, const ExtraPayments& extras, const LoanSchedules& schedules) {
  LoanSummary summary;
  summary.plan = plan_summary(loan, schedules.plan);
  summary.extras = extras;
  if (schedules.with_extras) {
    summary.with_extras = plan_summary(loan, *schedules.with_extras);
    // The row count of an unfinished plan only tells where its table ends, so a difference would
    // mean nothing.
    if (summary.plan.paid_off && summary.with_extras->paid_off) {
      summary.months_saved = summary.plan.payments - summary.with_extras->payments;
      summary.interest_saved = shown_money(summary.plan.total_interest) - shown_money(summary.with_extras->total_interest);
    }
  }
  // Judged on the regular payments alone: extras that clear the loan do not take the offers away.
  // A Decreasing plan of 120 payments gets none, one of 121 does.
  const bool slow = summary.plan.payment_mode == Decreasing ? summary.plan.payments > LongDecreasingPlanMonths
                                                            : !summary.plan.paid_off;
  if (slow) {
    for (int years : OfferedTermYears) summary.offers.push_back({years, payment_for_term(loan, years * 12)});
  }
  return summary;
}

std::vector<std::string> summary_lines(const LoanSummary& summary) {
  std::vector<std::string> lines;
  const PlanSummary& plan = summary.plan;
  const std::optional<PlanSummary>& extra = summary.with_extras;
  // Gives the second column's text, or nothing without extras, in which case figure_line leaves
  // that column out.
  const auto other = [&](std::string (*text)(const PlanSummary&)) -> std::optional<std::string> {
    if (!extra) return std::nullopt;
    return text(*extra);
  };

  lines.push_back(figure_line("Loan summary", extra ? "Regular payments" : "", extra ? std::optional<std::string>("With extras") : std::nullopt));
  lines.push_back(figure_line("~~~~~~~~~~~~", extra ? "~~~~~~~~~~~~~~~~" : "", extra ? std::optional<std::string>("~~~~~~~~~~~") : std::nullopt));
  lines.push_back(figure_line(plan.payment_mode == Decreasing ? "First payment (decreasing)" : "Monthly payment", money_text(plan.payment),
                              other([](const PlanSummary& p) { return money_text(p.payment); })));
  for (const FigureRow& row : FigureRows) lines.push_back(figure_line(row.label, row.text(plan), other(row.text)));
  // One unfinished plan is enough to bring in this line; a regular plan that is paid off then
  // shows 0.00.
  if (!plan.paid_off || (extra && !extra->paid_off)) {
    lines.push_back(figure_line("Balance left", plan.paid_off ? "0.00" : money_text(plan.balance_left),
                                other([](const PlanSummary& p) { return money_text(p.balance_left); })));
  }
  if (extra) {
    for (const std::string& line : extras_lines(summary.extras)) lines.push_back(line);
    // loan_summary sets the months and the interest together, so this one test covers both. The
    // empty first column puts the savings under "With extras".
    if (summary.months_saved) {
      lines.push_back(figure_line("Months saved", "", std::to_string(*summary.months_saved)));
      lines.push_back(figure_line("Interest saved", "", exact_money_text(*summary.interest_saved)));
      lines.push_back(figure_line("New payoff", "", month_text(extra->last_month)));
    }
  }
  if (!summary.offers.empty()) {
    // A Fixed plan has offers only when it is not paid off, so the second wording holds for it.
    lines.push_back(plan.payment_mode == Decreasing ? "A fixed payment pays it off sooner:" : "This payment does not pay the loan off. A fixed payment that does:");
    for (const PaymentForYears& offer : summary.offers) {
      lines.push_back(figure_line("  in " + std::to_string(offer.years) + " years", money_text(offer.payment.payment) + " a month", std::nullopt));
    }
  }
  return lines;
}

}  // namespace kvdemo
