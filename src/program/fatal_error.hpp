#pragma once
// The fatal error stop: reports a run-time error on the screen, closes the
// printer, waits for one fresh key when the output is the screen. The caller
// then ends the program with exit status 1 (see driver/exit_status.hpp).

#include "console/console.hpp"
#include "errors/run_time_error.hpp"

namespace kvdemo {

// "<message> in module KVDEMO   at address XXXX:XXXX": the module's name
// padded with blanks to eight characters.
std::string fatal_error_report(const RunTimeError& error, std::string_view module_name = "KVDEMO");

void fatal_error_stop(Console& console, const RunTimeError& error);

}  // namespace kvdemo
