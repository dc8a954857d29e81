#pragma once
// The printers of Windows: a printer of the Windows spooler, sent the bytes
// unchanged as a RAW job, or a device (LPT1, \\.\LPT1, COM1, PRN) or a file
// written directly.

#include <memory>
#include <string>
#include <string_view>

#include "console/printer.hpp"
#include "errors/source_location.hpp"
#include "platform_windows/control_events.hpp"

namespace kvdemo {

// A printer of the spooler (its name, or the default printer for an empty
// one). open starts a job titled as the next printout is (the order form's
// title unless the program names another), write hands it the bytes, close
// ends the job, which the spooler then prints. No such printer, or no
// default, is "Device unavailable"; a paused printer "Device timeout"; a
// job the spooler refuses "Device I/O error".
class SpoolerPrinterPort : public PrinterPort {
 public:
  explicit SpoolerPrinterPort(std::string printer) : printer_(std::move(printer)) {}
  ~SpoolerPrinterPort() override;
  SpoolerPrinterPort(const SpoolerPrinterPort&) = delete;
  SpoolerPrinterPort& operator=(const SpoolerPrinterPort&) = delete;

  void open(SourceLocation where) override;
  void write(std::string_view bytes, SourceLocation where) override;
  void close() override;
  void title_next_printout(std::string_view title) override { title_ = std::string(title); }

 private:
  [[noreturn]] void fail(int number, const std::string& what, SourceLocation where);
  void let_go();

  std::string printer_;
  std::string shown_name_;  // the printer's name as the causes give it
  std::string title_ = std::string(OrderFormTitle);
  void* handle_ = nullptr;
  bool document_started_ = false;
  bool failed_ = false;
};

// A device or a file. A file that is not there is made; a file starts empty
// at the port's first open and a later printout of the run goes on after
// what it holds, as on a printer's paper. A device is never made: a missing
// one is "Device unavailable". Windows's errors are mapped as on POSIX
// (windows_errors.hpp).
class FilePrinterPort : public PrinterPort {
 public:
  FilePrinterPort(std::string path, ControlChannel& control) : path_(std::move(path)), control_(control) {}
  ~FilePrinterPort() override;
  FilePrinterPort(const FilePrinterPort&) = delete;
  FilePrinterPort& operator=(const FilePrinterPort&) = delete;

  void open(SourceLocation where) override;
  void write(std::string_view bytes, SourceLocation where) override;
  void close() override;

 private:
  [[noreturn]] void fail(unsigned long error, SourceLocation where);

  std::string path_;
  ControlChannel& control_;
  void* handle_ = nullptr;
  bool opened_before_ = false;
  bool failed_ = false;
};

// True for the names of Windows's devices that a printer can stand on:
// LPT1-LPT9, COM1-COM9 and PRN, also as \\.\LPT1 or with a colon.
bool is_device_name(std::string_view destination);

// The printer named by `destination`, as --printer names it: a device, or a
// path (a value with \, / or :) for a file; any other value names a printer
// of the spooler; an empty one means the default printer.
std::unique_ptr<PrinterPort> make_printer_port(const std::string& destination, ControlChannel& control);

}  // namespace kvdemo
