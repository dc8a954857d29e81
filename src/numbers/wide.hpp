#pragma once
// Wide: the format in which the figures' expressions are evaluated.
//
// A binary floating value with a 64-bit significand that rounds to nearest,
// ties to even, after every operation. It is computed with integers only
// (a 64-bit significand and a 128-bit intermediate), so every machine gives
// the same bits; no floating type of the machine takes part.
//
// A value is a signed zero, a finite value  significand x 2^(exponent - 63)
// with the significand's top bit set, an infinity, or not a number. The
// exponent runs from MinExponent to MaxExponent, far beyond the 80-bit
// format's -16382 to 16383, so no expression over singles comes near
// either end; a result above the range becomes an infinity, one below it a
// zero of its sign.
//
// It offers what the figures need: exact construction from a Single and from
// an int, + - * /, comparisons, the floor, and rounding to the nearest
// Single (subnormals included). Zeros, infinities and not-a-number follow
// the usual rules: x - x is +0, -0 + -0 is -0, 1 / 0 is an infinity, 0 / 0
// is not a number, which compares unequal and unordered with everything.

#include <bit>
#include <compare>
#include <cstdint>

#include "numbers/types.hpp"

namespace kvdemo {

// The bits of a value as another type of the same size: std::bit_cast where
// the C++ library has it (the one of Debian's Emscripten lacks it), the
// compiler's built-in behind it otherwise.
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  return __builtin_bit_cast(To, from);
#endif
}

class Wide {
 public:
  enum class Kind : std::uint8_t { Zero, Finite, Infinite, NotANumber };
  static constexpr std::int32_t MaxExponent = 1 << 24;
  static constexpr std::int32_t MinExponent = -(1 << 24);

  constexpr Wide() noexcept = default;    // +0
  constexpr Wide(Single value) noexcept;  // exact
  constexpr Wide(int value) noexcept;     // exact

  static Wide infinity() noexcept;
  static Wide not_a_number() noexcept;

  friend Wide operator+(Wide a, Wide b) noexcept;
  friend Wide operator-(Wide a, Wide b) noexcept;
  friend Wide operator*(Wide a, Wide b) noexcept;
  friend Wide operator/(Wide a, Wide b) noexcept;
  friend Wide operator-(Wide a) noexcept;

  friend std::partial_ordering operator<=>(Wide a, Wide b) noexcept;
  friend bool operator==(Wide a, Wide b) noexcept { return (a <=> b) == 0; }

  // The largest whole number not above the value (-2.5 gives -3, -0.5 gives -1, 0.5 gives +0).
  Wide floor() const noexcept;
  // The nearest Single, ties to even, subnormals included; a value beyond
  // the largest single by half its last step or more gives an infinity.
  Single nearest_single() const noexcept;
  bool is_nan() const noexcept { return kind_ == Kind::NotANumber; }

  // The value's parts, for tests that compare it bit for bit.
  Kind kind() const noexcept { return kind_; }
  bool negative() const noexcept { return negative_; }
  std::int32_t exponent() const noexcept { return exponent_; }
  std::uint64_t significand() const noexcept { return significand_; }
  // A finite value from its parts: the significand's top bit must be set.
  static Wide from_parts(bool negative, std::int32_t exponent, std::uint64_t significand) noexcept;

 private:
  static constexpr std::uint64_t TopBit = std::uint64_t{1} << 63;
  static constexpr Wide special(Kind kind, bool negative) noexcept;
  static constexpr Wide finite(bool negative, std::int64_t exponent, std::uint64_t significand) noexcept;
  friend struct WideRounding;

  std::uint64_t significand_ = 0;
  std::int32_t exponent_ = 0;
  Kind kind_ = Kind::Zero;
  bool negative_ = false;
};

// ---------------------------------------------------------------------------
// Construction, inline so that constants such as Wide{12} cost nothing
// ---------------------------------------------------------------------------

constexpr Wide Wide::special(Kind kind, bool negative) noexcept {
  Wide value;
  value.kind_ = kind;
  value.negative_ = negative;
  if (kind == Kind::Infinite || kind == Kind::NotANumber) value.significand_ = TopBit;
  return value;
}

constexpr Wide Wide::finite(bool negative, std::int64_t exponent, std::uint64_t significand) noexcept {
  if (exponent > MaxExponent) return special(Kind::Infinite, negative);
  if (exponent < MinExponent) return special(Kind::Zero, negative);
  Wide value;
  value.kind_ = Kind::Finite;
  value.negative_ = negative;
  value.exponent_ = static_cast<std::int32_t>(exponent);
  value.significand_ = significand;
  return value;
}

constexpr Wide::Wide(Single value) noexcept {
  const auto bits = bit_cast<std::uint32_t>(value);
  const bool negative = (bits >> 31) != 0;
  const auto biased = static_cast<int>((bits >> 23) & 0xFF);
  const std::uint32_t fraction = bits & 0x7FFFFF;
  if (biased == 0xFF) {
    *this = special(fraction != 0 ? Kind::NotANumber : Kind::Infinite, negative);
  } else if (biased == 0 && fraction == 0) {
    *this = special(Kind::Zero, negative);
  } else if (biased == 0) {  // subnormal: fraction x 2^-149
    const auto length = static_cast<int>(std::bit_width(fraction));
    *this = finite(negative, -149 + length - 1, std::uint64_t{fraction} << (64 - length));
  } else {
    *this = finite(negative, biased - 127, std::uint64_t{fraction | 0x800000} << 40);
  }
}

constexpr Wide::Wide(int value) noexcept {
  if (value == 0) return;
  const std::uint64_t magnitude =
      value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const auto length = static_cast<int>(std::bit_width(magnitude));
  *this = finite(value < 0, length - 1, magnitude << (64 - length));
}

}  // namespace kvdemo
