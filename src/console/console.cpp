/*
 * Presents the screen at each key wait and at the program's end, and offers a table's lines to
 * table_text for the lifetime of a ShownTableText.
 */
#include "console/console.hpp"

#include "console/keys.hpp"
#include "errors/run_time_error.hpp"

namespace kvdemo {

void wait_for_key(Console& console) {
  console.display.present(console.screen);
  console.LastKey = console.keys.wait();
}

void continue_after_key(Console& console) {
  console.screen.write_line(ContinuePrompt);
  wait_for_key(console);
}

void end_program(Console& console) {
  console.printer.close();
  console.display.present(console.screen);
}

ShownTableText::ShownTableText(Console& console, const std::function<std::vector<std::string>()>& lines)
    : console_(console) {
  if (!console_.table_text) return;
  try {
    // lines() runs first, so its run-time error leaves table_text uncalled here; the destructor
    // still sends the empty list.
    console_.table_text(lines());
  } catch (const RunTimeError&) {
  }
}

ShownTableText::~ShownTableText() {
  if (console_.table_text) console_.table_text({});
}

}  // namespace kvdemo
