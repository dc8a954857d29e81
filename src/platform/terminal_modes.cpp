#include "platform/terminal_modes.hpp"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>

#include "platform/signal_channel.hpp"

namespace kvdemo {

namespace {

// What the crash handler reaches, set before it can run.
termios saved_modes{};
volatile std::sig_atomic_t modes_saved = 0;
int modes_fd = -1;
int crash_output_fd = -1;
char crash_bytes[TerminalModes::CrashBytesLimit + 1] = {};
volatile std::sig_atomic_t crash_byte_count = 0;

// Signals whose default action does not end the process, and those that
// cannot be caught.
bool ends_the_process_by_default(int number) {
  switch (number) {
    case SIGCHLD:
    case SIGCONT:
    case SIGURG:
    case SIGWINCH:
    case SIGTSTP:
    case SIGTTIN:
    case SIGTTOU:
    case SIGSTOP:
    case SIGKILL:
      return false;
    default:
      return true;
  }
}

void give_back_and_end(int number) {
  const int count = crash_byte_count;
  if (count > 0) {
    // Never wait here: a terminal that takes nothing more keeps nothing back.
    pollfd out{crash_output_fd, POLLOUT, 0};
    if (::poll(&out, 1, 0) == 1 && (out.revents & POLLOUT)) {
      [[maybe_unused]] const ssize_t ignored = ::write(crash_output_fd, crash_bytes, static_cast<std::size_t>(count));
    }
  }
  if (modes_saved) ::tcsetattr(modes_fd, TCSANOW, &saved_modes);
  end_by_signal(number);
}

}  // namespace

TerminalModes::TerminalModes(int tty_fd, int output_fd) {
  crash_output_fd = output_fd;
  crash_byte_count = 0;
  if (tty_fd >= 0 && ::tcgetattr(tty_fd, &saved_modes) == 0) {
    modes_fd = tty_fd;
    modes_saved = 1;
  }
  for (int number = 1; number <= SIGRTMAX; ++number) {
    if (!ends_the_process_by_default(number)) continue;
    struct sigaction current {};
    // Signals the channel answers or ignores, and those ignored from the
    // start, keep what they have.
    if (::sigaction(number, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = give_back_and_end;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    installed_[static_cast<std::size_t>(number)] = ::sigaction(number, &action, nullptr) == 0;
  }
}

TerminalModes::~TerminalModes() {
  restore();
  for (int number = 1; number <= SIGRTMAX; ++number) {
    if (installed_[static_cast<std::size_t>(number)]) ::signal(number, SIG_DFL);
  }
  crash_byte_count = 0;
  modes_saved = 0;
  modes_fd = -1;
}

void TerminalModes::enter() {
  if (!modes_saved) return;
  termios raw = saved_modes;
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | PARMRK);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
  raw.c_lflag |= ISIG;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  ::tcsetattr(modes_fd, TCSANOW, &raw);  // not TCSAFLUSH: keys typed ahead are kept
}

void TerminalModes::restore() {
  if (modes_saved) ::tcsetattr(modes_fd, TCSANOW, &saved_modes);
}

void TerminalModes::set_crash_bytes(std::string_view bytes) {
  crash_byte_count = 0;  // never half old, half new
  const std::size_t count = std::min(bytes.size(), sizeof crash_bytes - 1);
  std::memcpy(crash_bytes, bytes.data(), count);
  crash_byte_count = static_cast<std::sig_atomic_t>(count);
}

}  // namespace kvdemo
