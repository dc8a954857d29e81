#pragma once
// The console services that every screen relies on: the text screen, the
// keyboard with LastKey, the printer and numeric file input.

#include <string>

#include "console/input_file.hpp"
#include "console/keyboard.hpp"
#include "console/printer.hpp"
#include "console/text_screen.hpp"

namespace kvdemo {

struct Console {
  Console(Keyboard& keys, PrinterPort& printer_port, FileSystem& file_system, bool output_is_terminal = true)
      : keyboard(keys), printer(printer_port), files(file_system), output_is_screen(output_is_terminal) {}

  TextScreen screen;
  Keyboard& keyboard;
  Printer printer;
  FileSystem& files;
  // The key most recently taken by wait_for_key (or a table's page break).
  std::string LastKey;
  // False when the output is redirected; the fatal error stop then does not wait.
  bool output_is_screen;
};

// Waits for a key and leaves it in LastKey. The wait sleeps in the operating
// system until the key arrives; keys typed ahead are taken one per call.
void wait_for_key(Console& console);
// The waiting key, or the empty string; never waits.
std::string poll_keyboard(Console& console);
// Closes the printer channel. The screen keeps what the program drew.
void end_program(Console& console);

}  // namespace kvdemo
