#include "program/program.hpp"

#include "program/fatal_error.hpp"
#include "demonstration/demonstration.hpp"
#include "screens/title_screen.hpp"

namespace kvdemo {

namespace {

void demonstration_steps(Console& console, ProgramState& state) {
  start_program(console, state);
  show_title_screen(console, state.colour_settings);
  run_demonstration(console, state.amortization);
}

}  // namespace

void start_program(Console& console, ProgramState& state) {
  state.amortization.loan.payment_mode = Fixed;
  read_colour_settings(console, state.colour_settings);
}

void run_to_end(Console& console, ProgramState& state, void (*steps)(Console&, ProgramState&)) {
  try {
    steps(console, state);
    // Closing the printer channel submits a spooler's job: its failure is
    // an error like any other.
    end_program(console);
  } catch (const RunTimeError& error) {
    // The top of the program: the one place that catches a run-time error.
    state.stopped_by = error;
    fatal_error_stop(console, error);
  }
}

void run_program(Console& console, ProgramState& state) { run_to_end(console, state, demonstration_steps); }

}  // namespace kvdemo
