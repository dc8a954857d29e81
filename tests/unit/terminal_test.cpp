// The terminal's loop of signals, keys and presenting, driven through a
// pseudo-terminal of the test's own: the program's side runs in a child
// process (its signals end or stop it), the test is the terminal and the
// shell behind it.

#include "platform/terminal.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "console/text_screen.hpp"
#include "platform/process.hpp"
#include "platform/signal_channel.hpp"

namespace kvdemo {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// What leaving the picture sends last: colours, cursor, autowrap, and the
// line below the picture.
const std::string BelowThePicture = "\x1b[25;1H\x1b[0m\x1b[?25h\x1b[?7h\r\n";

class TerminalLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::openpty(&master_, &terminal_, nullptr, nullptr, nullptr), 0);
    resize(80, 25);
  }
  void TearDown() override {
    if (child_ > 0) {
      ::kill(child_, SIGKILL);
      ::waitpid(child_, nullptr, 0);
    }
    ::close(master_);
    ::close(terminal_);
  }
  void resize(int columns, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ASSERT_EQ(::ioctl(master_, TIOCSWINSZ, &size), 0);
  }
  // The program's side: a terminal on the pseudo-terminal and its signal
  // channel, given to `body`.
  void start(const std::function<void(Terminal&, SignalChannel&)>& body) {
    child_ = ::fork();
    ASSERT_GE(child_, 0);
    if (child_ == 0) {
      // A process group of its own in the test's session: a group whose
      // parents are all outside its session (a test run under setsid, as
      // continuous integration may run it) is orphaned, and the system
      // discards Ctrl+Z's stop signal there.
      ::setpgid(0, 0);
      ::close(master_);
      SignalChannel signals;
      Terminal terminal(signals, ColourChoice::Ansi16, terminal_, terminal_);
      body(terminal, signals);
      ::_exit(0);
    }
  }
  // The child's status once it ends (or stops, with WUNTRACED) within the
  // time; none if it did not.
  std::optional<int> status_within(std::chrono::milliseconds limit, int options = 0) {
    const auto end = Clock::now() + limit;
    for (;;) {
      int status = 0;
      if (::waitpid(child_, &status, WNOHANG | options) == child_) {
        if (!WIFSTOPPED(status)) child_ = -1;
        return status;
      }
      if (Clock::now() >= end) return std::nullopt;
      std::this_thread::sleep_for(1ms);
    }
  }
  // What the terminal was sent, read until `text` has come (or the time is
  // up).
  std::string read_until(const std::string& text, std::chrono::milliseconds limit = 5s) {
    const auto end = Clock::now() + limit;
    while (received_.find(text) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
      if (left <= 0) break;
      pollfd ready{master_, POLLIN, 0};
      if (::poll(&ready, 1, static_cast<int>(left)) != 1) break;
      char buffer[4096];
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      received_.append(buffer, static_cast<std::size_t>(n));
    }
    return received_;
  }
  void type(const std::string& keys) { ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size())); }

  int master_ = -1;
  int terminal_ = -1;
  pid_t child_ = -1;
  std::string received_;
};

// What the terminal shows the same: its own output processing, back once
// the program has ended, sends a line end as CR CR LF.
std::string as_shown(std::string text) {
  for (auto at = text.find("\r\r\n"); at != std::string::npos; at = text.find("\r\r\n", at)) text.erase(at, 1);
  return text;
}

bool ends_with(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Row r of fill(screen, n): letters of a scrambled pattern, never one
// twice side by side, shifted by seven for each frame (so the program sends
// every cell of every frame, as characters, and no two rows are alike).
std::string row_of(int n, int r) {
  std::string row;
  unsigned state = static_cast<unsigned>(r) * 2654435761u;
  for (int c = 1; c <= 80; ++c) {
    state = state * 1103515245u + 12345u;
    int letter = static_cast<int>((state >> 16) % 26);
    if (!row.empty() && (letter + n * 7) % 26 == row.back() - 'a') letter = (letter + 1) % 26;
    row.push_back(static_cast<char>('a' + (letter + n * 7) % 26));
  }
  return row;
}
// A screen cleared and filled with frame n's rows: the program draws the
// whole screen.
void fill(TextScreen& screen, int n) {
  screen.clear();
  for (int r = 1; r <= 25; ++r) {
    screen.locate(r, 1);
    screen.write(row_of(n, r));
  }
}

// The output ends with a whole frame of fill(): the last first row that
// came is followed by the last row of the same frame.
bool last_frame_whole(const std::string& out) {
  std::size_t last = std::string::npos;
  int frame = 0;
  for (int n = 0; n < 26; ++n) {  // the rows come round again after 26 frames
    const auto at = out.rfind(row_of(n, 1).substr(0, 60));
    if (at != std::string::npos && (last == std::string::npos || at > last)) {
      last = at;
      frame = n;
    }
  }
  return last != std::string::npos && out.find(row_of(frame, 25).substr(0, 60), last) != std::string::npos;
}

// One run through the loop: the picture drawn, a window too small shows the
// notice and drops the keys typed meanwhile, the picture comes back when it
// fits, Ctrl+Z gives the terminal back and stops, the resume draws all again,
// the key typed then is the one the wait returns, and the end leaves the
// cursor below the picture.
TEST_F(TerminalLoop, SignalsKeysAndFramesThroughOnePseudoTerminal) {
  start([](Terminal& terminal, SignalChannel&) {
    TextScreen screen;
    fill(screen, 1);
    terminal.present(screen);
    const std::string key = terminal.wait();
    terminal.finish();
    ::_exit(key == "k" ? 42 : 1);
  });
  read_until(row_of(1, 25).substr(0, 60));

  received_.clear();
  resize(60, 20);
  ::kill(child_, SIGWINCH);
  read_until("press Ctrl+C to leave.");
  type("x");
  std::this_thread::sleep_for(100ms);  // read and dropped while the notice shows
  received_.clear();
  resize(80, 25);
  ::kill(child_, SIGWINCH);
  ASSERT_NE(read_until(row_of(1, 25).substr(0, 60)).find(row_of(1, 1).substr(0, 60)), std::string::npos) << "the picture back whole";

  received_.clear();
  ::kill(child_, SIGTSTP);
  const auto stopped = status_within(1s, WUNTRACED);
  ASSERT_TRUE(stopped && WIFSTOPPED(*stopped)) << "Ctrl+Z stops the program";
  EXPECT_TRUE(ends_with(read_until(BelowThePicture), BelowThePicture)) << "the terminal is given back first: " << ::testing::PrintToString(received_);
  received_.clear();
  ::kill(child_, SIGCONT);
  EXPECT_NE(read_until(row_of(1, 25).substr(0, 60)).find(row_of(1, 1).substr(0, 60)), std::string::npos) << "the resume draws everything again";

  type("k");
  const auto ended = status_within(2s);
  ASSERT_TRUE(ended.has_value());
  ASSERT_TRUE(WIFEXITED(*ended));
  EXPECT_EQ(WEXITSTATUS(*ended), 42) << "the key typed after the notice, not the one typed while it showed";
  EXPECT_TRUE(ends_with(read_until(BelowThePicture), BelowThePicture));
}

// The program draws frame after frame to a terminal that takes nothing more;
// a signal comes. The program ends at once with its status; once the
// terminal takes output again it gets the rest of the frame it was
// sending, then the leaving bytes, and only then what the shell writes.
// A signal's short name ("TERM"), as the tests name their cases (the C
// library's own sigabbrev_np is not everywhere).
std::string signal_name(int number) {
  switch (number) {
    case SIGTERM: return "TERM";
    case SIGINT: return "INT";
    case SIGHUP: return "HUP";
    case SIGTSTP: return "TSTP";
    case SIGUSR1: return "USR1";
    case SIGUSR2: return "USR2";
    case SIGALRM: return "ALRM";
    case SIGVTALRM: return "VTALRM";
    case SIGPROF: return "PROF";
    case SIGXCPU: return "XCPU";
    default: return number == SIGRTMIN ? "RTMIN" : std::to_string(number);
  }
}

struct StalledOutputCase {
  int signal;
  bool stops;
};
// Named by its signal (GoogleTest would show the bytes, padding and all).
void PrintTo(const StalledOutputCase& test, std::ostream* out) { *out << "SIG" << signal_name(test.signal); }
class StalledOutput : public TerminalLoop, public ::testing::WithParamInterface<StalledOutputCase> {};

TEST_P(StalledOutput, TheLeavingBytesComeAfterTheRestAndBeforeTheShell) {
  const auto [number, stops] = GetParam();
  start([](Terminal& terminal, SignalChannel&) {
    TextScreen screen;
    for (int n = 0;; ++n) {
      fill(screen, n);
      terminal.present(screen);
    }
  });
  // Until the terminal's buffers are full and the program waits for them.
  std::this_thread::sleep_for(500ms);
  const auto signalled = Clock::now();
  ::kill(child_, number);
  const auto status = status_within(1s, stops ? WUNTRACED : 0);
  ASSERT_TRUE(status.has_value()) << "the program did not end or stop";
  EXPECT_LT(Clock::now() - signalled, 100ms);
  if (stops) {
    EXPECT_TRUE(WIFSTOPPED(*status));
  } else {
    ASSERT_TRUE(WIFSIGNALED(*status));
    EXPECT_EQ(WTERMSIG(*status), number);
  }
  // The shell's prompt, written as the shell does: waiting for the terminal.
  const std::string prompt = "$ ";
  std::thread shell([&] { ASSERT_EQ(::write(terminal_, prompt.data(), prompt.size()), 2); });
  const std::string out = as_shown(read_until(prompt));
  shell.join();
  ASSERT_TRUE(ends_with(out, BelowThePicture + prompt)) << "the end of what the terminal got: "
                                                         << ::testing::PrintToString(out.substr(out.size() - std::min<std::size_t>(out.size(), 200)));
  EXPECT_TRUE(last_frame_whole(out)) << "the frame on its way when the signal came is whole";
}

INSTANTIATE_TEST_SUITE_P(EndingSignalsAndCtrlZ, StalledOutput,
                         ::testing::Values(StalledOutputCase{SIGTERM, false}, StalledOutputCase{SIGINT, false},
                                           StalledOutputCase{SIGHUP, false}, StalledOutputCase{SIGUSR1, false},
                                           StalledOutputCase{SIGTSTP, true}),
                         [](const auto& test) { return signal_name(test.param.signal); });

// Plain output that stops in the middle of a line (the error report's
// question before any drawing): a signal the program does not answer itself
// still ends that line, so that the shell's note starts on its own.
TEST_F(TerminalLoop, ASignalAtPlainOutputEndsItsLine) {
  for (int number : {SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGRTMIN}) {
    received_.clear();
    start([number](Terminal& terminal, SignalChannel&) {
      TextScreen screen;
      screen.write("Hit any key to return to system");
      terminal.present(screen);
      ::raise(number);
    });
    const auto status = status_within(2s);
    ASSERT_TRUE(status && WIFSIGNALED(*status) && WTERMSIG(*status) == number) << signal_name(number);
    EXPECT_EQ(read_until("system\r\n", 1s), "Hit any key to return to system\r\n") << signal_name(number);
  }
}

// After the end, while the cause line waits for a standard error that takes
// nothing, Ctrl+Z stops the program as everywhere else, and Ctrl+C ends it.
TEST_F(TerminalLoop, CtrlZStopsWhileTheCauseLineWaits) {
  int full[2];
  ASSERT_EQ(::pipe2(full, O_NONBLOCK), 0);
  while (::write(full[1], "xxxxxxxxxxxxxxxx", 16) > 0) {
  }
  start([&](Terminal& terminal, SignalChannel& signals) {
    ::dup2(full[1], STDERR_FILENO);
    TextScreen screen;
    fill(screen, 1);
    terminal.present(screen);
    terminal.finish();
    report_to_standard_error("kvdemo: the cause", &signals);
  });
  read_until(BelowThePicture);
  ::kill(child_, SIGTSTP);
  const auto stopped = status_within(1s, WUNTRACED);
  ASSERT_TRUE(stopped.has_value()) << "Ctrl+Z did not stop the program";
  EXPECT_TRUE(WIFSTOPPED(*stopped));
  ::kill(child_, SIGCONT);
  ::kill(child_, SIGINT);
  const auto ended = status_within(1s);
  ASSERT_TRUE(ended && WIFSIGNALED(*ended));
  EXPECT_EQ(WTERMSIG(*ended), SIGINT);
  ::close(full[0]);
  ::close(full[1]);
}

}  // namespace
}  // namespace kvdemo
