#include "console/printer.hpp"

#include <string>

#include "errors/run_time_error.hpp"

namespace kvdemo {

void Printer::send(std::string_view bytes, SourceLocation where) {
  if (bytes.empty()) return;
  if (!open_) {
    port_->open(where);
    open_ = true;
  }
  port_->write(bytes, where);
}

namespace {

// The bytes for a text written from `column` on, which it moves on: the
// fit rule first (a text longer than the columns left starts on a new
// line), then every byte unchanged, with a line end wherever a printable
// byte brings the column to the width.
std::string printed_bytes(std::string_view text, int& column) {
  std::string bytes;
  if (column != 0 && static_cast<int>(text.size()) > Printer::Width - column) {
    bytes += "\r\n";
    column = 0;
  }
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    bytes.push_back(c);
    if (code >= 32) {
      ++column;
      if (column >= Printer::Width) {
        bytes += "\r\n";
        column = 0;
      }
    } else if (code == 13) {
      column = 0;
    } else if (code == 8 && column > 0) {
      --column;
    }
  }
  return bytes;
}

}  // namespace

void Printer::print_line(std::string_view text, SourceLocation where) {
  std::string bytes = printed_bytes(text, column_);
  bytes += "\r\n";
  column_ = 0;
  send(bytes, where);
}

void Printer::print(std::string_view text, SourceLocation where) { send(printed_bytes(text, column_), where); }

int Printer::lines_taken(std::string_view text) {
  int column = 0;
  const std::string bytes = printed_bytes(text, column);
  int lines = 1;
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) ++lines;
  return lines;
}

void Printer::close() {
  if (open_) {
    open_ = false;
    port_->close();
  }
}

}  // namespace kvdemo
