// The print spooler's port where no spooler answers, or one that never
// replies. Printing to a real spooler is shown end to end (tests/e2e).

#if KVDEMO_HAVE_CUPS

#include "platform/cups_printer_port.hpp"

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "console/printer.hpp"
#include "errors/run_time_error.hpp"
#include "platform/signal_channel.hpp"
#include "printer_failure.hpp"

namespace kvdemo {
namespace {

class CupsPrinterPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "kvdemo-spooler-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    socket_ = dir_ + "/cups.sock";
  }
  void TearDown() override {
    cupsSetServer(nullptr);
    if (listener_ >= 0) ::close(listener_);
    ::unlink(socket_.c_str());
    ::rmdir(dir_.c_str());
  }

  // A spooler that never says a word, as a frozen one: connections are
  // made (the system queues them) and requests go out, but nothing answers.
  void start_silent_spooler() {
    listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socket_.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener_, 8), 0);
  }

  std::string dir_;
  std::string socket_;
  int listener_ = -1;
  SignalChannel signals_;
};

TEST_F(CupsPrinterPortTest, NoSpoolerIsDeviceUnavailable) {
  cupsSetServer(socket_.c_str());
  for (const char* queue : {"", "office"}) {
    CupsPrinterPort port(queue, signals_);
    const testing::PrinterFailure failure = testing::print_one_line(port);
    EXPECT_EQ(failure.number, DeviceUnavailable) << queue;
    EXPECT_EQ(failure.cause, "printer: no print spooler answers at " + socket_) << queue;
  }
}

TEST_F(CupsPrinterPortTest, ASpoolerThatNeverAnswersTimesOutInsteadOfHanging) {
  start_silent_spooler();
  cupsSetServer(socket_.c_str());
  CupsPrinterPort port("", signals_, std::chrono::milliseconds(300));
  const auto started = std::chrono::steady_clock::now();
  const testing::PrinterFailure failure = testing::print_one_line(port);
  EXPECT_EQ(failure.number, DeviceTimeout);
  EXPECT_EQ(failure.cause, "printer: the print spooler at " + socket_ + " did not answer");
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

// libcups is loaded with the first print-out; where it cannot be, the
// printer is not there, and the cause names the library.
TEST_F(CupsPrinterPortTest, ALibraryThatCannotBeLoadedIsDeviceUnavailable) {
  const std::string missing = dir_ + "/libcups.so.2";
  CupsPrinterPort port("", signals_, CupsPrinterPort::AnswerTimeout, missing);
  const testing::PrinterFailure failure = testing::print_one_line(port);
  EXPECT_EQ(failure.number, DeviceUnavailable);
  EXPECT_EQ(failure.cause, "printer: the print spooler's library could not be loaded: " + missing +
                               ": cannot open shared object file: No such file or directory");
}

}  // namespace
}  // namespace kvdemo

#endif
