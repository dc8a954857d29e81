#pragma once
// What the program learns from its process before it takes the terminal:
// the environment and where standard output goes, and plain text written
// to standard output.

#include <optional>
#include <string>
#include <string_view>

namespace kvdemo {

std::optional<std::string> environment_variable(const char* name);
bool standard_output_is_terminal();
// Writes all of the text (a help text); false if standard output refused it.
bool write_to_standard_output(std::string_view text);

}  // namespace kvdemo
