// The terminal's modes on a real terminal: a pseudo-terminal of the test's
// own. Raw keys and the saved modes back; the crash-safe restore of a signal
// that ends the process.

#include "platform/terminal_modes.hpp"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>

#include "platform/signal_channel.hpp"

namespace kvdemo {
namespace {

class PseudoTerminal : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::openpty(&master_, &terminal_, nullptr, nullptr, nullptr), 0); }
  void TearDown() override {
    ::close(master_);
    ::close(terminal_);
  }
  termios modes() const {
    termios now{};
    ::tcgetattr(terminal_, &now);
    return now;
  }
  // What the terminal side wrote, as far as it is there now.
  std::string written() const {
    std::string out;
    char buffer[256];
    pollfd ready{master_, POLLIN, 0};
    while (::poll(&ready, 1, 100) == 1 && (ready.revents & POLLIN)) {
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
  }
  int master_ = -1;
  int terminal_ = -1;
};

bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag && a.c_cflag == b.c_cflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

TEST_F(PseudoTerminal, RawKeysWhileTheProgramRunsAndTheSavedModesBack) {
  const termios before = modes();
  {
    TerminalModes terminal_modes(terminal_, terminal_);
    terminal_modes.enter();
    const termios raw = modes();
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | IEXTEN), 0u);
    EXPECT_NE(raw.c_lflag & ISIG, 0u) << "Ctrl+C, Ctrl+\\ and Ctrl+Z stay signals";
    EXPECT_EQ(raw.c_iflag & (IXON | ICRNL), 0u);
    EXPECT_EQ(raw.c_oflag & OPOST, 0u);
    EXPECT_EQ(raw.c_cc[VMIN], 1);
    terminal_modes.restore();
    EXPECT_TRUE(same_modes(modes(), before));
    terminal_modes.enter();
  }
  EXPECT_TRUE(same_modes(modes(), before)) << "the end gives the modes back";
}

// A signal the program does not answer itself, in a child that has taken
// the terminal: it writes the bytes given, sets the saved modes again and
// ends by that signal.
TEST_F(PseudoTerminal, ASignalThatEndsTheProcessGivesTheTerminalBackFirst) {
  const termios before = modes();
  for (int number : {SIGUSR1, SIGALRM, SIGPROF, SIGRTMIN + 3}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SignalChannel signals;
      TerminalModes terminal_modes(terminal_, terminal_);
      terminal_modes.enter();
      terminal_modes.set_leaving_bytes("\x1b[25;1H\x1b[0m\x1b[?25h\r\n");
      ::raise(number);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << number << ": status " << status;
    EXPECT_EQ(WTERMSIG(status), number);
    EXPECT_TRUE(same_modes(modes(), before)) << "signal " << number;
    EXPECT_EQ(written(), "\x1b[25;1H\x1b[0m\x1b[?25h\r\n") << "signal " << number;
  }
}

}  // namespace
}  // namespace kvdemo
