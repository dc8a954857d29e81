#pragma once
// The program's module-level state and its start-up sequence.

#include "amortization/amortization_table.hpp"
#include "console/console.hpp"
#include "settings/colour_settings.hpp"

namespace kvdemo {

// One instance of each item, alive for the whole run. Numbers start at zero
// and strings empty.
struct ProgramState {
  ColourSettings colour_settings;
  AmortizationState amortization;
};

// The start-up sequence: payment mode Fixed, read the colour settings, the
// title screen, the demonstration, end of program. A run-time error ends it
// through the fatal error stop. The caller exits with status 0 afterwards.
void run_program(Console& console, ProgramState& state);

}  // namespace kvdemo
