#include "platform/posix_file_system.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "console/run_time_error.hpp"
#include "platform/system_errors.hpp"

namespace kvdemo {

namespace {

// A file open for reading (without blocking), taken in blocks of 4 KiB.
class PosixByteSource : public ByteSource {
 public:
  PosixByteSource(int descriptor, SignalChannel& signals, SourceLocation where)
      : fd_(descriptor), signals_(signals), where_(where) {}
  ~PosixByteSource() override { ::close(fd_); }
  PosixByteSource(const PosixByteSource&) = delete;
  PosixByteSource& operator=(const PosixByteSource&) = delete;

  int get() override {
    if (at_ == filled_) {
      if (at_end_ || !refill()) return -1;
    }
    return buffer_[at_++];
  }

 private:
  bool refill() {
    for (;;) {
      signals_.answer_pending();
      const ssize_t count = ::read(fd_, buffer_.data(), buffer_.size());
      if (count > 0) {
        at_ = 0;
        filled_ = static_cast<std::size_t>(count);
        return true;
      }
      if (count == 0) {
        at_end_ = true;
        return false;
      }
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        // A pipe (or a terminal) with nothing in it yet: sleep until it has.
        signals_.wait(fd_, POLLIN, -1);
        continue;
      }
      raise_run_time_error(input_error_for_errno(errno), where_);
    }
  }

  int fd_;
  SignalChannel& signals_;
  SourceLocation where_;
  std::array<unsigned char, 4096> buffer_{};
  std::size_t at_ = 0;
  std::size_t filled_ = 0;
  bool at_end_ = false;
};

// The error for a failed open. A missing file whose directory is missing
// too is "Path not found".
int open_error(const std::string& name, int error_number) {
  if (error_number == ENOENT) {
    const auto slash = name.find_last_of('/');
    if (slash != std::string::npos && slash != 0) {
      struct stat directory {};
      const std::string parent = name.substr(0, slash);
      if (::stat(parent.c_str(), &directory) != 0 || !S_ISDIR(directory.st_mode)) return PathNotFound;
    }
  }
  return input_error_for_errno(error_number);
}

}  // namespace

std::unique_ptr<ByteSource> PosixFileSystem::open_for_input(const std::string& name, SourceLocation where) {
  int fd = -1;
  do {
    // Non-blocking, so that a named pipe without a writer cannot hang the
    // open, and no read waits where it could not answer a signal.
    fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) raise_run_time_error(open_error(name, errno), where);

  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    const int error_number = errno;
    ::close(fd);
    raise_run_time_error(input_error_for_errno(error_number), where);
  }
  if (S_ISDIR(status.st_mode)) {
    ::close(fd);
    raise_run_time_error(input_error_for_errno(EISDIR), where);
  }
  return std::make_unique<PosixByteSource>(fd, signals_, where);
}

}  // namespace kvdemo
