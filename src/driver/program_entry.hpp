#pragma once
// The entry that the KELVARIN programs share on the terminal: the answers
// to --help and --version and to a wrong command line, the terminal check,
// the console wired to the terminal, the printer and the file system, the
// program's sequence, the cause line after a fatal error stop, and the exit
// status (driver/exit_status.hpp).

#include <string_view>

#include "command_line/command_line.hpp"
#include "program/program.hpp"

namespace kvdemo {

// The program as this build makes it: its name, what it is of the product
// (for --version), the build's version, the summary, the printer used
// without --printer, and the usage lines of any commands of its own.
ProgramIdentity built_program(std::string_view name, std::string_view product, std::string_view summary,
                              std::string_view commands = {});

// Writes a program's text (a help, a version, a schedule) to standard output;
// where it cannot be written (a full device, a closed standard output), one
// line on standard error, "<who>: standard output: <why>". Returns the exit
// status: ExitNormal, or ExitAfterError.
int answer_on_standard_output(std::string_view who, std::string_view text);

// Answers the command line, or runs `sequence` on the terminal with the
// settings file and the printer it names. Returns the exit status.
int run_on_terminal(const ProgramIdentity& program, const CommandLine& command_line,
                    void (*sequence)(Console&, ProgramState&));

}  // namespace kvdemo
