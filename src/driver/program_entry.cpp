#include "driver/program_entry.hpp"

#include <memory>
#include <optional>
#include <string>

#include "driver/exit_status.hpp"
#include "platform/configuration_places.hpp"
#include "platform/posix_file_system.hpp"
#include "platform/printer_choice.hpp"
#include "platform/process.hpp"
#include "platform/terminal.hpp"
#include "platform/terminal_check.hpp"
#include "program/cause_line.hpp"

// Set by the build: the project's version, and the printer used when no
// --printer names one, with the meaning --printer gives it (empty: the
// default printer).
#ifndef KVDEMO_VERSION
#define KVDEMO_VERSION "unknown"
#endif
#ifndef KVDEMO_DEFAULT_PRINTER
#define KVDEMO_DEFAULT_PRINTER ""
#endif
// The file the print spooler's library is loaded from (empty: libcups.so.2).
#ifndef KVDEMO_CUPS_LIBRARY
#define KVDEMO_CUPS_LIBRARY ""
#endif

namespace kvdemo {

namespace {

constexpr const char* DefaultPrinter = KVDEMO_DEFAULT_PRINTER;

const std::string& default_printer_text() {
  static const std::string text = [] {
    if (*DefaultPrinter != '\0') return std::string(DefaultPrinter);
    if (built_with_print_spooler()) return std::string("the print spooler's default destination");
    return std::string(FirstParallelPort);
  }();
  return text;
}

}  // namespace

ProgramIdentity built_program(std::string_view name, std::string_view summary, std::string_view commands) {
  return {name, KVDEMO_VERSION, summary, default_printer_text(), commands};
}

int run_on_terminal(const ProgramIdentity& program, const CommandLine& command_line,
                    void (*sequence)(Console&, ProgramState&)) {
  switch (command_line.action) {
    case CommandLine::Action::Refuse:
      report_to_standard_error(refusal_line(program, command_line));
      return ExitRefused;
    case CommandLine::Action::ShowHelp:
      return write_to_standard_output(usage_text(program)) ? ExitNormal : ExitAfterError;
    case CommandLine::Action::ShowVersion:
      return write_to_standard_output(version_text(program)) ? ExitNormal : ExitAfterError;
    case CommandLine::Action::Run:
      break;
  }
  const std::string name(program.name);
  if (const auto problem = terminal_problem(environment_variable("TERM"), standard_output_is_terminal())) {
    report_to_standard_error(name + ": " + *problem);
    return ExitRefused;
  }

  // The colours: --colours, else KVDEMO_COLOURS, else asked of the terminal.
  std::optional<ColourChoice> colours = command_line.colours;
  if (!colours) {
    const auto asked = environment_variable(ColoursVariable);
    colours = parse_colour_choice(asked.value_or("auto"));
    if (!colours) {
      report_to_standard_error(name + ": " + ColoursVariable + " is " + quoted(*asked) + "; it takes " +
                               std::string(ColourChoiceNames));
      return ExitRefused;
    }
  }

  SignalChannel signals;
  Terminal terminal(signals, *colours);
  const std::unique_ptr<PrinterPort> printer_port =
      make_printer_port(command_line.printer.value_or(DefaultPrinter), signals, built_with_print_spooler(),
                        KVDEMO_CUPS_LIBRARY);
  PosixFileSystem file_system(signals);
  Console console(terminal, terminal, *printer_port, file_system, terminal.output_is_terminal());
  ProgramState state;
  state.colour_settings.search =
      command_line.settings_file ? settings_file_named(*command_line.settings_file)
                                 : settings_file_in(configuration_file_places(SettingsFolderName, ColourSettingsFileName));
  // The report of a fatal error stays on the screen; once the terminal is
  // back, one line says what failed (a standard error that takes nothing is
  // waited for as the terminal is: a signal still ends the program).
  const auto tell_cause = [&] {
    if (state.stopped_by) {
      report_to_standard_error(cause_line(program.name, *state.stopped_by), &signals);
    }
  };
  try {
    sequence(console, state);
  } catch (const InputEnded& ended) {
    // Keys came from a pipe or a file and there are no more: nothing can go on.
    console.printer.close();
    terminal.finish();
    tell_cause();
    report_to_standard_error(name + ": " + ended.what(), &signals);
    return ExitAfterError;
  }
  terminal.finish();
  tell_cause();
  return state.stopped_by ? ExitAfterError : ExitNormal;
}

}  // namespace kvdemo
