#pragma once
// A loan's schedule as files for other programs: CSV, in the table's own
// arithmetic or in exact cents, and JSON with the summary.

#include <string>

#include "amortization/table_lines.hpp"
#include "loan_program/cents_schedule.hpp"
#include "loan_program/loan_summary.hpp"

namespace kvdemo {

// The header line of both CSV kinds.
inline constexpr std::string_view CsvHeader =
    "number,date,month,year,balance,payment,interest,principal,new_balance,total_interest";

// "2026-03".
std::string iso_month(TableMonth month);

// The table as CSV: the header line, then one line a month: the payment's
// number, its month as an ISO date, the month (1 to 12), the year and the
// six figures as money_text writes them (the singles the table holds,
// rounded to the cent only here), each line ended by a line feed.
std::string schedule_csv(const PlainTable& table);
// The lender's schedule in cents, in the same columns.
std::string schedule_csv(const CentsSchedule& schedule);

// The schedule and its summary as one JSON object, ended by a line feed:
// "summary" (the plan, with "with_extras", "months_saved",
// "interest_saved" and "offers" where there are any) and "rows" (the
// shown schedule's months, each with number, date, balance, payment, extra,
// interest, principal, new_balance, total_interest). Money is a JSON number
// with two decimals, as the table shows it.
std::string schedule_json(const LoanSummary& summary, const PlainTable& shown);
// The same with the rows of the lender's schedule in cents ("arithmetic":
// "cents" in place of "single"), and beside the summary (which is the
// table's) "cents_summary": that schedule's payment, payments, last_month,
// total_paid, total_interest and balance_left.
std::string schedule_json(const LoanSummary& summary, const CentsSchedule& shown);

}  // namespace kvdemo
