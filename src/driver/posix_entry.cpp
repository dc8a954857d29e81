// The programs on a POSIX terminal: the terminal check, the console wired
// to the terminal, the printer and the file system, the cause line after a
// fatal error stop.
#include <memory>
#include <optional>
#include <string>

#include "driver/exit_status.hpp"
#include "driver/platform_entry.hpp"
#include "platform/posix_file_system.hpp"
#include "platform/printer_choice.hpp"
#include "platform/terminal.hpp"
#include "platform/terminal_check.hpp"
#include "program/cause_line.hpp"

// The file the print spooler's library is loaded from (empty: libcups.so.2).
#ifndef KVDEMO_CUPS_LIBRARY
#define KVDEMO_CUPS_LIBRARY ""
#endif

namespace kvdemo {

std::string default_printer_text(std::string_view configured) {
  if (!configured.empty()) return std::string(configured);
  if (built_with_print_spooler()) return "the print spooler's default destination";
  return FirstParallelPort;
}

int run_on_platform(const ProgramIdentity& program, const CommandLine& command_line,
                    void (*sequence)(Console&, ProgramState&), const std::string& configured_printer) {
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
      make_printer_port(command_line.printer.value_or(configured_printer), signals, built_with_print_spooler(),
                        KVDEMO_CUPS_LIBRARY);
  PosixFileSystem file_system(signals);
  Console console(terminal, terminal, *printer_port, file_system, terminal.output_is_terminal());
  ProgramState state;
  state.colour_settings.search = settings_search(command_line);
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
