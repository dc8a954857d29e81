#pragma once
// The program's module-level state and its start-up sequence.

#include <optional>

#include "amortization/amortization_table.hpp"
#include "console/console.hpp"
#include "errors/run_time_error.hpp"
#include "settings/colour_settings.hpp"

namespace kvdemo {

// One instance of each item, alive for the whole run. Numbers start at zero
// and strings empty.
struct ProgramState {
  ColourSettings colour_settings;
  AmortizationState amortization;
  // The run-time error that ended the program through the fatal error stop
  // (set before the stop's report and key wait); nothing after a normal end.
  std::optional<RunTimeError> stopped_by;
};

// The start-up sequence: payment mode Fixed, read the colour settings, the
// title screen, the demonstration, end of program. A run-time error, also
// one at the end of the program when the printer channel closes, ends it
// through the fatal error stop.
void run_program(Console& console, ProgramState& state);

// The pieces of the start-up sequence that every KELVARIN program shares.
// The first steps: payment mode Fixed, then the colour settings read.
void start_program(Console& console, ProgramState& state);
// The top of a program: its steps, then the end of the program. A run-time
// error in them or at the end ends the program through the fatal error
// stop, and stopped_by keeps it.
void run_to_end(Console& console, ProgramState& state, void (*steps)(Console&, ProgramState&));

}  // namespace kvdemo
