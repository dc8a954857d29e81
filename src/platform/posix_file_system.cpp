#include "platform/posix_file_system.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "console/buffered_byte_source.hpp"
#include "errors/run_time_error.hpp"
#include "platform/configuration_places.hpp"
#include "platform/system_errors.hpp"

namespace kvdemo {

namespace {

// A file open for reading (without blocking), taken in the buffered
// source's blocks.
class PosixByteSource : public BufferedByteSource {
 public:
  PosixByteSource(int descriptor, std::string name, SignalChannel& signals, SourceLocation where)
      : fd_(descriptor), name_(std::move(name)), signals_(signals), where_(where) {}
  ~PosixByteSource() override { ::close(fd_); }

 private:
  std::size_t fill(unsigned char* into, std::size_t capacity) override {
    for (;;) {
      signals_.answer_pending();
      const ssize_t count = ::read(fd_, into, capacity);
      if (count >= 0) return static_cast<std::size_t>(count);
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        // A pipe (or a terminal) with nothing in it yet: sleep until it has.
        signals_.wait(fd_, POLLIN, -1);
        continue;
      }
      const int error_number = errno;
      raise_run_time_error(input_error_for_errno(error_number), where_,
                           name_ + ": cannot be read: " + std::strerror(error_number));
    }
  }

  int fd_;
  std::string name_;
  SignalChannel& signals_;
  SourceLocation where_;
};

// The directory part of a name ("" when it has none; "/" for a file at the root).
std::string directory_of(const std::string& name) {
  const auto slash = name.find_last_of('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : name.substr(0, slash);
}

// Whether a name's directory part names no directory ("", the current
// directory, is always there).
bool is_missing_directory(const std::string& directory) {
  if (directory.empty()) return false;
  struct stat status {};
  return ::stat(directory.c_str(), &status) != 0 || !S_ISDIR(status.st_mode);
}

// The error for a failed open, and its cause in plain words. A missing file
// whose directory is missing too is "Path not found".
[[noreturn]] void raise_open_error(const std::string& name, int error_number, SourceLocation where) {
  const std::string directory = directory_of(name);
  const int number = input_error_for_errno(error_number, error_number == ENOENT && is_missing_directory(directory));
  std::string cause;
  if (number == PathNotFound) {
    cause = "no such directory: " + directory;
  } else if (number == FileNotFound) {
    cause = directory.empty() ? "no such file in " + current_directory_words(current_directory()) : "no such file";
  } else {
    cause = input_failure_words(error_number);
  }
  raise_run_time_error(number, where, name + ": " + cause);
}

// The open file, or the errno of a failed open.
struct Opened {
  int fd = -1;
  int error_number = 0;
};

Opened open_descriptor(const std::string& name) {
  int fd = -1;
  do {
    // Non-blocking, so that a named pipe without a writer cannot hang the
    // open, and no read waits where it could not answer a signal.
    fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return {-1, errno};

  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    const int error_number = errno;
    ::close(fd);
    return {-1, error_number};
  }
  if (S_ISDIR(status.st_mode)) {
    ::close(fd);
    return {-1, EISDIR};
  }
  return {fd, 0};
}

}  // namespace

std::unique_ptr<ByteSource> PosixFileSystem::open_for_input(const std::string& name, SourceLocation where) {
  const Opened opened = open_descriptor(name);
  if (opened.fd < 0) raise_open_error(name, opened.error_number, where);
  return std::make_unique<PosixByteSource>(opened.fd, name, signals_, where);
}

std::unique_ptr<ByteSource> PosixFileSystem::open_if_present(const std::string& name, SourceLocation where) {
  const Opened opened = open_descriptor(name);
  if (opened.fd < 0) {
    // Nothing at all under the name: not there. A name that is there and
    // leads nowhere (a symbolic link to a missing file) is an error.
    const int number = input_error_for_errno(opened.error_number);
    struct stat entry {};
    if ((number == FileNotFound || number == PathNotFound) && ::lstat(name.c_str(), &entry) != 0) return nullptr;
    raise_open_error(name, opened.error_number, where);
  }
  return std::make_unique<PosixByteSource>(opened.fd, name, signals_, where);
}

}  // namespace kvdemo
