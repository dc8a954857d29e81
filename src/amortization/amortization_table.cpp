#include "amortization/amortization_table.hpp"

#include "numbers/arithmetic.hpp"
#include "console/keys.hpp"
#include "numbers/number_format.hpp"
#include "console/strings.hpp"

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
constexpr Integer PageLength = 20;  // counted lines before a page break

constexpr int TableForeground = LightCyan;
constexpr int TableBackground = Black;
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

void write_picture(TableWriter& out, Single value, std::string_view picture) {
  out.write_unfitted(format_picture(value, picture));
}

// Writes one month row for the month name at position `position` and carries
// the loan forward by one month. Each figure is written as soon as it is
// computed, so an error in a later figure leaves the row written up to it.
// Returns true when the loan is paid off and the table has been closed.
bool monthly_step(TableWriter& out, AmortizationState& state, Single position) {
  LoanScenario& loan = state.loan;
  const Single balance = loan.amount;
  const Single payment = loan.monthly_payment;

  out.write(substring(state.MonthNames, to_integer(Wide{position}), 9));
  out.write(" ");
  write_picture(out, balance, "######.##");
  out.write("   ");

  Single interest = 0;
  const bool payoff = balance < payment;
  if (payoff) {
    // The last month pays the balance and its interest, which can be more
    // than the regular payment.
    interest = month_interest(balance, loan.annual_rate);
    loan.monthly_payment = to_single(Wide{interest} + Wide{balance});
    write_picture(out, loan.monthly_payment, "###.##");
    out.write("   ");
    state.TotalInterest = to_single(Wide{interest} + Wide{state.TotalInterest});
  } else {
    write_picture(out, payment, "###.##");
    out.write("   ");
    interest = month_interest(balance, loan.annual_rate);
    state.TotalInterest = to_single(Wide{interest} + Wide{state.TotalInterest});
  }

  write_picture(out, interest, "####.##");
  out.write("   ");
  const Single principal = to_single(Wide{loan.monthly_payment} - Wide{interest});
  write_picture(out, principal, "####.##");
  out.write("   ");

  if (payoff) {
    loan.amount = 0;
  } else {
    loan.amount = to_single((Wide{balance} - Wide{payment}) + Wide{interest});
    if (loan.amount < 0) loan.amount = 0;
  }

  write_picture(out, loan.amount, "######.##");
  out.write("  ");
  write_picture(out, state.TotalInterest, "######.##");
  out.line_end();
  // Counts the row; after the twentieth line of a page the screen waits for
  // a key and starts a fresh page.
  out.count_line();
  out.month_row({month_of_position(position), loan.start_year, balance, loan.monthly_payment, interest, principal,
                 loan.amount, state.TotalInterest});

  // A falling payment looks at the payment just used: above the floor it is
  // recomputed from the new balance, otherwise it is the floor itself.
  if (loan.payment_mode == Decreasing) {
    if (loan.monthly_payment > LowestPayment) {
      loan.monthly_payment = to_single(floor_of(Wide{loan.amount} * Wide{BalanceShare}) + Wide{1});
    } else {
      loan.monthly_payment = LowestPayment;
    }
  }

  if (loan.amount > 0) return false;

  // The closing lines are not counted.
  out.write("Total  Interest = ");
  write_picture(out, state.TotalInterest, "#####.##");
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

// The table on the text screen: count_table_line's page breaks and the key
// wait of the closing prompt.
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
  void count_line() override { count_table_line(console_, state_); }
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

Single first_decreasing_payment(Single amount) {
  return to_single(floor_of(Wide{amount} * Wide{FirstPaymentPercent}) / 100);
}

void write_amortization_table(TableWriter& out, AmortizationState& state) {
  LoanScenario& loan = state.loan;

  out.begin_table();

  // The heading block shows the figures as the caller loaded them. Its seven
  // lines, the two set-up steps and the column headings count eleven lines:
  // too few for count_table_line to break the page.
  write_heading_line(out, 1, "Loan Amortization Table");
  write_heading_line(out, 2, "~~~~~~~~~~~~~~~~~~~~~~~~");
  write_heading_figure(out, 3, "Amount of Loan ", loan.amount);
  write_heading_figure(out, 4, "Interest Rate ", loan.annual_rate);
  write_heading_figure(out, 5, "Monthly Payment ", loan.monthly_payment);
  write_heading_figure(out, 6, "Month to Start ", loan.start_month);
  write_heading_figure(out, 7, "Year to Start ", loan.start_year);

  // From here on start_month is the position of the month's name.
  loan.start_month = to_single(Wide{loan.start_month} * Wide{NameWidth} - Wide{NameOffset});

  state.MonthNames = std::string("January  February March    April    May      June     July     ") +
                     "August   SeptemberOctober  November December ";
  state.TotalInterest = 0;

  // Setting the column headings counts two lines that are not written.
  state.ColumnHeading = std::string(TableColumnHeading);
  out.count_line();
  state.ColumnRule = std::string(TableColumnRule);
  out.count_line();

  out.write(state.ColumnHeading);
  out.line_end();
  out.count_line();
  out.write(state.ColumnRule);
  out.line_end();
  out.count_line();

  // From here on any count_line may be the one after the twentieth counted
  // line of a page: the screen waits for a key and starts a fresh page.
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
      if (monthly_step(out, state, position)) return;
    }

    loan.start_month = 1;
    loan.start_year = to_integer(static_cast<Wide>(loan.start_year) + 1);
  }
  // A loan not paid off within fifty years ends here, without closing lines.
}

void show_amortization_table(Console& console, AmortizationState& state) {
  ScreenTable screen(console, state);
  write_amortization_table(screen, state);
}

// ---------------------------------------------------------------------------
// Paging
// ---------------------------------------------------------------------------

void count_table_line(Console& console, AmortizationState& state) {
  if (state.TableLineCount == PageLength) {
    // The page is full: the prompt, a key wait, and a fresh page that starts
    // with the column headings (not counted).
    TextScreen& screen = console.screen;
    screen.locate(PageBreakPromptRow, 1);
    screen.write(ContinuePrompt);
    wait_for_key(console);
    state.TableLineCount = 0;
    screen.clear();
    screen.write_line(state.ColumnHeading);
    screen.write_line(state.ColumnRule);
  } else {
    state.TableLineCount = to_integer(static_cast<Wide>(state.TableLineCount) + 1);
  }
}

}  // namespace kvdemo
