#pragma once
#include "console/console.hpp"

namespace kvdemo {

// Asks for the printer to be made ready, waits for a key and prints the form.
void print_order_form(Console& console);

}  // namespace kvdemo
