#include "platform/terminal_modes.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "platform/signal_channel.hpp"

namespace kvdemo {

namespace {

// What give_back() and the crash handler reach, set before they can run.
termios saved_modes{};
volatile std::sig_atomic_t modes_saved = 0;
int modes_fd = -1;
int output_fd = -1;
// The same terminal opened once more without waiting (its own open file
// description: the one the program shares with the shell stays as it is);
// -1 where it could not be opened.
int output_at_once_fd = -1;
char leaving_bytes[TerminalModes::LeavingBytesLimit] = {};
volatile std::sig_atomic_t leaving_count = 0;
const char* volatile unsent_data = nullptr;
volatile std::sig_atomic_t unsent_count = 0;

// How long the ending waits at most for the writer to be asleep in its write.
constexpr long WriterStartLimitNs = 50'000'000;
constexpr long WriterLookNs = 500'000;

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

// The bytes still to go: the unsent ones, then the leaving ones.
struct Pending {
  iovec parts[2];
  int first = 0;
  bool empty() const { return first == 2; }
  void advance(std::size_t n) {
    while (first < 2 && n >= parts[first].iov_len) {
      n -= parts[first].iov_len;
      ++first;
    }
    if (first < 2) {
      parts[first].iov_base = static_cast<char*>(parts[first].iov_base) + n;
      parts[first].iov_len -= n;
    }
    while (first < 2 && parts[first].iov_len == 0) ++first;
  }
};

// What the terminal takes at once.
void send_at_once(Pending& pending) {
  while (!pending.empty()) {
    ssize_t n;
    if (output_at_once_fd >= 0) {
      n = ::writev(output_at_once_fd, pending.parts + pending.first, 2 - pending.first);
    } else {
      // Without a description of its own: only what poll says there is room for.
      pollfd out{output_fd, POLLOUT, 0};
      if (::poll(&out, 1, 0) != 1 || !(out.revents & POLLOUT)) return;
      n = ::write(output_fd, pending.parts[pending.first].iov_base,
                  std::min<std::size_t>(pending.parts[pending.first].iov_len, 256));
    }
    if (n > 0) {
      pending.advance(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return;
    }
  }
}

pid_t fork_for_signal_handler() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  return ::_Fork();  // no fork handlers: safe in a signal handler
#else
  return ::fork();
#endif
}

// "/proc/self/fd/N" and "/proc/PID/stat", without the formatting functions
// that a signal handler may not call.
void append_number(char*& at, long number) {
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0);
  while (count > 0) *at++ = digits[--count];
}
void proc_path(char (&path)[48], const char* first, long number, const char* last) {
  char* at = path;
  for (const char* part = first; *part != '\0'; ++part) *at++ = *part;
  append_number(at, number);
  for (const char* part = last; *part != '\0'; ++part) *at++ = *part;
  *at = '\0';
}

// The writer's bytes reach the terminal after the program has given the
// modes back: where its own output processing turns a line feed into a
// carriage return and a line feed, a line feed that only moves down (one not
// after a carriage return) goes as ESC D, which moves down in the same
// column as the line feed did in raw mode. The copy is made in memory of the
// writer's own (no allocator in a process forked from a signal handler).
Pending as_processed(const Pending& pending) {
  if (!modes_saved || (saved_modes.c_oflag & (OPOST | ONLCR)) != (OPOST | ONLCR)) return pending;
  std::size_t total = 0;
  for (int i = pending.first; i < 2; ++i) total += pending.parts[i].iov_len;
  void* memory = ::mmap(nullptr, 2 * total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return pending;
  char* const start = static_cast<char*>(memory);
  char* at = start;
  char before = 0;
  for (int i = pending.first; i < 2; ++i) {
    const char* bytes = static_cast<const char*>(pending.parts[i].iov_base);
    for (std::size_t k = 0; k < pending.parts[i].iov_len; ++k) {
      if (bytes[k] == '\n' && before != '\r') {
        *at++ = '\x1b';
        *at++ = 'D';
      } else {
        *at++ = bytes[k];
      }
      before = bytes[k];
    }
  }
  Pending processed{};
  processed.parts[0] = {start, static_cast<std::size_t>(at - start)};
  processed.parts[1] = {start, 0};
  processed.advance(0);
  return processed;
}

// The writer: one write of all the pending bytes, however long the terminal
// takes to accept them, on a description of its own that waits.
[[noreturn]] void write_and_end(const Pending& given) {
  for (int number = 1; number < NSIG; ++number) ::signal(number, SIG_DFL);
  // Writing from the background once the shell has the terminal again is
  // not stopped by the terminal's TOSTOP, nor is the write left by a Ctrl+Z
  // that stops the program again meanwhile.
  ::signal(SIGTTOU, SIG_IGN);
  ::signal(SIGTSTP, SIG_IGN);
  Pending pending = as_processed(given);
  char path[48];
  proc_path(path, "/proc/self/fd/", output_fd, "");
  int fd = ::open(path, O_WRONLY | O_NOCTTY);
  if (fd < 0) fd = output_fd;
  while (!pending.empty()) {
    const ssize_t n = ::writev(fd, pending.parts + pending.first, 2 - pending.first);
    if (n > 0) {
      pending.advance(static_cast<std::size_t>(n));
    } else if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
      pollfd out{fd, POLLOUT, 0};
      ::poll(&out, 1, -1);
    } else {
      break;  // the terminal is gone
    }
  }
  ::_exit(0);
}

// The process is asleep (in its write), or has ended.
bool asleep_or_ended(pid_t pid) {
  char path[48];
  proc_path(path, "/proc/", pid, "/stat");
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;
  char text[512];
  const ssize_t n = ::read(fd, text, sizeof text);
  ::close(fd);
  if (n <= 0) return true;
  // The state follows the name in parentheses, which may hold anything.
  for (ssize_t i = n - 1; i >= 0; --i) {
    if (text[i] == ')') return i + 2 >= n || text[i + 2] != 'R';
  }
  return true;
}

// Hands what the terminal did not take to a writer, and waits until it is
// asleep in its write (or done).
void hand_to_writer(const Pending& pending) {
  const pid_t writer = fork_for_signal_handler();
  if (writer < 0) return;
  if (writer == 0) write_and_end(pending);
  const timespec look{0, WriterLookNs};
  for (long waited = 0; waited < WriterStartLimitNs; waited += WriterLookNs) {
    int status = 0;
    if (::waitpid(writer, &status, WNOHANG) == writer) return;
    if (asleep_or_ended(writer)) return;
    ::nanosleep(&look, nullptr);
  }
}

void give_back_terminal() {
  Pending pending{};
  pending.parts[0] = {const_cast<char*>(unsent_data), static_cast<std::size_t>(unsent_data ? unsent_count : 0)};
  pending.parts[1] = {leaving_bytes, static_cast<std::size_t>(leaving_count)};
  unsent_count = 0;
  leaving_count = 0;
  pending.advance(0);
  if (output_fd >= 0) {
    send_at_once(pending);
    if (!pending.empty()) hand_to_writer(pending);
  }
  if (modes_saved) ::tcsetattr(modes_fd, TCSANOW, &saved_modes);
}

void give_back_and_end(int number) {
  give_back_terminal();
  end_by_signal(number);
}

}  // namespace

TerminalModes::TerminalModes(int tty_fd, int output) {
  output_fd = output;
  leaving_count = 0;
  unsent_count = 0;
  if (output >= 0 && ::isatty(output) == 1) {
    output_at_once_fd =
        ::open(("/proc/self/fd/" + std::to_string(output)).c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  }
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
  leaving_count = 0;
  unsent_count = 0;
  modes_saved = 0;
  modes_fd = -1;
  if (output_at_once_fd >= 0) ::close(output_at_once_fd);
  output_at_once_fd = -1;
  output_fd = -1;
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

void TerminalModes::set_leaving_bytes(std::string_view bytes) {
  leaving_count = 0;  // never half old, half new
  const std::size_t count = std::min(bytes.size(), sizeof leaving_bytes);
  if (count > 0) std::memcpy(leaving_bytes, bytes.data(), count);
  leaving_count = static_cast<std::sig_atomic_t>(count);
}

void TerminalModes::set_unsent(std::string_view bytes) {
  unsent_count = 0;
  unsent_data = bytes.data();
  unsent_count = static_cast<std::sig_atomic_t>(bytes.size());
}

void TerminalModes::give_back() { give_back_terminal(); }

}  // namespace kvdemo
