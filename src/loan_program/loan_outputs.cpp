/*
 * Turns a loan's table into pages for the screen or the printer. For the screen,
 * write_amortization_table drives a collector that keeps each page as rows of text, and
 * show_loan_table then moves back and forth over the kept pages. For the printer,
 * loan_printout_lines joins summary, chart and table into one list, and print_loan_table sends it
 * page by page. Both ways close a loan that was not paid off with table_end_line.
 */
#include "loan_program/loan_outputs.hpp"

#include <algorithm>

#include "console/keys.hpp"
#include "loan_program/balance_chart.hpp"
#include "loan_program/loan_figures.hpp"
#include "numbers/number_format.hpp"
#include "screens/order_form.hpp"

namespace kvdemo {

namespace {

// How a spooler's queue lists the printout.
constexpr std::string_view PrintoutTitle = "KELVARIN amortization table";

// A page's prompt stands at the start of row 24, below the 23 rows a page
// of the table can fill.
constexpr int PromptRow = TextScreen::WindowRows;
constexpr int PageRows = PromptRow - 1;

// Collects the pages of the table on a screen of its own, breaking them
// where the screen table breaks them but without waiting for a key.
class TablePageCollector : public TableWriter {
 public:
  explicit TablePageCollector(AmortizationState& state) : state_(state) {}
  void begin_table() override {
    screen_.set_colours(TableForeground, TableBackground);
    screen_.clear();
  }
  void locate(int row, int column) override { screen_.locate(row, column); }
  void write(std::string_view text) override { screen_.write(text); }
  void write_unfitted(std::string_view text) override { screen_.write_unfitted(text); }
  void line_end() override { screen_.line_end(); }
  // keep_page reads the rows off the screen, so it must run before start_table_page begins the
  // next page on that same screen.
  void count_line() override {
    if (!count_table_line(state_)) return;
    keep_page();
    start_table_page(screen_, state_);
  }
  void month_row(const MonthRow&) override {}
  void close_table() override {}

  // The closing line of a table that did not pay the loan off.
  void write_end_line(const std::string& line) { screen_.write_line(line); }
  void keep_page() {
    TablePage page;
    for (int row = 1; row <= PageRows; ++row) page.rows.push_back(screen_.row_text(row));
    pages.push_back(std::move(page));
  }

  std::vector<TablePage> pages;

 private:
  // This must be the state that write_amortization_table is given, since the line count that
  // breaks the pages goes through it, and it must outlive the collector.
  AmortizationState& state_;
  TextScreen screen_;
};

void draw_page(TextScreen& screen, const TablePage& page, bool last) {
  screen.set_colours(TableForeground, TableBackground);
  screen.clear();
  for (int row = 1; row <= PageRows; ++row) {
    const std::string& text = page.rows[static_cast<std::size_t>(row - 1)];
    // Trailing blanks are left out, as clear has already blanked the row; a row of nothing but
    // blanks is skipped.
    const std::size_t end = text.find_last_not_of(' ');
    if (end == std::string::npos) continue;
    screen.locate(row, 1);
    screen.write_unfitted(std::string_view(text).substr(0, end + 1));
  }
  screen.locate(PromptRow, 1);
  screen.write(last ? LastTablePagePrompt : TablePagePrompt);
}

}  // namespace

std::string table_end_line(TableEnd end) {
  switch (end) {
    case TableEnd::PaidOff: return {};
    case TableEnd::YearLimit: return not_paid_off_line();
    case TableEnd::BalanceLimit:
      return "The balance grows past " + format_cents(WideTableLayout.largest_balance) + ": the table stops here.";
  }
  return {};
}

std::vector<std::string> schedule_lines(const PlainTable& table) {
  std::vector<std::string> lines = table.lines;
  if (table.end != TableEnd::PaidOff) lines.push_back(table_end_line(table.end));
  return lines;
}

std::vector<TablePage> table_pages(const LoanScenario& loan, const ExtraPayments& extras) {
  AmortizationState state;
  state.loan = loan;
  state.extras = extras;
  TablePageCollector collector(state);
  const TableEnd end = write_amortization_table(collector, state, WideTableLayout);
  if (end != TableEnd::PaidOff) collector.write_end_line(table_end_line(end));
  // count_line keeps only the pages that filled up, so the last one is kept here, after the end
  // line has been written on it. This also means that there is at least one page.
  collector.keep_page();
  // The move is written out because a plain return would copy the pages: a member of a local is
  // not moved by itself.
  return std::move(collector.pages);
}

TableExit show_loan_table(Console& console, const LoanScenario& loan, const ExtraPayments& extras) {
  const std::vector<TablePage> pages = table_pages(loan, extras);
  const ShownTableText text(console, [&] { return schedule_lines(plain_table(loan, WideTableLayout, extras)); });
  // Does not wrap below 0, because table_pages returns at least one page.
  const std::size_t last = pages.size() - 1;
  std::size_t shown = 0;
  for (;;) {
    draw_page(console.screen, pages[shown], shown == last);
    wait_for_key(console);
    const std::string& key = console.LastKey;
    if (is_escape(key)) return TableExit::Escaped;
    // Tested before the last-page case, so Page Up goes back from the last page instead of closing
    // the table.
    if (key == extended_key(scan_code::PageUp)) {
      if (shown > 0) --shown;
    } else if (key == extended_key(scan_code::End)) {
      shown = last;
    } else if (shown == last) {
      return TableExit::Closed;
    } else {
      ++shown;
    }
  }
}

int print_pages(Printer& printer, const std::vector<std::string>& lines) {
  const std::vector<std::string> page_heading{std::string(WideTableLayout.column_heading),
                                              std::string(WideTableLayout.column_rule)};
  int pages = 1;
  int used = 0;
  for (const std::string& line : lines) {
    const int taken = Printer::lines_taken(line);
    // The test of used > 0 keeps an overlong first line from leaving an empty page before it. If
    // each line takes one line of paper, 130 lines go out as 60, then 58 under the two heading
    // lines, then 12: 3 pages.
    if (used > 0 && used + taken > PrintedPageLines) {
      printer.print(std::string(1, Printer::FormFeed));
      ++pages;
      used = 0;
      for (const std::string& heading : page_heading) {
        printer.print_line(heading);
        used += Printer::lines_taken(heading);
      }
    }
    printer.print_line(line);
    used += taken;
  }
  // Ends the last page, which the loop leaves open. With no lines at all, one empty page is still
  // sent and counted.
  printer.print(std::string(1, Printer::FormFeed));
  return pages;
}

std::vector<std::string> loan_printout_lines(const LoanSummary& summary, const LoanSchedules& schedules) {
  std::vector<std::string> lines = summary_lines(summary);
  lines.emplace_back();
  for (std::string& line : ascii_chart_lines(balance_chart(schedules))) lines.push_back(std::move(line));
  lines.emplace_back();
  for (std::string& line : schedule_lines(schedules.shown())) lines.push_back(std::move(line));
  return lines;
}

int print_loan_table(Console& console, const std::vector<std::string>& lines) {
  ask_for_printer(console);
  // Names the printout that print_pages is about to start, so it comes before the first line is
  // sent.
  console.printer.title_next_printout(PrintoutTitle);
  const int pages = print_pages(console.printer, lines);
  console.printer.close();
  return pages;
}

}  // namespace kvdemo
