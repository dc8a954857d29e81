#pragma once
// What the loan program makes of a loan: the table on the screen, the table
// on the printer, and the table's lines for the command line's text
// (CSV and JSON: schedule_formats.hpp).
// All of them come from the one table (amortization/amortization_table.hpp):
// the screen through show_amortization_table, the others through its plain
// lines and month figures.

#include <string>
#include <vector>

#include "amortization/table_lines.hpp"
#include "console/console.hpp"

namespace kvdemo {

// The table on the screen, as the demonstration's examples show it: the
// loan loaded into the state, TableLineCount 0, show_amortization_table.
// A loan that fifty years do not pay off ends with a line that says so and
// the closing prompt's key wait, where the table itself returns at once.
// The payment mode is Fixed again afterwards, as the program start has it.
void show_loan_table(Console& console, AmortizationState& state, const LoanScenario& loan);

// The lines of a printout and of the plain text: the table's lines, then,
// for a loan that fifty years do not pay off, the line that says so.
std::vector<std::string> schedule_lines(const PlainTable& table);

// A printed page holds at most this many lines of paper.
inline constexpr int PrintedPageLines = 60;

// Sends the lines to the printer in pages of at most 60 lines of paper,
// each page after the first starting with the column headings and their
// rule again, and each page ended by a form feed. Returns the number of
// pages. A printer fault raises its run-time error; what was sent stays sent.
int print_pages(Printer& printer, const std::vector<std::string>& lines);

// The printout of option 3: the printer prompt and its key wait, the
// table's pages, and the printer channel closed, so that a spooler takes
// the job now. Returns the number of pages.
int print_loan_table(Console& console, const LoanScenario& loan);

}  // namespace kvdemo
