#pragma once
// The console services that every screen relies on: the text screen shown on
// a display, keys with LastKey, the printer and numeric file input.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
  // Told the whole text of a table, every page of it, while the table is on
  // the screen: its lines as it comes on, no lines as it leaves. For a
  // display that offers the table as text (the page's "Save as text");
  // unset on a terminal, where no table text is made.
  std::function<void(const std::vector<std::string>&)> table_text;
};

// Offers a table's lines through Console::table_text for as long as it
// lives, however the table is left (its closing key, a run-time error).
// The lines are made only when something takes them; a table whose lines
// raise a run-time error ("Overflow") offers none, and the screen table
// raises it as always.
class ShownTableText {
 public:
  ShownTableText(Console& console, const std::function<std::vector<std::string>()>& lines);
  ~ShownTableText();
  ShownTableText(const ShownTableText&) = delete;
  ShownTableText& operator=(const ShownTableText&) = delete;

 private:
  Console& console_;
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
