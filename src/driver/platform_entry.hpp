#pragma once
// What the entries need of the platform the build is for: the POSIX
// terminal (posix_entry.cpp) or the Windows console (windows_entry.cpp),
// chosen by the build, and the process's standard streams of that platform
// (ensure_standard_descriptors, write_to_standard_output,
// report_to_standard_error).

#include <string>
#include <string_view>

#include "command_line/command_line.hpp"
#include "program/program.hpp"
#include "settings/settings_file.hpp"
#ifdef _WIN32
#include "platform_windows/windows_process.hpp"
#else
#include "platform/configuration_places.hpp"
#include "platform/process.hpp"
#endif

namespace kvdemo {

// The printer used without --printer, in the words of --help: the one the
// build names (`configured`, with --printer's meaning), else the platform's
// default printer.
std::string default_printer_text(std::string_view configured);

// Where the settings file is looked for: the one file --settings names,
// else the platform's places for it (configuration_file_places).
SettingsFileSearch settings_search(const CommandLine& command_line);

// Runs `sequence` on the platform's terminal or console with the settings
// file and the printer the command line names (the printer `configured`
// without --printer), once the command line has been answered. Returns the
// exit status.
int run_on_platform(const ProgramIdentity& program, const CommandLine& command_line,
                    void (*sequence)(Console&, ProgramState&), const std::string& configured_printer);

}  // namespace kvdemo
