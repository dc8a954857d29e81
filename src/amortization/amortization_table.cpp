#include "amortization/amortization_table.hpp"

#include "console/arithmetic.hpp"
#include "console/keys.hpp"
#include "console/number_output.hpp"
#include "console/strings.hpp"

namespace kvdemo {

namespace {

// ---------------------------------------------------------------------------
// Constants of the table
// ---------------------------------------------------------------------------

constexpr Single NameWidth = 9;          // a month's name position is month * 9 - 8
constexpr Single NameOffset = 8;
constexpr Single LastMonthPosition = 108;  // a position above this ends a year block
constexpr Single YearBlocks = 50;
constexpr Single LowestPayment = 10;       // the floor of a Decreasing payment
constexpr Single BalanceShare = 0.02083f;  // the share of the balance a Decreasing payment takes
constexpr Single One = 1;
constexpr Single Zero = 0;
constexpr Integer PageLength = 20;  // counted lines before a page break

constexpr int TableForeground = LightCyan;
constexpr int TableBackground = Black;
constexpr int HeadingColumn = 28;
// A page break's prompt stands at the start of the last row of the text window.
constexpr int PageBreakPromptRow = TextScreen::WindowRows;

// ---------------------------------------------------------------------------
// The monthly step
// ---------------------------------------------------------------------------

// Writes one month row for the month name at position `position` and carries
// the loan forward by one month. Returns true when the loan is paid off and
// the table has been closed.
bool monthly_step(Console& console, AmortizationState& state, Single position) {
  TextScreen& screen = console.screen;
  LoanScenario& loan = state.loan;
  const Single balance = loan.amount;
  const Single payment = loan.monthly_payment;

  screen.write(substring(state.MonthNames, to_integer(Wide{position}), 9));
  screen.write(" ");
  write_picture(screen, balance, "######.##");
  screen.write("   ");

  Single interest = 0;
  const bool payoff = balance < payment;
  if (payoff) {
    // The last month pays the balance and its interest, which can be more
    // than the regular payment.
    interest = to_single(Wide{balance} * Wide{loan.annual_rate} / 12);
    loan.monthly_payment = to_single(Wide{interest} + Wide{balance});
    write_picture(screen, loan.monthly_payment, "###.##");
    screen.write("   ");
    state.TotalInterest = to_single(Wide{interest} + Wide{state.TotalInterest});
  } else {
    write_picture(screen, payment, "###.##");
    screen.write("   ");
    interest = to_single(Wide{balance} * Wide{loan.annual_rate} / 12);
    state.TotalInterest = to_single(Wide{interest} + Wide{state.TotalInterest});
  }

  write_picture(screen, interest, "####.##");
  screen.write("   ");
  write_picture(screen, to_single(Wide{loan.monthly_payment} - Wide{interest}), "####.##");
  screen.write("   ");

  if (payoff) {
    loan.amount = Zero;
  } else {
    loan.amount = to_single((Wide{balance} - Wide{payment}) + Wide{interest});
    if (loan.amount < Zero) loan.amount = Zero;
  }

  write_picture(screen, loan.amount, "######.##");
  screen.write("  ");
  write_picture_line(screen, state.TotalInterest, "######.##");
  // Counts the row; after the twentieth line of a page this waits for a key
  // and starts a fresh page.
  count_table_line(console, state);

  // A falling payment looks at the payment just used: above the floor it is
  // recomputed from the new balance, otherwise it is the floor itself.
  if (loan.payment_mode == Decreasing) {
    if (loan.monthly_payment > LowestPayment) {
      loan.monthly_payment = to_single(integer_part(Wide{loan.amount} * Wide{BalanceShare}) + Wide{One});
    } else {
      loan.monthly_payment = LowestPayment;
    }
  }

  if (loan.amount > Zero) return false;

  // The closing lines are not counted.
  screen.write("Total  Interest = ");
  write_picture_line(screen, state.TotalInterest, "#####.##");
  screen.write_line(ContinuePrompt);
  wait_for_key(console);
  return true;
}

// A line of the heading block, counted like every line of the table.
void write_heading_line(Console& console, AmortizationState& state, int row, const char* text) {
  console.screen.locate(row, HeadingColumn);
  console.screen.write_line(text);
  count_table_line(console, state);
}

void write_heading_figure(Console& console, AmortizationState& state, int row, const char* label,
                          Single value) {
  console.screen.locate(row, HeadingColumn);
  console.screen.write(label);
  write_plain_line(console.screen, value);
  count_table_line(console, state);
}

}  // namespace

// ---------------------------------------------------------------------------
// The table
// ---------------------------------------------------------------------------

void show_amortization_table(Console& console, AmortizationState& state) {
  TextScreen& screen = console.screen;
  LoanScenario& loan = state.loan;

  screen.set_colours(TableForeground, TableBackground);
  screen.clear();

  // The heading block shows the figures as the caller loaded them. Its seven
  // lines, the two set-up steps and the column headings count eleven lines:
  // too few for count_table_line to break the page.
  write_heading_line(console, state, 1, "Loan Amortization Table");
  write_heading_line(console, state, 2, "~~~~~~~~~~~~~~~~~~~~~~~~");
  write_heading_figure(console, state, 3, "Amount of Loan ", loan.amount);
  write_heading_figure(console, state, 4, "Interest Rate ", loan.annual_rate);
  write_heading_figure(console, state, 5, "Monthly Payment ", loan.monthly_payment);
  write_heading_figure(console, state, 6, "Month to Start ", loan.start_month);
  screen.locate(7, HeadingColumn);
  screen.write("Year to Start ");
  write_plain_line(screen, loan.start_year);
  count_table_line(console, state);

  // From here on start_month is the position of the month's name.
  loan.start_month = to_single(Wide{loan.start_month} * Wide{NameWidth} - Wide{NameOffset});

  state.MonthNames = std::string("January  February March    April    May      June     July     ") +
                     "August   SeptemberOctober  November December ";
  state.TotalInterest = Zero;

  // Setting the column headings counts two lines that are not written.
  state.ColumnHeading = "Month     Balance    Payment  Interest  Principal  Balance    Tot.Int";
  count_table_line(console, state);
  state.ColumnRule = "~~~~~~~~~ ~~~~~~~~~  ~~~~~~~  ~~~~~~~~  ~~~~~~~~~  ~~~~~~~~~  ~~~~~~~~~";
  count_table_line(console, state);

  screen.write_line(state.ColumnHeading);
  count_table_line(console, state);
  screen.write_line(state.ColumnRule);
  count_table_line(console, state);

  // From here on any count_table_line may be the one after the twentieth
  // counted line of a page: it waits for a key and starts a fresh page.
  for (Single block = One; block <= YearBlocks; block = to_single(Wide{block} + Wide{One})) {
    write_plain_line(screen, loan.start_year);
    count_table_line(console, state);  // may break the page
    screen.write_line("~~~~~");
    count_table_line(console, state);  // may break the page

    const Single first = loan.start_month;
    for (Single position = first; position <= LastMonthPosition;
         position = to_single(Wide{position} + Wide{NameWidth})) {
      if (monthly_step(console, state, position)) return;
    }

    loan.start_month = One;
    loan.start_year = to_integer(static_cast<Wide>(loan.start_year) + 1);
  }
  // A loan not paid off within fifty years ends here, without closing lines.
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
