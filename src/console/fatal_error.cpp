/*
 * Words a run-time error as one line and carries out the stop: the report is written, the printer
 * closed, and only then may a key be awaited.
 */
#include "console/fatal_error.hpp"

#include <string>

namespace kvdemo {

std::string fatal_error_report(const RunTimeError& error) {
  std::string line(error_message(error.number()));
  line += " in ";
  line += "module ";
  line += "KVDEMO  ";
  line += " at address ";
  line += error.address();
  return line;
}

void fatal_error_stop(Console& console, const RunTimeError& error) {
  TextScreen& screen = console.screen;
  // The report is plain console output: no colours are set, nothing is cleared.
  screen.line_end();
  screen.write(fatal_error_report(error), true);
  console.printer.close();
  if (console.output_is_screen) {
    screen.line_end();
    screen.write("Hit any key to return to system", false);
    // Must come before the wait, or a key typed ahead would end it at once.
    console.keyboard.pause_and_discard(screen);
    console.keyboard.wait(screen);
    screen.line_end();
  }
}

}  // namespace kvdemo
