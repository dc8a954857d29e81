#pragma once
// The month-by-month repayment of one loan, shown as a paged table.

#include <string>
#include <string_view>
#include <vector>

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

// A calendar month of the table: a month (1 to 12) of a year.
struct TableMonth {
  int month = 1;
  Integer year = 0;
  // Months counted on from January of year 0, so that months compare in order.
  int index() const { return static_cast<int>(year) * 12 + month - 1; }
  friend bool operator==(const TableMonth&, const TableMonth&) = default;
};

// A one-off payment on top of the regular one, in one month only.
struct LumpSum {
  Single amount = 0;
  TableMonth month;
};

// Payments on top of the regular ones: a monthly extra from a month on, and
// lump sums in single months. Each month's extra is the monthly extra (from
// its first month on) plus that month's lump sums, added up as singles in
// the order given; it is added to the regular payment of the month (the
// falling payment of a Decreasing plan, whose next payment is still worked
// out from the regular payment just used). The payoff month is chosen by
// comparing the balance with the payment and its extra, and pays the
// balance and its interest, as always. No extra (the demonstration's
// tables) leaves every figure as it was.
struct ExtraPayments {
  Single monthly = 0;
  TableMonth monthly_from;  // the monthly extra's first month
  std::vector<LumpSum> lumps;
  bool any() const { return monthly != 0 || !lumps.empty(); }
  // The extra of one month, as a single.
  Single in_month(TableMonth month) const;
};

struct AmortizationState {
  LoanScenario loan;
  // The loan program's payments on top of the regular ones; none in the
  // demonstration.
  ExtraPayments extras;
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
