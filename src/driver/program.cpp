#include "driver/program.hpp"

#include "console/fatal_error.hpp"
#include "demonstration/demonstration.hpp"
#include "screens/title_screen.hpp"

namespace kvdemo {

void run_program(Console& console, ProgramState& state) {
  try {
    state.amortization.loan.payment_mode = Fixed;
    read_colour_settings(console, state.colour_settings);
    show_title_screen(console, state.colour_settings);
    run_demonstration(console, state.amortization);
  } catch (const RunTimeError& error) {
    // The top of the program: the one place that catches a run-time error.
    fatal_error_stop(console, error);
  }
  end_program(console);
}

}  // namespace kvdemo
