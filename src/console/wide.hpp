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

#include <compare>
#include <cstdint>

#include "console/types.hpp"

namespace kvdemo {

class Wide {
 public:
  enum class Kind : std::uint8_t { Zero, Finite, Infinite, NotANumber };
  static constexpr std::int32_t MaxExponent = 1 << 24;
  static constexpr std::int32_t MinExponent = -(1 << 24);

  constexpr Wide() noexcept = default;  // +0
  Wide(Single value) noexcept;          // exact
  Wide(int value) noexcept;             // exact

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
  static Wide special(Kind kind, bool negative) noexcept;
  static Wide finite(bool negative, std::int64_t exponent, std::uint64_t significand) noexcept;
  friend struct WideRounding;

  std::uint64_t significand_ = 0;
  std::int32_t exponent_ = 0;
  Kind kind_ = Kind::Zero;
  bool negative_ = false;
};

}  // namespace kvdemo
