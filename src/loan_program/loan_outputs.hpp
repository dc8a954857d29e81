#pragma once
// What the loan program makes of a loan: the table on the screen, the table
// on the printer, and the table's lines for the command line's text
// (CSV and JSON: schedule_formats.hpp). All of them come from the one table
// (amortization/amortization_table.hpp): the screen's pages and the
// print-out in the loan program's wide layout (WideTableLayout).

#include <string>
#include <vector>

#include "amortization/table_lines.hpp"
#include "console/console.hpp"
#include "loan_program/loan_summary.hpp"

namespace kvdemo {

// The line that closes a table that did not pay the loan off: fifty years
// were not enough, or the balance grew past what the table shows. Empty for
// a table that paid it off.
std::string table_end_line(TableEnd end);

// The lines of a printout and of the plain text: the table's lines, then,
// for a loan it did not pay off, table_end_line.
std::vector<std::string> schedule_lines(const PlainTable& table);

// The screens of the table, one a page, as the table pages itself on the
// screen (TablePageLength), each without its prompt row: the first page
// with the heading block, each later one starting with the column
// headings, the last one ending with the closing lines (the total
// interest, or table_end_line).
struct TablePage {
  std::vector<std::string> rows;  // rows 1 to 23, 80 characters each
};
std::vector<TablePage> table_pages(const LoanScenario& loan, const ExtraPayments& extras = {});

// How a table on the screen was left.
enum class TableExit {
  Closed,   // the key that answers the last page's prompt
  Escaped,  // ESC at any page: straight to the summary
};

// The prompt row of a table page: what each key does. The last page has no
// End.
inline constexpr std::string_view TablePagePrompt =
    "To continue, press any key.  PgUp: back a page  End: last page  ESC: summary";
inline constexpr std::string_view LastTablePagePrompt = "To continue, press any key.  PgUp: back a page  ESC: summary";

// The table of the loan (with its extra payments) on the screen, in the
// table's colours (11 on 0),
// one page at a time with its prompt on row 24: any key goes on to the next
// page, Page Up back one (on the first page it stays), End to the last
// page, ESC leaves the table. Any key but Page Up and ESC at the last page
// closes it. Every key is left in LastKey.
TableExit show_loan_table(Console& console, const LoanScenario& loan, const ExtraPayments& extras = {});

// A printed page holds at most this many lines of paper.
inline constexpr int PrintedPageLines = 60;

// Sends the lines to the printer in pages of at most 60 lines of paper,
// each page after the first starting with the column headings and their
// rule again, and each page ended by a form feed. Returns the number of
// pages. A printer fault raises its run-time error; what was sent stays sent.
int print_pages(Printer& printer, const std::vector<std::string>& lines);

// The lines of the print-out: the summary, the balance chart in ASCII and
// the table (with the extras where there are any), a blank line between
// them, as the text output of "kelvarin schedule" has them.
std::vector<std::string> loan_printout_lines(const LoanSummary& summary, const LoanSchedules& schedules);

// The print-out of options 3 and 4: the printer prompt and its key wait,
// the lines' pages, and the printer channel closed, so that a spooler takes
// the job now. Returns the number of pages.
int print_loan_table(Console& console, const std::vector<std::string>& lines);

}  // namespace kvdemo
