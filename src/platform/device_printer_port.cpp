#include "platform/device_printer_port.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "console/run_time_error.hpp"
#include "platform/system_errors.hpp"

namespace kvdemo {

void DevicePrinterPort::open(SourceLocation where) {
  if (fd_ >= 0) return;
  // No O_CREAT: a device that is not there is not made up as a file. O_TRUNC
  // has no effect on a device; a regular file standing in for one starts empty.
  // O_NONBLOCK: neither the open nor a write may wait for a printer that is
  // not ready; write() below waits for it, within the ready timeout.
  int fd;
  do {
    fd = ::open(path_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_TRUNC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) raise_run_time_error(printer_error_for_errno(errno), where);
  fd_ = fd;
}

void DevicePrinterPort::write(std::string_view bytes, SourceLocation where) {
  if (fd_ < 0) open(where);
  using Clock = std::chrono::steady_clock;
  auto last_progress = Clock::now();
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      last_progress = Clock::now();
    } else if (n < 0 && errno == EINTR) {
      signals_.answer_pending();
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Not ready: wait a little for room (some devices cannot be polled,
      // so the wait is short and the write is tried again).
      if (Clock::now() - last_progress >= ready_timeout_) raise_run_time_error(DeviceTimeout, where);
      signals_.wait(fd_, POLLOUT, 50);
    } else {
      raise_run_time_error(printer_error_for_errno(n < 0 ? errno : EIO), where);
    }
  }
}

void DevicePrinterPort::close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

}  // namespace kvdemo
