// Any bytes as a typed figure: the text is a decimal figure (digits and at
// most one point) or it is not, and a figure becomes the single nearest its
// value. The C library's strtof, correctly rounded, must give the same
// single for every figure, and an "Overflow" exactly where it overflows to
// infinity.

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "numbers/decimal_to_single.hpp"
#include "errors/run_time_error.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto value = kvdemo::decimal_value(text);
  bool figure = !text.empty() && text.find_first_not_of("0123456789.") == std::string::npos &&
                text.find_first_of("0123456789") != std::string::npos && text.find('.') == text.rfind('.');
  if (value.has_value() != figure) {
    std::fprintf(stderr, "decimal_value took or refused a text it must not\n");
    std::abort();
  }
  if (!value) return 0;

  errno = 0;
  const float expected = std::strtof(text.c_str(), nullptr);
  const bool overflows = std::isinf(expected);
  try {
    const float single = kvdemo::nearest_single(*value);
    if (overflows || single != expected) {
      std::fprintf(stderr, "%.9g, not %.9g\n", static_cast<double>(single), static_cast<double>(expected));
      std::abort();
    }
  } catch (const kvdemo::RunTimeError& error) {
    if (!overflows || error.number() != kvdemo::OverflowError) {
      std::fprintf(stderr, "error %d where the figure is %.9g\n", error.number(), static_cast<double>(expected));
      std::abort();
    }
  }
  return 0;
}
