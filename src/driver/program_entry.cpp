/*
 * Connects a program's parsed command line to its exit status. run_on_terminal answers refusals,
 * help and version itself and hands only a real run to run_on_platform. The identity from
 * built_program supplies the name and texts for those answers, and the sequence passed in is what
 * the platform code runs.
 */
#include "driver/program_entry.hpp"

#include <string>

#include "driver/exit_status.hpp"
#include "driver/platform_entry.hpp"

// Set by the build: the project's version, and the printer used when no
// --printer names one, with the meaning --printer gives it (empty: the
// default printer).
#ifndef KVDEMO_VERSION
#define KVDEMO_VERSION "unknown"
#endif
#ifndef KVDEMO_DEFAULT_PRINTER
#define KVDEMO_DEFAULT_PRINTER ""
#endif

namespace kvdemo {

namespace {

constexpr const char* DefaultPrinter = KVDEMO_DEFAULT_PRINTER;

const std::string& default_printer() {
  // Built once, on the first call, and kept for the rest of the run, so the returned reference
  // stays valid.
  static const std::string text = default_printer_text(DefaultPrinter);
  return text;
}

}  // namespace

ProgramIdentity built_program(std::string_view name, std::string_view product, std::string_view summary,
                              std::string_view commands) {
  // The values stand in ProgramIdentity's order, where product comes last, not in the order of the
  // parameters.
  return {name, KVDEMO_VERSION, summary, default_printer(), commands, product};
}

SettingsFileSearch settings_search(const CommandLine& command_line) {
  // A file named on the command line replaces the search: the usual places are then not looked at.
  if (command_line.settings_file) return settings_file_named(*command_line.settings_file);
  return settings_file_in(configuration_file_places(SettingsFolderName, ColourSettingsFileName));
}

int answer_on_standard_output(std::string_view who, std::string_view text) {
  if (std::string why; !write_to_standard_output(text, &why)) {
    report_to_standard_error(std::string(who) + ": standard output: " + why);
    return ExitAfterError;
  }
  return ExitNormal;
}

int run_on_terminal(const ProgramIdentity& program, const CommandLine& command_line,
                    void (*sequence)(Console&, ProgramState&)) {
  switch (command_line.action) {
    case CommandLine::Action::Refuse:
      report_to_standard_error(refusal_line(program, command_line));
      return ExitRefused;
    case CommandLine::Action::ShowHelp:
      return answer_on_standard_output(program.name, usage_text(program));
    case CommandLine::Action::ShowVersion:
      return answer_on_standard_output(program.name, version_text(program));
    case CommandLine::Action::Run:
      break;
  }
  // Passes the configured value itself, not default_printer(), whose text is made for people to
  // read and may be a description instead of a printer's name.
  return run_on_platform(program, command_line, sequence, DefaultPrinter);
}

}  // namespace kvdemo
