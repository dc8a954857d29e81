#include "platform/process.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace kvdemo {

std::optional<std::string> environment_variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

bool standard_output_is_terminal() { return ::isatty(STDOUT_FILENO) == 1; }

bool write_to_standard_output(std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace kvdemo
