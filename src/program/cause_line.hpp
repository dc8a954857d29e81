#pragma once
// The one line on standard error, once the terminal is back, that says in
// plain words what stopped the program through the fatal error stop.

#include <string>
#include <string_view>

#include "errors/run_time_error.hpp"

namespace kvdemo {

// "<program>: " and the cause that the failing place gave the error, such as
// "kvdemo: CLRVALUE: value 10 is 99, not a colour (0-31)". An error without
// a cause (a fault of the program itself) is named by its message and
// address.
std::string cause_line(std::string_view program, const RunTimeError& error);

}  // namespace kvdemo
