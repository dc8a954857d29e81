#include "platform/posix_file_system.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "console/run_time_error.hpp"

namespace kvdemo {

namespace {

// A file open for reading, taken in blocks of 4 KiB.
class PosixByteSource : public ByteSource {
 public:
  PosixByteSource(int descriptor, SourceLocation where) : fd_(descriptor), where_(where) {}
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
        // A pipe whose writer has not written yet: sleep until it does.
        pollfd waiting{fd_, POLLIN, 0};
        ::poll(&waiting, 1, -1);
        continue;
      }
      raise_run_time_error(input_error_for_errno(errno), where_);
    }
  }

  int fd_;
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
    // Non-blocking, so that a named pipe without a writer cannot hang the open.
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
  // Reads block from here on, as reads of a file do.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return std::make_unique<PosixByteSource>(fd, where);
}

}  // namespace kvdemo
