#include "console/console.hpp"

namespace kvdemo {

void wait_for_key(Console& console) { console.LastKey = console.keyboard.wait(console.screen); }

std::string poll_keyboard(Console& console) { return console.keyboard.poll(console.screen); }

void end_program(Console& console) { console.printer.close(); }

}  // namespace kvdemo
