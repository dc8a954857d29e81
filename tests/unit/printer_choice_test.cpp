// Which printer --printer (or its absence) names.

#include "platform/printer_choice.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "errors/run_time_error.hpp"
#include "printer_failure.hpp"
#if KVDEMO_HAVE_CUPS
#include <cups/cups.h>
#endif

namespace kvdemo {
namespace {

using testing::print_one_line;
using testing::PrinterFailure;

TEST(PrinterChoice, APathWithASlashIsADeviceOrAFile) {
  SignalChannel signals;  // as in the program
  // mkdtemp replaces the six X characters in place, so the string cannot be const, and the path is
  // built after the call.
  std::string dir = ::testing::TempDir() + "kvdemo-choice-XXXXXX";
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  const std::string path = dir + "/form.txt";
  // Both passes print to the same file, and the second must again find a single FORM line: the
  // slash decides whatever the spooler flag says, and printing replaces the old contents.
  for (bool with_spooler : {true, false}) {
    const auto port = make_printer_port(path, signals, with_spooler);
    EXPECT_EQ(print_one_line(*port), PrinterFailure{});
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "FORM\r\n");
  }
  ::unlink(path.c_str());
  ::rmdir(dir.c_str());
}

TEST(PrinterChoice, WithoutTheSpoolerTheDefaultIsTheFirstParallelPortAndAQueueIsNotThere) {
  SignalChannel signals;  // as in the program
  // The first parallel port, here a file the test makes in its own folder:
  // the form goes there.
  std::string dir = ::testing::TempDir() + "kvdemo-choice-XXXXXX";
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  const std::string parallel_port = dir + "/lp0";
  // The temporary stream closes at the end of this statement, so the old bytes are in the file
  // before the port opens it; they must be gone afterwards.
  std::ofstream(parallel_port, std::ios::binary) << "old";
  const auto port = make_printer_port("", signals, false, {}, parallel_port);
  EXPECT_EQ(print_one_line(*port), PrinterFailure{});
  std::ifstream in(parallel_port, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "FORM\r\n");
  ::unlink(parallel_port.c_str());
  ::rmdir(dir.c_str());

  // Making a port for a queue succeeds even without a spooler; the failure comes once a line is
  // printed.
  const auto queue = make_printer_port("office", signals, false);
  EXPECT_EQ(print_one_line(*queue),
            (PrinterFailure{DeviceUnavailable,
                            "printer: office: this build has no print spooler; name a device or a file (a path "
                            "with a /)"}));
}

#if KVDEMO_HAVE_CUPS
TEST(PrinterChoice, WithTheSpoolerTheDefaultAndAQueueGoToIt) {
  SignalChannel signals;  // as in the program
  const std::string socket = ::testing::TempDir() + "kvdemo-no-spooler.sock";
  // CUPS takes a server name that starts with a slash as the path of a local socket. The test
  // creates none there, so the outcome does not depend on a spooler running on the machine.
  cupsSetServer(socket.c_str());
  for (const char* destination : {"", "office"}) {
    const auto port = make_printer_port(destination, signals, true);
    EXPECT_EQ(print_one_line(*port),
              (PrinterFailure{DeviceUnavailable, "printer: no print spooler answers at " + socket}));
  }
  // Null puts the default server back for tests that run later in this process.
  cupsSetServer(nullptr);
}
#endif

}  // namespace
}  // namespace kvdemo
