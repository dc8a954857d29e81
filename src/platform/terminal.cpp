#include "platform/terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace kvdemo {

// ---------------------------------------------------------------------------
// Signals
//
// The handlers only note the signal and wake the wait loop through a pipe;
// the loop restores the terminal and acts on it. A crash cannot wait for the
// loop: its handler restores the terminal itself with a prepared string and
// the saved modes, then lets the signal take its default course.
// ---------------------------------------------------------------------------

namespace {

constexpr int DeferredSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};
constexpr int CrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGPIPE, SIGXCPU};

volatile std::sig_atomic_t pending_signal[NSIG] = {};
int signal_pipe[2] = {-1, -1};

termios saved_modes{};
volatile std::sig_atomic_t modes_saved = 0;
int modes_fd = -1;
volatile std::sig_atomic_t screen_taken_over = 0;
int crash_output_fd = 1;
// Colours reset, cursor shown, autowrap on, cursor to the bottom row.
constexpr char CrashRestore[] = "\x1b[0m\x1b[?25h\x1b[?7h\x1b[25;1H\r\n";

void note_signal(int number) {
  const int saved_errno = errno;
  pending_signal[number] = 1;
  const char byte = static_cast<char>(number);
  [[maybe_unused]] const ssize_t ignored = ::write(signal_pipe[1], &byte, 1);
  errno = saved_errno;
}

void restore_after_crash(int number) {
  if (screen_taken_over) {
    [[maybe_unused]] const ssize_t ignored = ::write(crash_output_fd, CrashRestore, sizeof CrashRestore - 1);
  }
  if (modes_saved) ::tcsetattr(modes_fd, TCSANOW, &saved_modes);
  ::signal(number, SIG_DFL);
  ::raise(number);
}

void install(int number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(number, &action, nullptr);
}

bool take_signal(int number) {
  if (!pending_signal[number]) return false;
  pending_signal[number] = 0;
  return true;
}

// Ends the process by the signal's own default action (after the terminal is restored).
[[noreturn]] void die_by(int number) {
  ::signal(number, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, number);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(number);
  ::_exit(128 + number);
}

int milliseconds(std::chrono::steady_clock::duration d) {
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(d).count();
  return static_cast<int>(std::clamp<decltype(ms)>(ms, 0, 60'000));
}

constexpr auto EscapeWait = std::chrono::milliseconds(35);
constexpr auto BlinkHalfPeriod = std::chrono::milliseconds(500);
constexpr auto DiscardPause = std::chrono::milliseconds(600);

// What the terminal gets back at the end: colours reset, cursor shown, autowrap on.
constexpr char ModesBack[] = "\x1b[0m\x1b[?25h\x1b[?7h";

}  // namespace

void ensure_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      // The lowest free descriptor is this one.
      [[maybe_unused]] const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    }
  }
}

void report_to_standard_error(std::string_view line) {
  std::string text(line);
  text.push_back('\n');
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// ---------------------------------------------------------------------------
// Taking and giving back the terminal
// ---------------------------------------------------------------------------

namespace {

ColourMode colour_mode_from_environment() {
  const char* announced = std::getenv("COLORTERM");
  if (announced != nullptr && (std::strcmp(announced, "truecolor") == 0 || std::strcmp(announced, "24bit") == 0)) {
    return ColourMode::TrueColour;
  }
  return ColourMode::Ansi16;
}

}  // namespace

Terminal::Terminal() : renderer_(colour_mode_from_environment()) {
  output_is_terminal_ = ::isatty(output_fd_) == 1;
  if (::isatty(input_fd_) == 1) {
    tty_fd_ = input_fd_;
  } else if (output_is_terminal_) {
    tty_fd_ = output_fd_;  // keys come from elsewhere, but typing must not echo over the screen
  }
  crash_output_fd = output_fd_;

  if (::pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    signal_pipe[0] = signal_pipe[1] = -1;
  }
  for (int number : DeferredSignals) install(number, note_signal);
  for (int number : CrashSignals) install(number, restore_after_crash);
  // A printer that is a file past the size limit: the write fails with EFBIG
  // and becomes a printer error like any other, instead of a kill.
  ::signal(SIGXFSZ, SIG_IGN);

  if (tty_fd_ >= 0 && ::tcgetattr(tty_fd_, &saved_modes) == 0) {
    modes_fd = tty_fd_;
    modes_saved = 1;
  }
  enter_modes();
  read_size();
}

Terminal::~Terminal() {
  if (!finished_) {
    if (taken_over_) send(ModesBack);
    if (modes_saved) ::tcsetattr(modes_fd, TCSANOW, &saved_modes);
  }
  for (int number : DeferredSignals) ::signal(number, SIG_DFL);
  for (int number : CrashSignals) ::signal(number, SIG_DFL);
  ::signal(SIGXFSZ, SIG_DFL);
  modes_saved = 0;
  screen_taken_over = 0;
  for (int& fd : signal_pipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

void Terminal::enter_modes() {
  if (!modes_saved) return;
  termios raw = saved_modes;
  // Every key byte as it comes, no echo, no flow control, no translation of
  // CR; Ctrl+C and Ctrl+Z remain signals.
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | PARMRK);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
  raw.c_lflag |= ISIG;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  ::tcsetattr(tty_fd_, TCSANOW, &raw);  // not TCSAFLUSH: keys typed ahead are kept
  modes_entered_ = true;
}

void Terminal::restore(const TextScreen& screen, bool for_suspend) {
  if (taken_over_) {
    std::string out;
    if (!renderer_.showing_size_notice()) {
      out = for_suspend ? renderer_.place_cursor(TextScreen::Rows, 1)
                        : renderer_.place_cursor(screen.cursor_row(), screen.cursor_column());
    }
    out += ModesBack;
    if (renderer_.showing_size_notice() || for_suspend) out += "\r\n";
    send(out);
    screen_taken_over = 0;
    // The terminal's content may be anything when the program takes it again.
    renderer_.invalidate();
  }
  if (modes_saved) ::tcsetattr(modes_fd, TCSANOW, &saved_modes);
  modes_entered_ = false;
}

void Terminal::finish(TextScreen& screen) {
  if (finished_) return;
  handle_signals(screen);
  blink_hidden_ = false;
  present(screen);
  restore(screen, false);
  finished_ = true;
}

void Terminal::read_size() {
  winsize size{};
  const int fd = output_is_terminal_ ? output_fd_ : tty_fd_;
  if (fd >= 0 && ::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    renderer_.set_terminal_size(size.ws_col, size.ws_row);
  } else {
    renderer_.set_terminal_size(Renderer::Columns, Renderer::Rows);
  }
}

void Terminal::send(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size() && !output_broken_) {
    const ssize_t n = ::write(output_fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd out{output_fd_, POLLOUT, 0};
      ::poll(&out, 1, 100);
    } else {
      output_broken_ = true;  // the terminal is gone (hung up); nothing more can be shown
    }
  }
}

// ---------------------------------------------------------------------------
// Presenting the screen
// ---------------------------------------------------------------------------

void Terminal::present(TextScreen& screen) {
  if (!screen.has_cleared()) {
    // Nothing drawn yet: plain lines below whatever the terminal shows.
    const std::string plain = screen.take_plain_output();
    if (plain.empty()) return;
    std::string out;
    for (char c : plain) {
      if (c == '\n' && output_is_terminal_) out.push_back('\r');
      out.push_back(c);
    }
    send(out);
    return;
  }
  if (!taken_over_) {
    screen.take_plain_output();  // drawn over at once by the clear
    taken_over_ = true;
    screen_taken_over = 1;
    renderer_.invalidate();
    presented_generation_ = ~std::uint64_t{0};
  }
  const auto now = Clock::now();
  update_blink(screen, now);
  if (!repaint_needed_ && screen.generation() == presented_generation_ && blink_hidden_ == presented_hidden_) return;
  repaint_needed_ = false;
  presented_generation_ = screen.generation();
  presented_hidden_ = blink_hidden_;
  send(renderer_.render(screen.page(0), blink_hidden_));
}

void Terminal::update_blink(const TextScreen& screen, Clock::time_point now) {
  if (screen.generation() != presented_generation_) blinking_ = Renderer::has_blinking_cell(screen.page(0));
  if (!blinking_) {
    // No timer at all while nothing blinks.
    blink_hidden_ = false;
    blink_toggle_ = Clock::time_point{};
    return;
  }
  if (blink_toggle_ == Clock::time_point{}) {
    blink_hidden_ = false;
    blink_toggle_ = now + BlinkHalfPeriod;
  }
  while (now >= blink_toggle_) {
    blink_hidden_ = !blink_hidden_;
    blink_toggle_ += BlinkHalfPeriod;
  }
}

// ---------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------

void Terminal::read_input() {
  char buffer[4096];
  const ssize_t n = ::read(input_fd_, buffer, sizeof buffer);
  if (n > 0) {
    decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    if (decoder_.awaiting_continuation()) escape_deadline_ = Clock::now() + EscapeWait;
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    input_ended_ = true;
    decoder_.expire();  // no continuation can come any more
    // A terminal in raw mode gives no end of input unless it has been closed:
    // that is a hang-up, whether or not its SIGHUP has arrived yet.
    if (input_fd_ == tty_fd_) pending_signal[SIGHUP] = 1;
  }
}

void Terminal::expire_escape_if_due(Clock::time_point now) {
  if (decoder_.awaiting_continuation() && now >= escape_deadline_) decoder_.expire();
}

int Terminal::milliseconds_until_deadline(Clock::time_point now) const {
  int timeout = -1;
  if (decoder_.awaiting_continuation()) timeout = milliseconds(escape_deadline_ - now);
  if (taken_over_ && blinking_ && !renderer_.showing_size_notice()) {
    const int blink = milliseconds(blink_toggle_ - now);
    timeout = timeout < 0 ? blink : std::min(timeout, blink);
  }
  return timeout;
}

void Terminal::block(int limit_ms) {
  pollfd fds[2] = {{signal_pipe[0], POLLIN, 0}, {input_fd_, POLLIN, 0}};
  const nfds_t count = input_ended_ ? 1 : 2;
  int timeout = milliseconds_until_deadline(Clock::now());
  if (limit_ms >= 0) timeout = timeout < 0 ? limit_ms : std::min(timeout, limit_ms);
  const int ready = ::poll(fds, count, timeout);
  if (ready <= 0) return;  // a deadline, or a signal (EINTR): the caller looks
  if (fds[0].revents & POLLIN) {
    char drained[64];
    while (::read(signal_pipe[0], drained, sizeof drained) > 0) {
    }
  }
  if (count == 2 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) {
    if (fds[1].revents & POLLNVAL) {
      input_ended_ = true;
      decoder_.expire();
    } else {
      read_input();
    }
  }
}

void Terminal::handle_signals(TextScreen& screen) {
  for (int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    if (take_signal(number)) {
      // Ends the program at once, with the terminal as it was.
      blink_hidden_ = false;
      if (number != SIGHUP) present(screen);
      restore(screen, false);
      finished_ = true;
      die_by(number);
    }
  }
  if (take_signal(SIGTSTP)) {
    blink_hidden_ = false;
    present(screen);
    restore(screen, true);
    ::signal(SIGTSTP, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(SIGTSTP);  // stops here until continued
    install(SIGTSTP, note_signal);
    pending_signal[SIGCONT] = 1;
  }
  if (take_signal(SIGCONT)) {
    // Resumed (also after a stop from outside): the modes again, everything repainted.
    enter_modes();
    if (taken_over_) screen_taken_over = 1;
    read_size();
    renderer_.invalidate();
    repaint_needed_ = true;
  }
  if (take_signal(SIGWINCH)) {
    read_size();
    renderer_.invalidate();
    repaint_needed_ = true;
  }
  if (repaint_needed_ && taken_over_) present(screen);
}

std::string Terminal::poll(TextScreen& screen) {
  present(screen);
  handle_signals(screen);
  if (!decoder_.has_key() && !input_ended_) {
    pollfd in{input_fd_, POLLIN, 0};
    if (::poll(&in, 1, 0) > 0) {
      if (in.revents & POLLNVAL) {
        input_ended_ = true;
      } else {
        read_input();
      }
    }
  }
  expire_escape_if_due(Clock::now());
  return decoder_.take_key();
}

std::string Terminal::wait(TextScreen& screen) {
  present(screen);
  for (;;) {
    handle_signals(screen);
    const auto now = Clock::now();
    expire_escape_if_due(now);
    if (decoder_.has_key()) return decoder_.take_key();
    if (input_ended_ && !decoder_.awaiting_continuation()) throw InputEnded();
    present(screen);  // the next blink phase, when one is due
    block(-1);
  }
}

void Terminal::pause_and_discard(TextScreen& screen) {
  present(screen);
  const auto end = Clock::now() + DiscardPause;
  for (auto now = Clock::now(); now < end && !input_ended_; now = Clock::now()) {
    handle_signals(screen);
    present(screen);
    block(milliseconds(end - now));
  }
  handle_signals(screen);
  decoder_.discard();
}

}  // namespace kvdemo
