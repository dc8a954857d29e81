#include "platform/device_printer_port.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "errors/run_time_error.hpp"
#include "platform/system_errors.hpp"

namespace kvdemo {

namespace {

// True when the path lies in /dev, where only the system makes devices.
bool lies_in_dev(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  char resolved[PATH_MAX];
  if (::realpath(directory.c_str(), resolved) == nullptr) return false;
  return std::strcmp(resolved, "/dev") == 0 || std::strncmp(resolved, "/dev/", 5) == 0;
}

int open_retrying(const std::string& path, int flags) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

DevicePrinterPort::~DevicePrinterPort() {
  if (fd_ >= 0) ::close(fd_);
}

void DevicePrinterPort::fail(int number, const std::string& what, SourceLocation where) {
  failed_ = true;
  raise_run_time_error(number, where, "printer: " + path_ + ": " + what);
}

void DevicePrinterPort::fail_with_errno(int error_number, SourceLocation where) {
  std::string what;
  switch (error_number) {
    case ENOENT:
      if (!may_create_) {
        what = "no such device";
      } else if (struct stat status {}; ::lstat(path_.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        what = "a link to a file that is not there (nothing is made through a link)";
      } else {
        what = "no such directory";
      }
      break;
    case EACCES: what = "permission denied"; break;
    case ENOSPC: what = "no room left (out of paper)"; break;
    case EPIPE: what = "the device went away (nothing reads it any more)"; break;
    default: what = std::strerror(error_number); break;
  }
  fail(printer_error_for_errno(error_number), what, where);
}

void DevicePrinterPort::open(SourceLocation where) {
  if (fd_ >= 0) return;
  // O_TRUNC has no effect on a device; a regular file standing in for one
  // starts empty at the first printout, and each later printout of the run
  // follows on after the last (O_APPEND), as on a printer's paper.
  // O_NONBLOCK: neither the open nor a write may wait for a printer that is
  // not ready; write() below waits for it, within the ready timeout.
  const int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK | (opened_before_ ? O_APPEND : O_TRUNC);
  // A file that is not there is made, but nothing is made up in /dev: a
  // device that is missing there is unavailable. Only a name that is free
  // is taken (O_EXCL): a link to a missing file, which might point into
  // /dev, is not followed.
  may_create_ = !lies_in_dev(path_);
  int fd = open_retrying(path_, flags);
  if (fd < 0 && errno == ENOENT && may_create_) {
    fd = open_retrying(path_, flags | O_CREAT | O_EXCL);
    if (fd < 0 && errno == EEXIST) fd = open_retrying(path_, flags);  // made meanwhile, or a dangling link
  }
  if (fd < 0) fail_with_errno(errno, where);
  fd_ = fd;
  opened_before_ = true;
}

void DevicePrinterPort::write(std::string_view bytes, SourceLocation where) {
  if (fd_ < 0) open(where);
  using Clock = std::chrono::steady_clock;
  // How long the device has taken nothing, leaving out the time spent
  // answering signals (stopped by Ctrl+Z, above all).
  auto last_progress = Clock::now();
  auto answering_then = signals_.time_answering();
  const auto waited = [&] { return Clock::now() - last_progress - (signals_.time_answering() - answering_then); };
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      last_progress = Clock::now();
      answering_then = signals_.time_answering();
    } else if (n < 0 && errno == EINTR) {
      signals_.answer_pending();
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Not ready: wait a little for room (some devices cannot be polled,
      // so the wait is short and the write is tried again).
      if (waited() >= ready_timeout_) {
        const auto seconds = std::chrono::duration_cast<std::chrono::duration<double>>(ready_timeout_).count();
        char text[64];
        std::snprintf(text, sizeof text, "took no byte for %g s (not ready)", seconds);
        fail(DeviceTimeout, text, where);
      }
      signals_.wait(fd_, POLLOUT, 50);
    } else {
      fail_with_errno(n < 0 ? errno : EIO, where);
    }
  }
}

void DevicePrinterPort::close() {
  if (fd_ < 0) return;
  const int result = ::close(fd_);
  const int error_number = errno;
  fd_ = -1;
  // A write that the system took but could not finish shows only here (a
  // file on a full disk, for one). EINTR: the descriptor is closed all the same.
  if (result != 0 && error_number != EINTR && !failed_) fail_with_errno(error_number, SourceLocation::current());
}

}  // namespace kvdemo
