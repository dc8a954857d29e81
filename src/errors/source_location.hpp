#pragma once
// Where in the program a run-time error was raised: the file and line that
// the error report's address is made from.
//
// SourceLocation is std::source_location where the C++ library provides it.
// Older compilers (clang 14 with this C++ library) lack the built-in it needs;
// there a small stand-in takes the caller's file and line from the
// compiler's __builtin_FILE and __builtin_LINE, which, like
// std::source_location::current(), name the place of the call when used in
// a default argument.

#include <cstdint>
#if __has_include(<source_location>)
#include <source_location>
#endif

namespace kvdemo {

#if defined(__cpp_lib_source_location)

using SourceLocation = std::source_location;

#else

class SourceLocation {
 public:
  static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                          std::uint_least32_t line = __builtin_LINE()) noexcept {
    SourceLocation here;
    here.file_ = file;
    here.line_ = line;
    return here;
  }
  constexpr SourceLocation() noexcept = default;
  constexpr const char* file_name() const noexcept { return file_; }
  constexpr std::uint_least32_t line() const noexcept { return line_; }

 private:
  const char* file_ = "";
  std::uint_least32_t line_ = 0;
};

#endif

}  // namespace kvdemo
