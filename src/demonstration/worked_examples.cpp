#include "demonstration/worked_examples.hpp"

#include <array>

namespace kvdemo {

namespace {

constexpr std::string_view RightPrompt = "     (Press any key)";
constexpr std::string_view LeftPrompt = "       (Press any key)";

constexpr std::array<WorkedExample, 4> Examples{{
    // $24 a month at 21.84 %.
    {845, 0.2184f, 24, 8, 1994, ModeSetting::Untouched, PanelSide::Right, 11, RightPrompt, "          *****"},
    // $48 a month at 21.84 %.
    {845, 0.2184f, 48, 8, 1994, ModeSetting::Untouched, PanelSide::Right, 7, RightPrompt, "          ****"},
    // A credit card at 18 %: the minimum payment falls with the balance.
    {845, 0.18f, 0, 8, 1994, ModeSetting::DecreasingThenFixed, PanelSide::Right, 17, RightPrompt, ""},
    // The same card paid at a fixed $30 a month.
    {845, 0.18f, 30, 8, 1994, ModeSetting::SetFixed, PanelSide::Left, 15, LeftPrompt, "       ****"},
}};

}  // namespace

std::span<const WorkedExample> worked_examples() { return Examples; }

void load_worked_example(AmortizationState& state, const WorkedExample& example) {
  LoanScenario& loan = state.loan;
  loan.amount = example.amount;
  loan.annual_rate = example.annual_rate;
  loan.monthly_payment = example.monthly_payment;
  loan.start_month = example.start_month;
  loan.start_year = example.start_year;
  if (example.mode == ModeSetting::DecreasingThenFixed) {
    loan.monthly_payment = first_decreasing_payment(loan.amount);
    loan.payment_mode = Decreasing;
  } else if (example.mode == ModeSetting::SetFixed) {
    loan.payment_mode = Fixed;
  }
  state.TableLineCount = 0;
}

void run_worked_example(Console& console, AmortizationState& state, int number) {
  const WorkedExample& example = Examples.at(static_cast<std::size_t>(number - 1));
  TextScreen& screen = console.screen;

  // Keep the narrative as it stands, before the prompt is written.
  screen.copy_page(0, 1);
  write_panel_line(console, example.prompt_panel, example.prompt_row, example.prompt);
  // Any key starts the table, ESC included.
  wait_for_key(console);

  load_worked_example(state, example);
  show_amortization_table(console, state);

  if (example.mode == ModeSetting::DecreasingThenFixed) state.loan.payment_mode = Fixed;
  // The narrative comes back without the prompt; cursor and colours stay.
  screen.copy_page(1, 0);

  if (example.star_line.empty()) {
    screen.set_colours(demo_frame::OutcomeForeground, demo_frame::PanelBackground);
    clear_panels(console);
    return;
  }
  screen.set_colours(demo_frame::StarForeground, demo_frame::PanelBackground);
  write_panel_line(console, example.prompt_panel, example.prompt_row, example.star_line);
  screen.set_colours(demo_frame::OutcomeForeground, demo_frame::PanelBackground);
}

}  // namespace kvdemo
