#include "loan_program/loan_program.hpp"

#include <string>

#include "demonstration/demonstration.hpp"
#include "loan_program/loan_menu.hpp"
#include "loan_program/loan_outputs.hpp"
#include "loan_program/loan_questions.hpp"
#include "loan_program/loan_summary_screen.hpp"
#include "screens/title_screen.hpp"

namespace kvdemo {

namespace {

// The demonstration begins as it does after the title screen: the screen
// cleared in setting 2 on setting 12, which colour the cells around its
// frame, payments Fixed (its first two examples do not set them), and
// display page 1 free. It leaves 7 on 0 and the loan figures as it ends
// them; the menu draws everything anew. A printed order form goes to the
// spooler at once.
void run_demonstration_from_menu(Console& console, ProgramState& state) {
  set_colour_pair(console.screen, state.colour_settings, ColourPair::AfterTitle);
  console.screen.clear();
  state.amortization.loan.payment_mode = Fixed;
  run_demonstration(console, state.amortization);
  console.printer.close();
}

std::string pages_note(int pages) {
  return "The table went to the printer: " + std::to_string(pages) + (pages == 1 ? " page." : " pages.");
}

// The loan on the screen: its summary, then its table; ESC in the table
// brings the summary back before the program goes on.
void show_loan(Console& console, const LoanScenario& loan, const LoanSummary& summary,
               const LoanSchedules& schedules) {
  show_loan_summary(console, summary, schedules);
  if (show_loan_table(console, loan, summary.extras) == TableExit::Escaped) {
    show_loan_summary(console, summary, schedules);
  }
}

}  // namespace

void run_loan_menu(Console& console, ProgramState& state) {
  std::string note;
  LoanAnswers answers;
  for (;;) {
    const MenuChoice choice = choose_from_menu(console, state.colour_settings, note);
    note.clear();
    if (choice == MenuChoice::Leave) return;
    if (choice == MenuChoice::Demonstration) {
      run_demonstration_from_menu(console, state);
      continue;
    }
    const auto figures = ask_loan_figures(console, state.colour_settings, choice, answers);
    if (!figures) continue;
    const LoanScenario loan = scenario_of(*figures);
    const LoanSchedules schedules = loan_schedules(loan, figures->extras, WideTableLayout);
    const LoanSummary summary = loan_summary(loan, figures->extras, schedules);
    if (choice == MenuChoice::PrintOnly) show_loan_summary(console, summary, schedules);
    if (choice == MenuChoice::ScreenOnly || choice == MenuChoice::ScreenAndPrint) {
      show_loan(console, loan, summary, schedules);
    }
    if (choice == MenuChoice::PrintOnly || choice == MenuChoice::ScreenAndPrint) {
      note = pages_note(print_loan_table(console, loan_printout_lines(summary, schedules)));
    }
  }
}

void run_loan_program(Console& console, ProgramState& state) {
  console.module_name = LoanProgramModule;
  run_to_end(console, state, [](Console& program_console, ProgramState& program_state) {
    start_program(program_console, program_state);
    run_loan_menu(program_console, program_state);
  });
}

}  // namespace kvdemo
