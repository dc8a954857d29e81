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
    ::unlink((dir_ + "/lp").c_str());
    ::unlink((dir_ + "/fifo").c_str());
    ::rmdir((dir_ + "/sub").c_str());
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
  std::string dir_;
};

TEST_F(DevicePrinterPortTest, SendsEveryByteOfThePrinterStreamToTheDevice) {
  const std::string path = dir_ + "/lp";
  { std::ofstream(path) << "an older, longer page that must not show through"; }
  DevicePrinterPort port(path);
  Printer printer(port);
  printer.print_line("ORDER FORM");
  printer.print_line(std::string(1, '\f'));
  printer.close();
  EXPECT_EQ(read(path), "ORDER FORM\r\n\f\r\n");
}

TEST_F(DevicePrinterPortTest, APipeNobodyReadsIsUnavailableAtOnce) {
  const std::string path = dir_ + "/fifo";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  DevicePrinterPort port(path);
  EXPECT_EQ(error_of(port, "x"), DeviceUnavailable);
}

TEST_F(DevicePrinterPortTest, ADeviceThatTakesNothingTimesOutInsteadOfHanging) {
  // A pipe with a reader that never reads: once its buffer is full, no byte
  // goes through, as with a printer that is not ready.
  const std::string path = dir_ + "/fifo";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  DevicePrinterPort port(path, std::chrono::milliseconds(200));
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

TEST_F(DevicePrinterPortTest, MapsOpenAndWriteFailuresToPrinterErrors) {
  DevicePrinterPort missing(dir_ + "/lp");  // no such device, and none is made up
  EXPECT_EQ(error_of(missing, "x"), DeviceUnavailable);
  EXPECT_NE(::access((dir_ + "/lp").c_str(), F_OK), 0);

  ASSERT_EQ(::mkdir((dir_ + "/sub").c_str(), 0700), 0);
  DevicePrinterPort directory(dir_ + "/sub");
  EXPECT_EQ(error_of(directory, "x"), DeviceIOError);

  if (::access("/dev/full", W_OK) == 0) {
    DevicePrinterPort full("/dev/full");  // a device with no room: the paper has run out
    EXPECT_EQ(error_of(full, "x"), OutOfPaper);
  }
}

}  // namespace
}  // namespace kvdemo
