#pragma once
// Real causes of system failures for the tests of the platform's files and
// printer: a socket where a file is expected, and an action done as another
// user (for a permission that the superuser would not be refused); and a
// scratch folder that is the current directory while a test runs.

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <functional>
#include <string>

namespace kvdemo::testing {

// A Unix socket bound at the path (which must be short); its descriptor, or
// -1. Opening the path as a file fails with "no such device or address".
inline int bound_socket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (fd < 0 || path.size() >= sizeof address.sun_path) return -1;
  std::strcpy(address.sun_path, path.c_str());
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// The action's result (0-99), computed in a child process as the user
// "nobody" (65534); -1 when the child could not become that user or failed.
// The result comes back through a pipe, not the child's exit status: under
// valgrind the status of a forked child can be valgrind's own.
inline int as_another_user(const std::function<int()>& action) {
  int result_pipe[2];
  if (::pipe(result_pipe) != 0) return -1;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(result_pipe[0]);
    ::close(result_pipe[1]);
    return -1;
  }
  if (child == 0) {
    ::close(result_pipe[0]);
    if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
      const unsigned char result = static_cast<unsigned char>(action());
      if (::write(result_pipe[1], &result, 1) != 1) ::_exit(1);
    }
    ::_exit(0);
  }
  ::close(result_pipe[1]);
  unsigned char result = 0;
  ssize_t got = 0;
  do {
    got = ::read(result_pipe[0], &result, 1);
  } while (got < 0 && errno == EINTR);
  ::close(result_pipe[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return got == 1 ? result : -1;
}

// A fresh folder under the temporary directory, the current directory
// while the object lives; then the old current directory comes back and the
// folder goes, whatever permissions a test left on it.
class ScratchCurrentDirectory {
 public:
  explicit ScratchCurrentDirectory(const std::string& name) {
    std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch folder");
    path_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~ScratchCurrentDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchCurrentDirectory(const ScratchCurrentDirectory&) = delete;
  ScratchCurrentDirectory& operator=(const ScratchCurrentDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace kvdemo::testing
