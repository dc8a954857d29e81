#include "console/console.hpp"

namespace kvdemo {

void wait_for_key(Console& console) {
  console.display.present(console.screen);
  console.LastKey = console.keys.wait();
}

void end_program(Console& console) {
  console.printer.close();
  console.display.present(console.screen);
}

}  // namespace kvdemo
