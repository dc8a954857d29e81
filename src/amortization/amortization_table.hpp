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

// How the monthly payment goes on: the same every month (mortgage loans,
// car loans), or falling with the balance (credit cards, revolving
// accounts). A 16-bit value: 1 is Decreasing, and every other value is
// Fixed (the program uses 0).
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
  PaymentMode payment_mode = Fixed;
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
// rule, next_decreasing_payment.
Single first_decreasing_payment(Single amount);

// The next payment of a Decreasing plan, from the payment just used and the
// balance it left: above the floor of 10, 2.083 % of the new balance cut to
// whole dollars, plus one dollar; otherwise the floor itself. The test looks
// at the payment just used, so a payment below 10 is used for one month and
// is followed by 10, and once the payment is 10 it stays 10.
Single next_decreasing_payment(Single payment_used, Single new_balance);

// The column headings of every page, and the rule under them.
inline constexpr std::string_view TableColumnHeading =
    "Month     Balance    Payment  Interest  Principal  Balance    Tot.Int";
inline constexpr std::string_view TableColumnRule =
    "~~~~~~~~~ ~~~~~~~~~  ~~~~~~~  ~~~~~~~~  ~~~~~~~~~  ~~~~~~~~~  ~~~~~~~~~";
// The table's colours: light cyan on black, on every page.
inline constexpr int TableForeground = LightCyan;
inline constexpr int TableBackground = Black;
// A loan not paid off within this many year blocks ends the table after the
// last December row, without closing lines.
inline constexpr int TableYearBlocks = 50;

// ---------------------------------------------------------------------------
// How a table lays out its lines
// ---------------------------------------------------------------------------

// A figure's column in a month row: the picture it is written with, and the
// blanks that follow it.
struct TableColumn {
  std::string_view picture;
  std::string_view gap;
};

// The look of a table: the widths of its month rows, its column headings
// and how the heading block shows the amount and the payment. The figures
// and the lines are the same in every layout.
struct TableLayout {
  std::string_view column_heading;
  std::string_view column_rule;
  int name_width;             // the characters of a month's name shown
  std::string_view name_gap;  // the blanks after it
  TableColumn balance;        // at the start of the month
  TableColumn payment;
  TableColumn interest;
  TableColumn principal;
  TableColumn new_balance;
  std::string_view total_interest;  // the last column, with no blanks after it
  std::string_view closing_total;   // the picture of the "Total  Interest = " line
  // The heading block's amount and payment: plain numbers (7 significant
  // digits), or with their cents (845.00, 1234567.89).
  bool heading_in_cents;
  // The largest balance the rows are laid out for: a month that starts
  // above it ends the table (TableEnd::BalanceLimit). 0: no limit.
  Single largest_balance;
  // A small negative figure that rounds to zero: "-0.00" as the pictures
  // write it, or "0.00".
  bool negative_zero;
};

// The demonstration's table, as its four worked examples show it: rows of
// 71 columns, and figures too wide for their picture written with the
// overflow mark.
inline constexpr TableLayout DemonstrationTableLayout{
    TableColumnHeading, TableColumnRule, 9, " ",
    {"######.##", "   "}, {"###.##", "   "}, {"####.##", "   "}, {"####.##", "   "}, {"######.##", "  "},
    "######.##", "#####.##", false, 0, true};

// The loan program's table: every figure of a loan its questions accept
// (amounts up to 9,999,999.99, a rate below 1) without the overflow mark,
// in rows of at most 79 columns, so that a row fits the screen and a line
// of paper, and no "-0.00". The month's name is cut to its first three letters to make the
// room. The largest balance is the largest amount the questions accept
// (held as the single 10,000,000); below it a month's interest is at most
// 833,333.33, and fifty years of it at most 500,000,000.00.
inline constexpr TableLayout WideTableLayout{
    "Month  Opening Bal     Payment  Interest    Principal  Closing Bal    Total Int",
    "~~~~~  ~~~~~~~~~~~ ~~~~~~~~~~~ ~~~~~~~~~  ~~~~~~~~~~~  ~~~~~~~~~~~ ~~~~~~~~~~~~",
    3, "    ",
    {"########.##", " "}, {"########.##", " "}, {"######.##", "  "}, {"########.##", "  "}, {"########.##", " "},
    "#########.##", "#########.##", true, 10000000.0f, false};
static_assert(WideTableLayout.column_heading.size() == 79 && WideTableLayout.column_rule.size() == 79);

// How a table ended.
enum class TableEnd {
  PaidOff,       // the closing lines were written (and the writer's close_table called)
  YearLimit,     // fifty year blocks were not enough: the last row is a December
  BalanceLimit,  // the balance grew past the layout's largest balance
};

// The table for the loan in state.loan, through a writer: the heading block,
// the column headings, year blocks of month rows and the closing total.
// Every figure is computed and every piece of text made here, in one order
// for every writer. On return state.loan.amount is 0 when the loan was paid
// off, above 0 when it was not.
TableEnd write_amortization_table(TableWriter& out, AmortizationState& state,
                                  const TableLayout& layout = DemonstrationTableLayout);

// Draws the table for the loan in state.loan, page by page, and returns
// after the key that answers its closing prompt (or straight after the last
// row when the loan is not paid off within fifty years). The caller sets
// TableLineCount to 0 first.
void show_amortization_table(Console& console, AmortizationState& state);

// ---------------------------------------------------------------------------
// The lines a page holds
// ---------------------------------------------------------------------------
//
// This is the one place that says which lines of the table count toward a
// page; every writer pages the table through these functions.
//
// Counted: each of the seven lines of the heading block, the two steps that
// set the column headings (they write nothing), the column headings and
// their rule on the first page, each year line and its "~~~~~" line, and
// each month row. Not counted: the column headings and their rule that
// start every later page, and the closing lines.
//
// The call after the twentieth counted line of a page finds the page full.
// So the first page uses rows 1 to 19 (eleven lines before the first year
// line, then nine more and the line on row 19), and each later page holds
// the column headings on rows 1 and 2 and 21 counted lines on rows 3 to 23,
// with row 24 free for the page's prompt.
inline constexpr Integer TablePageLength = 20;

// Counts one line of the table in TableLineCount. Returns true, with the
// count started afresh at 0, when the page was already full: the caller
// then breaks the page before anything else is written. Waits for nothing.
bool count_table_line(AmortizationState& state);

// The screen's page break: "To continue, press any key." on row 24, a key
// wait (the key is left in LastKey), and a fresh page.
void break_table_page(Console& console, AmortizationState& state);

// A fresh page of the table: the screen cleared in the current colours, and
// the column headings and their rule on rows 1 and 2 (not counted).
void start_table_page(TextScreen& screen, const AmortizationState& state);

}  // namespace kvdemo
