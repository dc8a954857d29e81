#pragma once
// The printer device: the first parallel port, written as a raw byte stream.

#include <chrono>
#include "console/source_location.hpp"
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
  ~DevicePrinterPort() override { close(); }
  DevicePrinterPort(const DevicePrinterPort&) = delete;
  DevicePrinterPort& operator=(const DevicePrinterPort&) = delete;

  // Opens the device for writing; a missing device is "Device unavailable".
  // A regular file in its place (for trying the program out) starts empty,
  // as a fresh sheet would. The open never waits: a pipe that nobody reads
  // is a device that is not there.
  void open(SourceLocation where) override;
  // Writes every byte, however many calls the device needs. A device that
  // takes nothing for the ready timeout is "Device timeout", never a hang;
  // a signal is answered at once while it waits. A device that went away
  // (a pipe whose reader ended) is "Device fault".
  void write(std::string_view bytes, SourceLocation where) override;
  void close() override;

 private:
  std::string path_;
  SignalChannel& signals_;
  std::chrono::milliseconds ready_timeout_;
  int fd_ = -1;
};

}  // namespace kvdemo
