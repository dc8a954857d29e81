#include "platform/device_printer_port.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <iterator>
#include <string>

#include "console/printer.hpp"
#include "errors/run_time_error.hpp"
#include "printer_failure.hpp"
#include "system_fixtures.hpp"

namespace kvdemo {
namespace {

using testing::print_one_line;
using Failure = testing::PrinterFailure;

class DevicePrinterPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "kvdemo-printer-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    for (const char* name : {"/lp", "/fifo", "/link", "/sub/lp"}) ::unlink((dir_ + name).c_str());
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

TEST_F(DevicePrinterPortTest, AFileTakesEachPrintoutOfARunAfterTheLast) {
  // The loan program prints a table, closes the channel, and may print
  // another: the file keeps both, one after the other.
  const std::string path = dir_ + "/lp";
  { std::ofstream(path) << "a page of an earlier run"; }
  DevicePrinterPort port(path, signals_);
  Printer printer(port);
  printer.print_line("FIRST");
  printer.close();
  printer.print_line("SECOND");
  printer.close();
  EXPECT_EQ(read(path), "FIRST\r\nSECOND\r\n");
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
  EXPECT_EQ(print_one_line(port, std::string(1 << 20, 'x')),
            (Failure{DeviceTimeout, "printer: " + path + ": took no byte for 0.2 s (not ready)"}));
  ::close(reader);
}

// Ctrl+Z in the middle of the wait, the program stopped a while: the wait
// goes on after the resume with the time it had left. The listener stands
// in for the terminal, whose answer to Ctrl+Z returns once the program is
// continued.
TEST_F(DevicePrinterPortTest, TimeStoppedDoesNotCountAgainstTheReadyTimeout) {
  struct Stopped : SignalListener {
    explicit Stopped(SignalChannel& channel) : signals(channel) {}
    void answer_signals() override {
      if (signals.take(SIGTSTP)) std::this_thread::sleep_for(std::chrono::milliseconds(600));
    }
    SignalChannel& signals;
  } stopped(signals_);
  signals_.listen(&stopped);
  const std::string path = dir_ + "/fifo";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  DevicePrinterPort port(path, signals_, std::chrono::milliseconds(400));
  std::thread ctrl_z([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::kill(::getpid(), SIGTSTP);
  });
  const auto started = std::chrono::steady_clock::now();
  const Failure failure = print_one_line(port, std::string(1 << 20, 'x'));
  const auto took = std::chrono::steady_clock::now() - started;
  ctrl_z.join();
  signals_.listen(nullptr);
  ::close(reader);
  EXPECT_EQ(failure.number, DeviceTimeout);
  // 100 ms of waiting, 600 ms stopped, then the 300 ms left.
  EXPECT_GE(took, std::chrono::milliseconds(950)) << "the time stopped counted against the wait";
}

TEST_F(DevicePrinterPortTest, AFileThatIsNotThereIsMadeButNothingInDev) {
  const std::string path = dir_ + "/lp";
  DevicePrinterPort file(path, signals_);
  EXPECT_EQ(print_one_line(file), Failure{});
  EXPECT_EQ(read(path), "FORM\r\n");

  // Only the system makes devices: a missing one is not made up as a file,
  // whoever runs the program.
  const std::string device = "/dev/kvdemo-test-no-such-printer";
  DevicePrinterPort missing(device, signals_);
  EXPECT_EQ(print_one_line(missing), (Failure{DeviceUnavailable, "printer: " + device + ": no such device"}));
  EXPECT_NE(::access(device.c_str(), F_OK), 0);
  // Nor through a link to a missing file: it is not followed.
  ASSERT_EQ(::symlink(device.c_str(), (dir_ + "/link").c_str()), 0);
  DevicePrinterPort link(dir_ + "/link", signals_);
  EXPECT_EQ(print_one_line(link).number, DeviceUnavailable);
  EXPECT_NE(::access(device.c_str(), F_OK), 0);
}

TEST_F(DevicePrinterPortTest, EachFaultNamesItsCause) {
  DevicePrinterPort no_directory(dir_ + "/sub/lp", signals_);
  EXPECT_EQ(print_one_line(no_directory),
            (Failure{DeviceUnavailable, "printer: " + dir_ + "/sub/lp: no such directory"}));

  ASSERT_EQ(::mkdir((dir_ + "/sub").c_str(), 0700), 0);
  DevicePrinterPort directory(dir_ + "/sub", signals_);
  EXPECT_EQ(print_one_line(directory), (Failure{DeviceIOError, "printer: " + dir_ + "/sub: Is a directory"}));

  if (::access("/dev/full", W_OK) == 0) {
    DevicePrinterPort full("/dev/full", signals_);  // a device with no room: the paper has run out
    EXPECT_EQ(print_one_line(full), (Failure{OutOfPaper, "printer: /dev/full: no room left (out of paper)"}));
  }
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
