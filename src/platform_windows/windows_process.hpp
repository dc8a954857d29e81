#pragma once
// The program's process on Windows: what it learns before it takes the
// console (the environment, where standard output goes, its own folder),
// plain text written to standard output and standard error, and the places
// where the settings file is looked for.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/input_file.hpp"

namespace kvdemo {

// Nothing to do on Windows (no descriptor of a file the program opens can
// take a standard handle's place); there for the entries' sake.
inline void ensure_standard_descriptors() {}

std::optional<std::string> environment_variable(const char* name);
// Standard output is a console (not a file or a pipe).
bool standard_output_is_console();
// Writes all of the text; false if standard output refused it, and then
// `why` (if given) says why in the system's words. Line ends are written as
// they are (LF).
bool write_to_standard_output(std::string_view text, std::string* why = nullptr);
// One line on standard error (a line end is added).
void report_to_standard_error(std::string_view line);

// The folder of the running program (UTF-8, without a trailing \).
std::string program_folder();
// Where a configuration file of a user's may stand in place of the one
// beside the program, in order: the current folder, %APPDATA%\<folder>,
// the program's own folder.
std::vector<FilePlace> configuration_file_places(std::string_view folder, std::string_view file_name);

}  // namespace kvdemo
