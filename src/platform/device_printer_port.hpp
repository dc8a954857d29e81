#pragma once
// A printer device, or a file standing in for one, written as a raw byte
// stream: the first parallel port (/dev/lp0) where the program has no print
// spooler, or a path named with --printer.

#include <chrono>
#include "errors/source_location.hpp"
#include <string>
#include <string_view>

#include "console/printer.hpp"
#include "platform/signal_channel.hpp"

namespace kvdemo {

class DevicePrinterPort : public PrinterPort {
 public:
  // How long a device may take no byte at all before it counts as not
  // ready ("Device timeout").
  static constexpr std::chrono::milliseconds ReadyTimeout{10'000};

  DevicePrinterPort(std::string path, SignalChannel& signals, std::chrono::milliseconds ready_timeout = ReadyTimeout)
      : path_(std::move(path)), signals_(signals), ready_timeout_(ready_timeout) {}
  ~DevicePrinterPort() override;
  DevicePrinterPort(const DevicePrinterPort&) = delete;
  DevicePrinterPort& operator=(const DevicePrinterPort&) = delete;

  // Opens the device for writing. A file that is not there is created
  // (outside /dev: a missing device there is "Device unavailable"); a
  // regular file starts empty at the port's first open, as a fresh sheet
  // would, and a later open (the next printout of the run) goes on after
  // what it holds. The open never waits: a pipe that nobody reads is a
  // device that is not there.
  void open(SourceLocation where) override;
  // Writes every byte, however many calls the device needs. A device that
  // takes nothing for the ready timeout is "Device timeout", never a hang;
  // a signal is answered at once while it waits. A device that went away
  // (a pipe whose reader ended) is "Device fault".
  void write(std::string_view bytes, SourceLocation where) override;
  // A failure to close, after every write went well, is an error too.
  void close() override;

 private:
  [[noreturn]] void fail(int number, const std::string& what, SourceLocation where);
  [[noreturn]] void fail_with_errno(int error_number, SourceLocation where);

  std::string path_;
  SignalChannel& signals_;
  std::chrono::milliseconds ready_timeout_;
  bool may_create_ = false;
  bool failed_ = false;
  bool opened_before_ = false;
  int fd_ = -1;
};

}  // namespace kvdemo
