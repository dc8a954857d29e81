#pragma once
// The program's process: its standard descriptors, what it learns before it
// takes the terminal (the environment, where standard output goes), and
// plain text written to standard output and standard error.

#include <optional>
#include <string>
#include <string_view>

namespace kvdemo {

class SignalChannel;

// Makes sure descriptors 0, 1 and 2 are open (on /dev/null where they were
// not), so that no file the program opens takes their place. A standard
// output that was closed stays one that takes nothing
// (write_to_standard_output fails).
void ensure_standard_descriptors();

std::optional<std::string> environment_variable(const char* name);
bool standard_output_is_terminal();
// Writes all of the text (a help text, a schedule); false if standard
// output refused it or was closed, and then `why` (if given) says why in the
// system's words ("closed" for a closed one).
bool write_to_standard_output(std::string_view text, std::string* why = nullptr);
// One line on standard error (a line end is added). With the signal
// channel, a standard error that takes nothing (a pipe whose reader does not
// read) is waited for through it, so that Ctrl+C and the other signals still
// end the program there.
void report_to_standard_error(std::string_view line, SignalChannel* signals = nullptr);

}  // namespace kvdemo
