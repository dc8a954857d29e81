#pragma once
// Which printer a program prints on: the demonstration's order form and
// the loan program's print-out alike.

#include <memory>
#include <string>

#include "console/printer.hpp"
#include "platform/signal_channel.hpp"

namespace kvdemo {

// Where the program prints when nothing names a printer: the print
// spooler's default destination, or the first parallel port where the
// program is built without the spooler.
bool built_with_print_spooler();
inline constexpr const char* FirstParallelPort = "/dev/lp0";

// The printer named by `destination`, as --printer names it: a value with a
// "/" in it is a device or a file (created if it is not there, except in
// /dev); any other value names a queue of the print spooler; an empty one
// means the default printer. Without the spooler (`with_spooler` false, as
// in a program built without it) the default printer is `parallel_port`
// (/dev/lp0) and a queue's name is a printer that is not there.
// Its waits answer the signals of `signals`. The spooler's library is loaded
// from `spooler_library` (empty: its usual file, libcups.so.2) when a queue
// is first printed to.
std::unique_ptr<PrinterPort> make_printer_port(const std::string& destination, SignalChannel& signals,
                                               bool with_spooler = built_with_print_spooler(),
                                               const std::string& spooler_library = {},
                                               const std::string& parallel_port = FirstParallelPort);

}  // namespace kvdemo
