#include "loan_program/loan_outputs.hpp"

#include "loan_program/loan_figures.hpp"
#include "screens/order_form.hpp"

namespace kvdemo {

namespace {

// How a spooler's queue lists the printout.
constexpr std::string_view PrintoutTitle = "KELVARIN amortization table";

}  // namespace

void show_loan_table(Console& console, AmortizationState& state, const LoanScenario& loan) {
  state.loan = loan;
  state.TableLineCount = 0;
  show_amortization_table(console, state);
  if (state.loan.amount > 0) {
    // Fifty years were not enough: say so below the last row, and wait as
    // a paid-off table does.
    console.screen.write_line(not_paid_off_line());
    continue_after_key(console);
  }
  state.loan.payment_mode = Fixed;
}

std::vector<std::string> schedule_lines(const PlainTable& table) {
  std::vector<std::string> lines = table.lines;
  if (!table.paid_off) lines.push_back(not_paid_off_line());
  return lines;
}

int print_pages(Printer& printer, const std::vector<std::string>& lines) {
  const std::vector<std::string> page_heading{std::string(TableColumnHeading), std::string(TableColumnRule)};
  int pages = 1;
  int used = 0;
  for (const std::string& line : lines) {
    const int taken = Printer::lines_taken(line);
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
  printer.print(std::string(1, Printer::FormFeed));
  return pages;
}

int print_loan_table(Console& console, const LoanScenario& loan) {
  const std::vector<std::string> lines = schedule_lines(plain_table(loan));
  ask_for_printer(console);
  console.printer.title_next_printout(PrintoutTitle);
  const int pages = print_pages(console.printer, lines);
  console.printer.close();
  return pages;
}

}  // namespace kvdemo
