#pragma once
// The month-by-month repayment of one loan, shown as a paged table.

#include <string>
#include <string_view>

#include "amortization/table_writer.hpp"
#include "console/console.hpp"
#include "errors/source_location.hpp"
#include "numbers/types.hpp"

namespace kvdemo {

enum PaymentMode : Integer { Fixed = 0, Decreasing = 1 };

// The one set of loan figures. While a table is drawn, amount is the running
// balance, start_month the position in MonthNames where the current year
// block starts, and start_year the year being shown.
struct LoanScenario {
  Single amount = 0;
  Single annual_rate = 0;  // a fraction: 0.2184 is 21.84 %
  Single monthly_payment = 0;
  Single start_month = 0;
  Integer start_year = 0;
  Integer payment_mode = Fixed;  // 1 is Decreasing; any other value Fixed
};

struct AmortizationState {
  LoanScenario loan;
  Single TotalInterest = 0;
  Integer TableLineCount = 0;
  std::string ColumnHeading;
  std::string ColumnRule;
  std::string MonthNames;
};

// A month's interest on the balance at its start, as every month of the
// table computes it: the balance times the yearly rate, then divided by 12,
// stored as a single ("Overflow" where it is too large for one, raised at
// the caller's place).
Single month_interest(Single balance, Single annual_rate, SourceLocation where = SourceLocation::current());

// The first payment of a Decreasing plan: 2.083 % of the amount, cut to
// whole cents (845 gives 17.6). The later payments follow the table's own
// rule (2.083 % of the balance, cut to whole dollars, plus one dollar).
Single first_decreasing_payment(Single amount);

// The column headings of every page, and the rule under them.
inline constexpr std::string_view TableColumnHeading =
    "Month     Balance    Payment  Interest  Principal  Balance    Tot.Int";
inline constexpr std::string_view TableColumnRule =
    "~~~~~~~~~ ~~~~~~~~~  ~~~~~~~  ~~~~~~~~  ~~~~~~~~~  ~~~~~~~~~  ~~~~~~~~~";
// A loan not paid off within this many year blocks ends the table after the
// last December row, without closing lines.
inline constexpr int TableYearBlocks = 50;

// The table for the loan in state.loan, through a writer: the heading block,
// the column headings, year blocks of month rows and the closing total.
// Every figure is computed and every piece of text made here, in one order
// for every writer. On return state.loan.amount is 0 when the loan was paid
// off (and the writer's close_table has been called), above 0 when fifty
// years were not enough.
void write_amortization_table(TableWriter& out, AmortizationState& state);

// Draws the table for the loan in state.loan, page by page, and returns
// after the key that answers its closing prompt (or straight after the last
// row when the loan is not paid off within fifty years). The caller sets
// TableLineCount to 0 first.
void show_amortization_table(Console& console, AmortizationState& state);
// Counts one line of the table, and breaks the page when it is full: the
// call after the twentieth counted line of a page writes "To continue,
// press any key." on row 24, waits for a key (left in LastKey), clears the
// screen and writes the column headings again, and starts the count afresh.
// So besides counting, any call may wait for a key and start a new page.
void count_table_line(Console& console, AmortizationState& state);

}  // namespace kvdemo
