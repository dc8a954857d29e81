#include "console/console.hpp"

#include "console/keys.hpp"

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

}  // namespace kvdemo
