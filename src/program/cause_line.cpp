#include "program/cause_line.hpp"

namespace kvdemo {

std::string cause_line(std::string_view program, const RunTimeError& error, bool settings_file_named) {
  std::string line(program);
  line += ": ";
  if (error.cause().empty()) {
    line += error_message(error.number());
    line += " at address ";
    line += error.address();
    return line;
  }
  line += error.cause();
  if (error.number() == FileNotFound && !settings_file_named) line += "; try --settings FILE";
  return line;
}

}  // namespace kvdemo
