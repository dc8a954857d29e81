#pragma once
// What became of one line printed through a real printer port: the run-time
// error and its cause, or nothing.

#include <ostream>
#include <string>
#include <string_view>

#include "console/printer.hpp"
#include "errors/run_time_error.hpp"

namespace kvdemo::testing {

struct PrinterFailure {
  int number = 0;  // 0: the line was printed and the channel closed
  std::string cause;
  friend bool operator==(const PrinterFailure&, const PrinterFailure&) = default;
  friend std::ostream& operator<<(std::ostream& out, const PrinterFailure& f) {
    return out << f.number << " \"" << f.cause << "\"";
  }
};

// Prints the bytes as one line on the port, then closes the channel.
inline PrinterFailure print_one_line(PrinterPort& port, std::string_view bytes = "FORM") {
  try {
    Printer printer(port);
    printer.print_line(bytes);
    printer.close();
  } catch (const RunTimeError& error) {
    return {error.number(), error.cause()};
  }
  return {};
}

}  // namespace kvdemo::testing
