#pragma once
#include "console/console.hpp"

namespace kvdemo {

// Asks for the printer to be made ready, waits for a key and prints the form.
void print_order_form(Console& console);

// The printer prompt before a printout: "When printer is ready, press any
// key." alone on a cleared screen, a key wait (any key goes on, ESC too),
// and the colours in force while printing.
void ask_for_printer(Console& console);

}  // namespace kvdemo
