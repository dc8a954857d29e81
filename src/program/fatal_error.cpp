#include "program/fatal_error.hpp"

#include <string>

namespace kvdemo {

std::string fatal_error_report(const RunTimeError& error, std::string_view module_name) {
  constexpr std::size_t ModuleNameWidth = 8;
  std::string line(error_message(error.number()));
  line += " in ";
  line += "module ";
  line += module_name;
  if (module_name.size() < ModuleNameWidth) line += std::string(ModuleNameWidth - module_name.size(), ' ');
  line += " at address ";
  line += error.address();
  return line;
}

void fatal_error_stop(Console& console, const RunTimeError& error) {
  TextScreen& screen = console.screen;
  // The report is the system's plain console output: no colours are set and
  // nothing is cleared, so it takes the colours already on the screen where
  // it lands, and at the bottom it scrolls the whole screen.
  screen.line_end_whole_screen();
  screen.write_keeping_colours(fatal_error_report(error, console.module_name));
  screen.line_end_whole_screen();
  console.printer.close();
  if (console.output_is_terminal) {
    screen.line_end_whole_screen();
    screen.write_keeping_colours("Hit any key to return to system");
    console.display.present(screen);
    console.keys.pause_and_discard();
    wait_for_key(console);
    screen.line_end_whole_screen();
  }
}

}  // namespace kvdemo
