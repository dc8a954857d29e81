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
    // Closing the printer channel submits a spooler's job: its failure is
    // an error like any other.
    end_program(console);
  } catch (const RunTimeError& error) {
    // The top of the program: the one place that catches a run-time error.
    state.stopped_by = error;
    fatal_error_stop(console, error);
  }
}

}  // namespace kvdemo
