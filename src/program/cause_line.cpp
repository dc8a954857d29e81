/*
 * Builds the line that reports a run-time error, falling back to its message and address when the
 * cause is empty.
 */
#include "program/cause_line.hpp"

namespace kvdemo {

std::string cause_line(std::string_view program, const RunTimeError& error) {
  std::string line(program);
  line += ": ";
  if (error.cause().empty()) {
    line += error_message(error.number());
    line += " at address ";
    line += error.address();
    return line;
  }
  line += error.cause();
  return line;
}

}  // namespace kvdemo
