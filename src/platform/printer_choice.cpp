/*
 * Turns a printer's name into the port that prints on it, testing for a path first, then the
 * spooler, then the default device. A queue that can't be reached still gets a port, which fails
 * only when it is used.
 */
#include "platform/printer_choice.hpp"

#include <utility>

#include "errors/run_time_error.hpp"
#include "platform/device_printer_port.hpp"
#if KVDEMO_HAVE_CUPS
#include "platform/cups_printer_port.hpp"
#endif

namespace kvdemo {

namespace {

// A queue's name where there is no spooler: there is no such printer.
class NoSpoolerPort : public PrinterPort {
 public:
  explicit NoSpoolerPort(std::string queue) : queue_(std::move(queue)) {}
  void open(SourceLocation where) override {
    raise_run_time_error(DeviceUnavailable, where,
                         "printer: " + queue_ +
                             ": this build has no print spooler; name a device or a file (a path with a /)");
  }
  // Raises the same error as open, so a write can't pass silently even without an open before it.
  void write(std::string_view, SourceLocation where) override { open(where); }
  void close() override {}

 private:
  std::string queue_;
};

}  // namespace

// The macro must be defined as a number: #if would take an undefined one as 0, but this expression
// would not compile.
bool built_with_print_spooler() { return KVDEMO_HAVE_CUPS != 0; }

std::unique_ptr<PrinterPort> make_printer_port(const std::string& destination, SignalChannel& signals,
                                               [[maybe_unused]] bool with_spooler,
                                               [[maybe_unused]] const std::string& spooler_library,
                                               const std::string& parallel_port) {
  // Tested before the spooler, so "/dev/lp1" or "./out.txt" is a device or file in either build,
  // while "out.txt" goes on as a queue's name.
  if (destination.find('/') != std::string::npos) return std::make_unique<DevicePrinterPort>(destination, signals);
#if KVDEMO_HAVE_CUPS
  if (with_spooler) {
    return std::make_unique<CupsPrinterPort>(destination, signals, CupsPrinterPort::AnswerTimeout,
                                             spooler_library.empty() ? CupsLibraryFile : spooler_library);
  }
#endif
  // Reached only without the spooler; with it, an empty name has already gone to the CUPS port.
  if (destination.empty()) return std::make_unique<DevicePrinterPort>(parallel_port, signals);
  return std::make_unique<NoSpoolerPort>(destination);
}

}  // namespace kvdemo
