#include "numbers/wide.hpp"

#include <bit>
#include <utility>

namespace kvdemo {

namespace {

// The 128-bit intermediate: a product of two significands, a sum aligned to
// the larger operand with 63 bits to spare below it, or a dividend.
__extension__ typedef unsigned __int128 Wider;

int bit_length(Wider value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  if (high != 0) return 128 - std::countl_zero(high);
  return 64 - std::countl_zero(static_cast<std::uint64_t>(value));
}

// Magnitudes compared: zero, then finite values by exponent and significand, then infinity.
int compare_magnitudes(const Wide& a, const Wide& b) {
  if (a.kind() != b.kind()) return a.kind() < b.kind() ? -1 : 1;
  if (a.kind() != Wide::Kind::Finite) return 0;
  if (a.exponent() != b.exponent()) return a.exponent() < b.exponent() ? -1 : 1;
  if (a.significand() != b.significand()) return a.significand() < b.significand() ? -1 : 1;
  return 0;
}

}  // namespace

struct WideRounding {
  // Rounds  magnitude x 2^scale  to 64 bits, to nearest with ties to even.
  // `sticky` says that the exact value has more nonzero bits below the last
  // bit of `magnitude`; it may be set only when the magnitude holds more
  // than 64 bits, so that the bit deciding the rounding is one of its own.
  static Wide rounded(bool negative, std::int64_t scale, Wider magnitude, bool sticky) {
    const int length = bit_length(magnitude);
    std::int64_t exponent = scale + length - 1;
    if (length <= 64) return Wide::finite(negative, exponent, static_cast<std::uint64_t>(magnitude) << (64 - length));
    const int dropped_bits = length - 64;
    auto significand = static_cast<std::uint64_t>(magnitude >> dropped_bits);
    const Wider dropped = magnitude & ((Wider{1} << dropped_bits) - 1);
    const Wider half = Wider{1} << (dropped_bits - 1);
    const bool up = dropped > half || (dropped == half && (sticky || (significand & 1) != 0));
    if (up && ++significand == 0) {  // carried into the next binade
      significand = Wide::TopBit;
      ++exponent;
    }
    return Wide::finite(negative, exponent, significand);
  }
};

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

Wide Wide::from_parts(bool negative, std::int32_t exponent, std::uint64_t significand) noexcept {
  return finite(negative, exponent, significand | TopBit);
}

Wide Wide::infinity() noexcept { return special(Kind::Infinite, false); }
Wide Wide::not_a_number() noexcept { return special(Kind::NotANumber, false); }

// ---------------------------------------------------------------------------
// Arithmetic
// ---------------------------------------------------------------------------

Wide operator-(Wide a) noexcept {
  a.negative_ = !a.negative_;
  return a;
}

Wide operator+(Wide a, Wide b) noexcept {
  using Kind = Wide::Kind;
  if (a.is_nan() || b.is_nan()) return Wide::not_a_number();
  if (a.kind_ == Kind::Infinite || b.kind_ == Kind::Infinite) {
    if (a.kind_ == Kind::Infinite && b.kind_ == Kind::Infinite && a.negative_ != b.negative_) {
      return Wide::not_a_number();
    }
    return a.kind_ == Kind::Infinite ? a : b;
  }
  if (a.kind_ == Kind::Zero && b.kind_ == Kind::Zero) return Wide::special(Kind::Zero, a.negative_ && b.negative_);
  if (a.kind_ == Kind::Zero) return b;
  if (b.kind_ == Kind::Zero) return a;

  if (compare_magnitudes(a, b) < 0) std::swap(a, b);
  // The larger significand sits at bits 63 to 126, the smaller below it,
  // shifted right by the difference of exponents; what falls off the bottom
  // is only remembered as nonzero.
  const Wider larger = Wider{a.significand_} << 63;
  const Wider smaller_aligned = Wider{b.significand_} << 63;
  const std::int64_t shift = std::int64_t{a.exponent_} - b.exponent_;
  Wider smaller = 0;
  bool sticky = true;
  if (shift < 128) {
    const auto bits = static_cast<int>(shift);
    smaller = smaller_aligned >> bits;
    sticky = bits > 0 && (smaller_aligned & ((Wider{1} << bits) - 1)) != 0;
  }
  const std::int64_t scale = std::int64_t{a.exponent_} - 126;
  if (a.negative_ == b.negative_) return WideRounding::rounded(a.negative_, scale, larger + smaller, sticky);
  // Subtracting a smaller operand with bits lost below: the exact difference
  // lies strictly between (larger - smaller - 1) and (larger - smaller).
  const Wider difference = larger - smaller - (sticky ? 1 : 0);
  if (difference == 0) return Wide{};  // exact cancellation gives +0
  return WideRounding::rounded(a.negative_, scale, difference, sticky);
}

Wide operator-(Wide a, Wide b) noexcept { return a + -b; }

Wide operator*(Wide a, Wide b) noexcept {
  using Kind = Wide::Kind;
  const bool negative = a.negative_ != b.negative_;
  if (a.is_nan() || b.is_nan()) return Wide::not_a_number();
  if (a.kind_ == Kind::Infinite || b.kind_ == Kind::Infinite) {
    if (a.kind_ == Kind::Zero || b.kind_ == Kind::Zero) return Wide::not_a_number();
    return Wide::special(Kind::Infinite, negative);
  }
  if (a.kind_ == Kind::Zero || b.kind_ == Kind::Zero) return Wide::special(Kind::Zero, negative);
  const Wider product = Wider{a.significand_} * b.significand_;
  const std::int64_t scale = std::int64_t{a.exponent_} + b.exponent_ - 126;
  return WideRounding::rounded(negative, scale, product, false);
}

Wide operator/(Wide a, Wide b) noexcept {
  using Kind = Wide::Kind;
  const bool negative = a.negative_ != b.negative_;
  if (a.is_nan() || b.is_nan()) return Wide::not_a_number();
  if (a.kind_ == Kind::Infinite) {
    return b.kind_ == Kind::Infinite ? Wide::not_a_number() : Wide::special(Kind::Infinite, negative);
  }
  if (b.kind_ == Kind::Infinite) return Wide::special(Kind::Zero, negative);
  if (b.kind_ == Kind::Zero) {
    return a.kind_ == Kind::Zero ? Wide::not_a_number() : Wide::special(Kind::Infinite, negative);
  }
  if (a.kind_ == Kind::Zero) return Wide::special(Kind::Zero, negative);
  // The dividend is shifted so that the quotient has exactly 64 bits.
  const bool below = a.significand_ < b.significand_;
  const Wider dividend = Wider{a.significand_} << (below ? 64 : 63);
  const auto quotient = static_cast<std::uint64_t>(dividend / b.significand_);
  const auto remainder = static_cast<std::uint64_t>(dividend - Wider{quotient} * b.significand_);
  // Two more bits stand for the remainder: 11 above a half, 10 a half, 01 below.
  const Wider twice_remainder = Wider{remainder} << 1;
  const unsigned tail = twice_remainder > b.significand_ ? 3 : twice_remainder == b.significand_ ? 2 : remainder != 0 ? 1 : 0;
  const std::int64_t scale = std::int64_t{a.exponent_} - b.exponent_ - (below ? 64 : 63) - 2;
  return WideRounding::rounded(negative, scale, (Wider{quotient} << 2) | tail, false);
}

// ---------------------------------------------------------------------------
// Comparison, floor, rounding to a single
// ---------------------------------------------------------------------------

std::partial_ordering operator<=>(Wide a, Wide b) noexcept {
  if (a.is_nan() || b.is_nan()) return std::partial_ordering::unordered;
  const auto sign = [](const Wide& value) { return value.kind_ == Wide::Kind::Zero ? 0 : value.negative_ ? -1 : 1; };
  const int sign_a = sign(a);
  const int sign_b = sign(b);
  if (sign_a != sign_b) return sign_a <=> sign_b;
  const int magnitude = compare_magnitudes(a, b);
  return sign_a < 0 ? 0 <=> magnitude : magnitude <=> 0;
}

Wide Wide::floor() const noexcept {
  if (kind_ != Kind::Finite || exponent_ >= 63) return *this;  // already whole
  if (exponent_ < 0) return negative_ ? Wide{-1} : Wide{};
  const int fraction_bits = 63 - exponent_;
  const std::uint64_t fraction_mask = (std::uint64_t{1} << fraction_bits) - 1;
  std::uint64_t whole = significand_ & ~fraction_mask;
  if (negative_ && (significand_ & fraction_mask) != 0) {
    whole += std::uint64_t{1} << fraction_bits;
    if (whole == 0) return finite(true, std::int64_t{exponent_} + 1, TopBit);  // carried into the next binade
  }
  return finite(negative_, exponent_, whole);
}

Single Wide::nearest_single() const noexcept {
  const std::uint32_t sign = negative_ ? 0x80000000u : 0u;
  switch (kind_) {
    case Kind::Zero:
      return bit_cast<Single>(sign);
    case Kind::Infinite:
      return bit_cast<Single>(sign | 0x7F800000u);
    case Kind::NotANumber:
      return bit_cast<Single>(0x7FC00000u);
    case Kind::Finite:
      break;
  }
  if (exponent_ > 127) return bit_cast<Single>(sign | 0x7F800000u);
  // The single's last bit weighs 2^(exponent - 23), or 2^-149 among the subnormals.
  const bool subnormal = exponent_ - 23 < -149;
  const int dropped_bits = subnormal ? -149 - (exponent_ - 63) : 40;
  std::uint64_t kept = 0;
  bool up = false;
  if (dropped_bits == 64) {
    up = significand_ > TopBit;  // exactly half the smallest subnormal ties to zero
  } else if (dropped_bits < 64) {
    kept = significand_ >> dropped_bits;
    const std::uint64_t dropped = significand_ & ((std::uint64_t{1} << dropped_bits) - 1);
    const std::uint64_t half = std::uint64_t{1} << (dropped_bits - 1);
    up = dropped > half || (dropped == half && (kept & 1) != 0);
  }
  if (up) ++kept;
  // A normal single is (exponent + 127) << 23 plus its fraction; adding the
  // kept bits with their leading 1 lets a carry step into the next binade,
  // and past the largest single into infinity.
  const auto magnitude = subnormal ? static_cast<std::uint32_t>(kept)
                                   : (static_cast<std::uint32_t>(exponent_ + 126) << 23) + static_cast<std::uint32_t>(kept);
  return bit_cast<Single>(sign | magnitude);
}

}  // namespace kvdemo
