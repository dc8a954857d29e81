#include "amortization/amortization_table.hpp"

#include "numbers/arithmetic.hpp"
#include "console/keys.hpp"
#include "numbers/number_format.hpp"
#include "console/strings.hpp"
#include "amortization/table_lines.hpp"

namespace kvdemo {

namespace {

// ---------------------------------------------------------------------------
// Constants of the table
// ---------------------------------------------------------------------------

constexpr Single NameWidth = 9;          // a month's name position is month * 9 - 8
constexpr Single NameOffset = 8;
constexpr Single LastMonthPosition = 108;  // a position above this ends a year block
constexpr Single YearBlocks = TableYearBlocks;
constexpr Single LowestPayment = 10;       // the floor of a Decreasing payment
constexpr Single BalanceShare = 0.02083f;  // the share of the balance a Decreasing payment takes
// The share of the amount, in per cent, that the first payment of a
// Decreasing plan takes.
constexpr Single FirstPaymentPercent = 2.083f;

constexpr int HeadingColumn = 28;
// A page break's prompt stands at the start of the last row of the text window.
constexpr int PageBreakPromptRow = TextScreen::WindowRows;

// The month (1 to 12) whose name starts at a position of MonthNames.
int month_of_position(Single position) {
  return (static_cast<int>(position) + static_cast<int>(NameOffset)) / static_cast<int>(NameWidth);
}

// ---------------------------------------------------------------------------
// The monthly step
// ---------------------------------------------------------------------------

void write_figure(TableWriter& out, Single value, const TableColumn& column, const TableLayout& layout) {
  std::string text = format_picture(value, column.picture);
  // A negative value that rounds to zero keeps its sign in the picture; a
  // layout without negative zeros puts a blank in its place.
  if (!layout.negative_zero && value < 0 && text.find_first_not_of(" -0.") == std::string::npos) {
    text[text.find('-')] = ' ';
  }
  out.write_unfitted(text);
  out.write(column.gap);
}

// Writes one month row for the month name at position `position` and carries
// the loan forward by one month. Each figure is written as soon as it is
// computed, so an error in a later figure leaves the row written up to it.
// Returns true when the loan is paid off and the table has been closed.
bool monthly_step(TableWriter& out, AmortizationState& state, const TableLayout& layout, Single position,
                  int number) {
  LoanScenario& loan = state.loan;
  const Single balance = loan.amount;
  const TableMonth month{month_of_position(position), loan.start_year};
  // The regular payment, and what is paid this month with its extra (the
  // same single when there is none).
  const Single extra = state.extras.any() ? state.extras.in_month(month) : Single{0};
  const Single payment = extra == 0 ? loan.monthly_payment : to_single(Wide{loan.monthly_payment} + Wide{extra});

  out.write(substring(state.MonthNames, to_integer(Wide{position}), layout.name_width));
  out.write(layout.name_gap);
  write_figure(out, balance, layout.balance, layout);

  Single interest = 0;
  Single paid = payment;
  const bool payoff = balance < payment;
  if (payoff) {
    // The last month pays the balance and its interest, which can be more
    // than the regular payment.
    interest = month_interest(balance, loan.annual_rate);
    loan.monthly_payment = to_single(Wide{interest} + Wide{balance});
    paid = loan.monthly_payment;
    write_figure(out, paid, layout.payment, layout);
    state.TotalInterest = to_single(Wide{interest} + Wide{state.TotalInterest});
  } else {
    write_figure(out, payment, layout.payment, layout);
    interest = month_interest(balance, loan.annual_rate);
    state.TotalInterest = to_single(Wide{interest} + Wide{state.TotalInterest});
  }

  write_figure(out, interest, layout.interest, layout);
  const Single principal = to_single(Wide{paid} - Wide{interest});
  write_figure(out, principal, layout.principal, layout);

  if (payoff) {
    loan.amount = 0;
  } else {
    loan.amount = to_single((Wide{balance} - Wide{payment}) + Wide{interest});
    if (loan.amount < 0) loan.amount = 0;
  }

  write_figure(out, loan.amount, layout.new_balance, layout);
  out.write_unfitted(format_picture(state.TotalInterest, layout.total_interest));
  out.line_end();
  // A counted line (see TablePageLength): on the screen this may be the
  // call that breaks the page.
  out.count_line();
  out.month_row({number, month.month, month.year, balance, paid, extra, interest, principal, loan.amount,
                 state.TotalInterest});

  if (loan.payment_mode == Decreasing) {
    loan.monthly_payment = next_decreasing_payment(loan.monthly_payment, loan.amount);
  }

  if (loan.amount > 0) return false;

  // The closing lines are not counted.
  out.write("Total  Interest = ");
  out.write_unfitted(format_picture(state.TotalInterest, layout.closing_total));
  out.line_end();
  out.close_table();
  return true;
}

// A line of the heading block, counted like every line of the table.
void write_heading_line(TableWriter& out, int row, const char* text) {
  out.locate(row, HeadingColumn);
  out.write(text);
  out.line_end();
  out.count_line();
}

template <typename Figure>
void write_heading_figure(TableWriter& out, int row, const char* label, Figure value) {
  out.locate(row, HeadingColumn);
  out.write(label);
  // A plain number goes through the fit rule as one text, its trailing
  // blank included.
  out.write(format_plain(value));
  out.line_end();
  out.count_line();
}

// An amount of the heading block: plain, or with its cents.
void write_heading_amount(TableWriter& out, int row, const char* label, Single value, const TableLayout& layout) {
  if (!layout.heading_in_cents) {
    write_heading_figure(out, row, label, value);
    return;
  }
  out.locate(row, HeadingColumn);
  out.write(label);
  out.write(format_cents(value));
  out.line_end();
  out.count_line();
}

// The table on the text screen: its page breaks (count_table_line and
// break_table_page) and the key wait of the closing prompt.
class ScreenTable : public TableWriter {
 public:
  ScreenTable(Console& console, AmortizationState& state) : console_(console), state_(state) {}
  void begin_table() override {
    console_.screen.set_colours(TableForeground, TableBackground);
    console_.screen.clear();
  }
  void locate(int row, int column) override { console_.screen.locate(row, column); }
  void write(std::string_view text) override { console_.screen.write(text); }
  void write_unfitted(std::string_view text) override { console_.screen.write_unfitted(text); }
  void line_end() override { console_.screen.line_end(); }
  void count_line() override {
    if (count_table_line(state_)) break_table_page(console_, state_);
  }
  void month_row(const MonthRow&) override {}
  void close_table() override {
    continue_after_key(console_);
  }

 private:
  Console& console_;
  AmortizationState& state_;
};

}  // namespace

// ---------------------------------------------------------------------------
// The table
// ---------------------------------------------------------------------------

Single month_interest(Single balance, Single annual_rate, SourceLocation where) {
  return to_single(Wide{balance} * Wide{annual_rate} / 12, where);
}

Single ExtraPayments::in_month(TableMonth month) const {
  Single extra = month.index() >= monthly_from.index() ? monthly : Single{0};
  for (const LumpSum& lump : lumps) {
    if (lump.month == month) extra = to_single(Wide{extra} + Wide{lump.amount});
  }
  return extra;
}

Single first_decreasing_payment(Single amount) {
  return to_single(floor_of(Wide{amount} * Wide{FirstPaymentPercent}) / 100);
}

Single next_decreasing_payment(Single payment_used, Single new_balance) {
  if (payment_used > LowestPayment) {
    // The product is formed in the wide format and cut to a whole number.
    return to_single(floor_of(Wide{new_balance} * Wide{BalanceShare}) + Wide{1});
  }
  return LowestPayment;
}

TableEnd write_amortization_table(TableWriter& out, AmortizationState& state, const TableLayout& layout) {
  LoanScenario& loan = state.loan;

  out.begin_table();

  // The heading block shows the figures as the caller loaded them. Its
  // lines and the column headings count eleven lines (TablePageLength).
  write_heading_line(out, 1, "Loan Amortization Table");
  write_heading_line(out, 2, "~~~~~~~~~~~~~~~~~~~~~~~~");
  write_heading_amount(out, 3, "Amount of Loan ", loan.amount, layout);
  write_heading_figure(out, 4, "Interest Rate ", loan.annual_rate);
  write_heading_amount(out, 5, "Monthly Payment ", loan.monthly_payment, layout);
  write_heading_figure(out, 6, "Month to Start ", loan.start_month);
  write_heading_figure(out, 7, "Year to Start ", loan.start_year);

  // From here on start_month is the position of the month's name.
  loan.start_month = to_single(Wide{loan.start_month} * Wide{NameWidth} - Wide{NameOffset});

  state.MonthNames = std::string("January  February March    April    May      June     July     ") +
                     "August   SeptemberOctober  November December ";
  state.TotalInterest = 0;

  // Setting the column headings counts two lines that are not written.
  state.ColumnHeading = std::string(layout.column_heading);
  out.count_line();
  state.ColumnRule = std::string(layout.column_rule);
  out.count_line();

  out.write(state.ColumnHeading);
  out.line_end();
  out.count_line();
  out.write(state.ColumnRule);
  out.line_end();
  out.count_line();

  // From here on any count_line may find the page full (TablePageLength).
  int number = 0;  // the month rows written so far
  for (Single block = 1; block <= YearBlocks; block = to_single(Wide{block} + Wide{1})) {
    out.write(format_plain(loan.start_year));
    out.line_end();
    out.count_line();
    out.write("~~~~~");
    out.line_end();
    out.count_line();

    const Single first = loan.start_month;
    for (Single position = first; position <= LastMonthPosition;
         position = to_single(Wide{position} + Wide{NameWidth})) {
      if (layout.largest_balance > 0 && loan.amount > layout.largest_balance) return TableEnd::BalanceLimit;
      ++number;
      if (monthly_step(out, state, layout, position, number)) return TableEnd::PaidOff;
    }

    loan.start_month = 1;
    loan.start_year = to_integer(static_cast<Wide>(loan.start_year) + 1);
  }
  // A loan not paid off within fifty years ends here, without closing lines.
  return TableEnd::YearLimit;
}

void show_amortization_table(Console& console, AmortizationState& state) {
  const ShownTableText text(console,
                            [&state] { return plain_table(state.loan, DemonstrationTableLayout, state.extras).lines; });
  ScreenTable screen(console, state);
  write_amortization_table(screen, state);
}

// ---------------------------------------------------------------------------
// Paging
// ---------------------------------------------------------------------------

bool count_table_line(AmortizationState& state) {
  // The check comes before the count: the call after the twentieth counted
  // line finds the page full.
  if (state.TableLineCount == TablePageLength) {
    state.TableLineCount = 0;
    return true;
  }
  state.TableLineCount = to_integer(static_cast<Wide>(state.TableLineCount) + 1);
  return false;
}

void break_table_page(Console& console, AmortizationState& state) {
  TextScreen& screen = console.screen;
  screen.locate(PageBreakPromptRow, 1);
  screen.write(ContinuePrompt);
  wait_for_key(console);
  start_table_page(screen, state);
}

void start_table_page(TextScreen& screen, const AmortizationState& state) {
  // Foreground 11 on background 0 are still current.
  screen.clear();
  screen.write_line(state.ColumnHeading);
  screen.write_line(state.ColumnRule);
}

}  // namespace kvdemo
