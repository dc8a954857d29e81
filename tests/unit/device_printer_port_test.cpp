#include "platform/device_printer_port.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "console/printer.hpp"
#include "console/run_time_error.hpp"
#include "system_fixtures.hpp"

namespace kvdemo {
namespace {

class DevicePrinterPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "kvdemo-printer-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    for (const char* name : {"/lp", "/fifo"}) ::unlink((dir_ + name).c_str());
    ::rmdir(dir_.c_str());
  }
  std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  int error_of(DevicePrinterPort& port, std::string_view bytes) {
    try {
      Printer printer(port);
      printer.print_line(bytes);
    } catch (const RunTimeError& error) {
      return error.number();
    }
    return 0;
  }
  // The message of the report for printing a line on the device at `path`,
  // "printed" if it prints.
  std::string report_for(const std::string& path) {
    DevicePrinterPort port(path, signals_, std::chrono::milliseconds(200));
    const int number = error_of(port, "ORDER FORM");
    return number == 0 ? "printed" : std::string(error_message(number));
  }
  std::string dir_;
  SignalChannel signals_;  // as in the program: SIGPIPE ignored, waits answer signals
};

TEST_F(DevicePrinterPortTest, SendsEveryByteOfThePrinterStreamToTheDevice) {
  const std::string path = dir_ + "/lp";
  { std::ofstream(path) << "an older, longer page that must not show through"; }
  DevicePrinterPort port(path, signals_);
  Printer printer(port);
  printer.print_line("ORDER FORM");
  printer.print_line(std::string(1, '\f'));
  printer.close();
  EXPECT_EQ(read(path), "ORDER FORM\r\n\f\r\n");
}

TEST_F(DevicePrinterPortTest, APipeNobodyReadsIsUnavailableAtOnce) {
  const std::string path = dir_ + "/fifo";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  DevicePrinterPort port(path, signals_);
  EXPECT_EQ(error_of(port, "x"), DeviceUnavailable);
}

TEST_F(DevicePrinterPortTest, ADeviceThatTakesNothingTimesOutInsteadOfHanging) {
  // A pipe with a reader that never reads: once its buffer is full, no byte
  // goes through, as with a printer that is not ready.
  const std::string path = dir_ + "/fifo";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  DevicePrinterPort port(path, signals_, std::chrono::milliseconds(200));
  port.open(SourceLocation::current());
  const std::string page(1 << 20, 'x');
  int number = 0;
  try {
    port.write(page, SourceLocation::current());
  } catch (const RunTimeError& error) {
    number = error.number();
  }
  port.close();
  ::close(reader);
  EXPECT_EQ(number, DeviceTimeout);
}

// A device that is not there is never made up as a file (the whole
// program's table of causes is in fatal_error_test.cpp).
TEST_F(DevicePrinterPortTest, AMissingDeviceIsUnavailableAndNotMadeUp) {
  EXPECT_EQ(report_for(dir_ + "/lp"), "Device unavailable");
  EXPECT_EQ(report_for(dir_ + "/none/lp"), "Device unavailable");
  EXPECT_NE(::access((dir_ + "/lp").c_str(), F_OK), 0) << "a missing device was made up as a file";
}

TEST_F(DevicePrinterPortTest, ADeviceThatGoesAwayIsADeviceFault) {
  // A pipe whose reader ends after the device was opened: the write fails
  // (SIGPIPE is ignored) and that is a fault of the device, not a kill.
  const std::string path = dir_ + "/fifo";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  DevicePrinterPort port(path, signals_);
  Printer printer(port);
  printer.print_line("first line");
  ::close(reader);
  int number = 0;
  try {
    printer.print_line("second line");
  } catch (const RunTimeError& error) {
    number = error.number();
  }
  EXPECT_EQ(error_message(number), "Device fault");
}

TEST_F(DevicePrinterPortTest, ADeviceThisUserMayNotWriteIsAnIOError) {
  const std::string path = dir_ + "/lp";
  { std::ofstream(path) << ""; }
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  if (::geteuid() != 0) {
    EXPECT_EQ(report_for(path), "Device I/O error");
    return;
  }
  // The superuser writes any file: the print is tried as another user, in
  // a child process.
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  const int number = testing::as_another_user([&] {
    DevicePrinterPort port(path, signals_);
    return error_of(port, "x");
  });
  ASSERT_GE(number, 0) << "could not print as another user";
  EXPECT_EQ(error_message(number), "Device I/O error");
}

}  // namespace
}  // namespace kvdemo
