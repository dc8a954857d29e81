#pragma once
// The printer: a raw byte sink with a column count and a width of 80.

#include "errors/source_location.hpp"
#include <string_view>

namespace kvdemo {

// Where the printer's bytes go: a device, a file or a print spooler's queue.
// A port reports a fault by raising the matching run-time error, with a
// cause that names the printer: "Device unavailable" (no such printer),
// "Device timeout" (not ready), "Out of paper", "Device fault", else
// "Device I/O error".
class PrinterPort {
 public:
  // What a port that names its jobs calls the order form.
  static constexpr std::string_view OrderFormTitle = "KELVARIN order form";

  virtual ~PrinterPort() = default;
  virtual void open(SourceLocation where) = 0;
  virtual void write(std::string_view bytes, SourceLocation where) = 0;
  // Ends the printout: a device is let go, a spooler's job is submitted. A
  // failure raises its run-time error like open and write. After open or
  // write has raised one, close only lets go: that fault is already told.
  virtual void close() = 0;
  // What the next printout is, where a port names its jobs (a spooler's
  // queue lists them by title): it holds until that printout is closed.
  virtual void title_next_printout(std::string_view) {}
};

class Printer {
 public:
  static constexpr int Width = 80;
  // The byte that ends a page: the printer feeds the paper to the next one.
  static constexpr char FormFeed = 12;

  explicit Printer(PrinterPort& port) : port_(&port) {}

  // The text, then carriage return and line feed. Opens the port with the
  // first byte.
  void print_line(std::string_view text, SourceLocation where = SourceLocation::current());
  // Names the next printout for ports that name their jobs; the order
  // form's name holds otherwise.
  void title_next_printout(std::string_view title) { port_->title_next_printout(title); }
  // The text without a line end (a form feed that ends a page).
  void print(std::string_view text, SourceLocation where = SourceLocation::current());
  // The lines of paper that print_line(text) takes from the start of a
  // line: one, and one more each time the printer ends a line by itself at
  // its last column.
  static int lines_taken(std::string_view text);
  // Closes the channel. It counts as closed even when the port's close
  // raises an error, so that the fatal error stop does not close it again.
  void close();
  int column() const { return column_; }

 private:
  void send(std::string_view bytes, SourceLocation where);

  PrinterPort* port_;
  bool open_ = false;
  int column_ = 0;
};

}  // namespace kvdemo
