#pragma once
// The console services that every screen relies on: the text screen shown on
// a display, keys with LastKey, the printer and numeric file input.

#include <string>
#include <string_view>

#include "console/display.hpp"
#include "console/input_file.hpp"
#include "console/key_source.hpp"
#include "console/printer.hpp"
#include "console/text_screen.hpp"

namespace kvdemo {

struct Console {
  Console(Display& shown_on, KeySource& keys_from, PrinterPort& printer_port, FileSystem& file_system,
          bool on_terminal = true)
      : display(shown_on), keys(keys_from), printer(printer_port), files(file_system), output_is_terminal(on_terminal) {}

  TextScreen screen;
  Display& display;
  KeySource& keys;
  Printer printer;
  FileSystem& files;
  // The key most recently taken by wait_for_key (or a table's page break).
  std::string LastKey;
  // False when the output is redirected (not a terminal's screen); the
  // fatal error stop then does not wait.
  bool output_is_terminal;
  // The program's name in the fatal error report: "KVDEMO", or "KELVARIN"
  // for the loan program. At most eight characters.
  std::string_view module_name = "KVDEMO";
};

// Presents the screen, waits for a key and leaves it in LastKey. The wait
// sleeps in the operating system until the key arrives; keys typed ahead are
// taken one per call.
void wait_for_key(Console& console);
// The continue prompt as a line at the cursor, then wait_for_key.
void continue_after_key(Console& console);
// Closes the printer channel and presents the screen as the program leaves
// it; the screen keeps what the program drew.
void end_program(Console& console);

}  // namespace kvdemo
