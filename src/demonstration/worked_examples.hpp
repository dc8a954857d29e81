#pragma once
// The four worked examples: one $845 purchase repaid four ways. Each one
// saves the narrative screen on display page 1, writes its prompt, waits,
// loads its figures, shows the full amortization table, and brings the
// narrative back with a star line where the prompt stood.

#include <span>
#include <string_view>

#include "amortization/amortization_table.hpp"
#include "console/console.hpp"
#include "demonstration/demo_frame.hpp"

namespace kvdemo {

// How an example treats payment_mode.
enum class ModeSetting {
  Untouched,           // left as the program start set it (Fixed)
  DecreasingThenFixed, // Decreasing for the table, set back to Fixed after it
  SetFixed,            // Fixed, set explicitly
};

struct WorkedExample {
  Single amount;
  Single annual_rate;
  // The monthly payment; a Decreasing example computes its first payment
  // from the amount instead.
  Single monthly_payment;
  Single start_month;
  Integer start_year;
  ModeSetting mode;
  PanelSide prompt_panel;
  int prompt_row;
  std::string_view prompt;
  // Written where the prompt stood after the restore; empty for the example
  // whose outcome is told on the next page (its panels are blanked instead).
  std::string_view star_line;
};

// Examples 1 to 4, in the order the narrative reaches them.
std::span<const WorkedExample> worked_examples();

// Loads an example's figures into the loan as its example point does before
// the table: the amount, rate, payment (computed for a Decreasing example),
// start month and year, the payment mode as the example sets it, and
// TableLineCount 0.
void load_worked_example(AmortizationState& state, const WorkedExample& example);

// Runs worked example number 1 to 4 at its point of the narrative: the
// prompt and its key wait, the table (load_worked_example, then
// show_amortization_table), and the narrative restored with the star line.
void run_worked_example(Console& console, AmortizationState& state, int number);

}  // namespace kvdemo
