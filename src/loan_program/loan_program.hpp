#pragma once
// KELVARIN, the loan program that the demonstration advertises: its start-up
// and its menu.

#include <string_view>

#include "console/console.hpp"
#include "program/program.hpp"

namespace kvdemo {

// The module's name in the fatal error report.
inline constexpr std::string_view LoanProgramModule = "KELVARIN";

// The menu until ESC: 1 runs the demonstration and comes back; 2 asks for a
// loan and shows its summary with the balance chart, then its table on the
// screen (ESC in the table brings the summary back); 3 shows the summary,
// then prints the loan; 4 does both. The last loan's answers are filled in
// when the questions are asked again. The colour settings must have been
// read.
void run_loan_menu(Console& console, ProgramState& state);

// The loan program's start-up sequence, as the demonstration's: payment
// mode Fixed, the colour settings read, then the menu until ESC, and the
// end of the program. A run-time error ends it through the fatal error stop,
// whose report names the module KELVARIN.
void run_loan_program(Console& console, ProgramState& state);

}  // namespace kvdemo
