// The programs in a Windows console: the console check, the console wired
// to the console window, the printer and the file system, the settings file
// looked for in its places, the cause line after a fatal error stop.
#include <memory>
#include <string>

#include "driver/exit_status.hpp"
#include "driver/platform_entry.hpp"
#include "platform_windows/control_events.hpp"
#include "platform_windows/windows_console.hpp"
#include "platform_windows/windows_file_system.hpp"
#include "platform_windows/windows_printer_ports.hpp"
#include "program/cause_line.hpp"
#include "settings/colour_settings.hpp"

namespace kvdemo {

std::string default_printer_text(std::string_view configured) {
  if (!configured.empty()) return std::string(configured);
  return "the default printer of the Windows spooler";
}

int run_on_platform(const ProgramIdentity& program, const CommandLine& command_line,
                    void (*sequence)(Console&, ProgramState&), const std::string& configured_printer) {
  const std::string name(program.name);
  if (!standard_output_is_console()) {
    report_to_standard_error(name + ": standard output is not a console; a console of at least 80 x 25 is needed");
    return ExitRefused;
  }

  ControlChannel control;
  // The console shows the PC's 16 colours whatever --colours asks.
  WindowsConsole screen(control);
  const std::unique_ptr<PrinterPort> printer_port =
      make_printer_port(command_line.printer.value_or(configured_printer), control);
  WindowsFileSystem file_system(control);
  Console console(screen, screen, *printer_port, file_system, screen.output_is_console());
  ProgramState state;
  state.colour_settings.search = settings_search(command_line);
  const auto tell_cause = [&] {
    if (state.stopped_by) {
      report_to_standard_error(cause_line(program.name, *state.stopped_by));
    }
  };
  try {
    sequence(console, state);
  } catch (const ConsoleInputEnded& ended) {
    console.printer.close();
    screen.finish();
    tell_cause();
    report_to_standard_error(name + ": " + ended.what());
    return ExitAfterError;
  }
  screen.finish();
  tell_cause();
  return state.stopped_by ? ExitAfterError : ExitNormal;
}

}  // namespace kvdemo
