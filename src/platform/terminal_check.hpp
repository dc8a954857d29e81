#pragma once
// The terminal a program needs before it draws anything. Plain code: the
// caller hands in what it found out about the terminal.

#include <optional>
#include <string>
#include <string_view>

namespace kvdemo {

// Why the terminal cannot show the program, or nothing when it can: TERM
// must be set and not "dumb", and standard output must be a terminal.
// Standard input may be anything (keys from a pipe or a file work).
std::optional<std::string> terminal_problem(std::optional<std::string_view> term, bool output_is_terminal);

}  // namespace kvdemo
