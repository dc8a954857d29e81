#include "demonstration/demonstration.hpp"

#include "console/keys.hpp"
#include "console/strings.hpp"
#include "demonstration/demo_frame.hpp"
#include "demonstration/narrative.hpp"
#include "demonstration/worked_examples.hpp"
#include "screens/order_form.hpp"

namespace kvdemo {

namespace {

// The colours the demonstration leaves in force, in both endings.
constexpr int LeavingForeground = White;
constexpr int LeavingBackground = Black;

void leave_demonstration(Console& console) { console.screen.set_colours(LeavingForeground, LeavingBackground); }

void show_page(Console& console, AmortizationState& state, const NarrativePage& page) {
  for (const NarrativeEntry& entry : page.entries) {
    if (entry.example != 0) {
      run_worked_example(console, state, entry.example);
    } else {
      write_panel_line(console, entry.panel, entry.row, entry.text);
    }
  }
}

// The close: the order-form question over the "Press any key." line, the
// form on Y, and the loan figures back to zero.
void close_demonstration(Console& console, AmortizationState& state) {
  TextScreen& screen = console.screen;
  screen.locate(demo_frame::PromptRow, demo_frame::PromptColumn);
  screen.set_colours(demo_frame::PromptForeground, demo_frame::PromptBackground);
  screen.write_line("Print-out order form? (Y/N)");
  wait_for_key(console);
  console.LastKey = upper_case(console.LastKey);
  clear_panels(console);
  if (prints_order_form(console.LastKey)) print_order_form(console);

  LoanScenario& loan = state.loan;
  loan.amount = 0;
  loan.annual_rate = 0;
  loan.monthly_payment = 0;
  loan.start_month = 0;
  loan.start_year = 0;
  state.TotalInterest = 0;
  state.TableLineCount = 0;
}

}  // namespace

bool prints_order_form(std::string_view answer) { return upper_case(answer) == "Y"; }

void run_demonstration(Console& console, AmortizationState& state) {
  draw_demo_frame(console);
  for (const NarrativePage& page : narrative_pages()) {
    if (page.clear_first) clear_panels(console);
    show_page(console, state, page);
    if (page.end == PageEnd::OrderQuestion) break;
    // After a pause, or after the table that ended the page, ESC ends the
    // demonstration with the screen as it stands.
    if (page.end == PageEnd::Pause) wait_for_key(console);
    if (is_escape(console.LastKey)) {
      leave_demonstration(console);
      return;
    }
  }
  close_demonstration(console, state);
  leave_demonstration(console);
}

}  // namespace kvdemo
