#include "console/printer.hpp"

#include <string>

#include "console/run_time_error.hpp"

namespace kvdemo {

void Printer::send(std::string_view bytes, SourceLocation where) {
  if (bytes.empty()) return;
  if (!open_) {
    port_->open(where);
    open_ = true;
  }
  port_->write(bytes, where);
}

void Printer::print_line(std::string_view text, SourceLocation where) {
  std::string bytes;
  // The fit rule: a line longer than the columns left starts on a new line.
  if (column_ != 0 && static_cast<int>(text.size()) > Width - column_) {
    bytes += "\r\n";
    column_ = 0;
  }
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    bytes.push_back(c);
    if (code >= 32) {
      ++column_;
      if (column_ >= Width) {
        bytes += "\r\n";
        column_ = 0;
      }
    } else if (code == 13) {
      column_ = 0;
    } else if (code == 8 && column_ > 0) {
      --column_;
    }
  }
  bytes += "\r\n";
  column_ = 0;
  send(bytes, where);
}

void Printer::close() {
  if (open_) {
    open_ = false;
    port_->close();
  }
}

}  // namespace kvdemo
