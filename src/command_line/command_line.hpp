#pragma once
// The command line of the KELVARIN programs: --settings FILE, --printer
// DEST, --colours WHICH, --help and --version. Plain code: the caller hands in the arguments.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/colour_choice.hpp"

namespace kvdemo {

// What the help and version texts say about a program.
struct ProgramIdentity {
  std::string_view name;     // "kvdemo"
  std::string_view version;  // "1.0.0"
  std::string_view summary;  // one sentence: what it is
  // Where it prints without --printer: "the print spooler's default destination".
  std::string_view default_printer;
  // Usage lines of commands of its own, each ended by a line feed, shown
  // after the usage of the options ("       kelvarin schedule ...").
  std::string_view commands = {};
  // What the program is of the product whose version the title screen
  // shows: "KELVARIN", "the demonstration of KELVARIN". --version names
  // that version beside the program's own.
  std::string_view product = {};
};

// What a command line asks for: a run, the help, the version, or nothing
// (it is refused).
enum class CommandAction { Run, ShowHelp, ShowVersion, Refuse };
// What --help and --version ask for, where either is given: the help wins
// over the version, and either over running.
CommandAction action_asked(bool help, bool version);

struct CommandLine {
  using Action = CommandAction;
  Action action = Action::Run;
  std::optional<std::string> settings_file;  // --settings FILE
  std::optional<std::string> printer;        // --printer DEST
  std::optional<ColourChoice> colours;       // --colours WHICH
  // For Refuse: what is wrong, naming the argument ("unknown option '--x'").
  std::string problem;
};

// An option as the KELVARIN programs take it: "--name VALUE" or
// "--name=VALUE". split_option parts an argument at its first "=".
struct OptionArgument {
  std::string_view name;                     // "--settings"
  std::optional<std::string_view> attached;  // the value after "=", where there is one
};
OptionArgument split_option(std::string_view argument);
// The option's value: the one attached to it with "=" (whatever it starts
// with, as GNU tools take it), else the next argument (`at` then stands on
// it). Nothing where there is none, where it is empty, or where the next
// argument starts with "--" (another option).
std::optional<std::string_view> option_value(const OptionArgument& option,
                                             std::span<const std::string_view> arguments, std::size_t& at);
// An argument as a refused command line names it: in single quotes.
std::string quoted(std::string_view text);
// Why an option given a second time is refused: "option --printer is given
// twice" (a second one would silently take the place of the first).
std::string given_twice(std::string_view name);
inline constexpr std::string_view HelpOption = "--help";
inline constexpr std::string_view VersionOption = "--version";

// The arguments after the program's name. "--settings FILE" and
// "--settings=FILE" alike; an option given twice is refused. An unknown
// option, an option without its value (a value may not be empty or start
// with "--") or any other argument refuses the command line; so does a
// value given to --help or --version. Otherwise --help wins over --version,
// and either over running.
CommandLine parse_command_line(std::span<const std::string_view> arguments);
CommandLine parse_command_line(int argc, const char* const* argv);

// The text of --help (for standard output) and of --version: the program's
// name and version, and the product's version ("kelvarin 1.1.0 (KELVARIN
// version 5.0)").
std::string usage_text(const ProgramIdentity& program);
std::string version_text(const ProgramIdentity& program);
// The one line on standard error for a refused command line, naming --help.
std::string refusal_line(const ProgramIdentity& program, const CommandLine& command_line);

}  // namespace kvdemo
