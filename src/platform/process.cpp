#include "platform/process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/signal_channel.hpp"

namespace kvdemo {

namespace {

// Writes all of the text, however many calls it takes; false if the
// descriptor refused it. With the signal channel each write waits for room
// through it, so a signal is answered while the descriptor takes nothing.
bool write_all(int fd, std::string_view text, SignalChannel* signals = nullptr) {
  while (!text.empty()) {
    if (signals != nullptr && !(signals->wait(fd, POLLOUT, -1) & (POLLOUT | POLLERR | POLLHUP | POLLNVAL))) continue;
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && (errno == EINTR || (signals != nullptr && errno == EAGAIN))) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Standard output was closed when the program started.
bool output_closed = false;

}  // namespace

void ensure_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      if (fd == STDOUT_FILENO) output_closed = true;
      // The lowest free descriptor is this one.
      [[maybe_unused]] const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    }
  }
}

std::optional<std::string> environment_variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

bool standard_output_is_terminal() { return ::isatty(STDOUT_FILENO) == 1; }

bool write_to_standard_output(std::string_view text, std::string* why) {
  if (output_closed) {
    if (why != nullptr) *why = "closed";
    return false;
  }
  errno = 0;
  if (write_all(STDOUT_FILENO, text)) return true;
  if (why != nullptr) *why = errno != 0 ? std::strerror(errno) : "it takes nothing more";
  return false;
}

void report_to_standard_error(std::string_view line, SignalChannel* signals) {
  std::string text(line);
  text.push_back('\n');
  write_all(STDERR_FILENO, text, signals);
}

}  // namespace kvdemo
