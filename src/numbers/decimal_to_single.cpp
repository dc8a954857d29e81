#include "numbers/decimal_to_single.hpp"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "errors/run_time_error.hpp"

namespace kvdemo {

namespace {

// ---------------------------------------------------------------------------
// A natural number of any size, just enough for an exact conversion:
// 32-bit limbs, lowest first, no leading zero limb.
// ---------------------------------------------------------------------------

class Natural {
 public:
  explicit Natural(std::uint32_t value = 0) {
    if (value != 0) limbs_.push_back(value);
  }

  void multiply_add(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = static_cast<std::uint64_t>(limb) * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }

  Natural shifted_left(int bits) const {
    Natural result;
    if (limbs_.empty()) return result;
    const auto whole = static_cast<std::size_t>(bits / 32);
    const int part = bits % 32;
    result.limbs_.assign(whole, 0);
    std::uint32_t carry = 0;
    for (std::uint32_t limb : limbs_) {
      result.limbs_.push_back(part == 0 ? limb : (limb << part) | carry);
      carry = part == 0 ? 0 : limb >> (32 - part);
    }
    if (carry != 0) result.limbs_.push_back(carry);
    return result;
  }

  // this - other, for other not above this.
  void subtract(const Natural& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::int64_t difference = static_cast<std::int64_t>(limbs_[i]) - borrow -
                                (i < other.limbs_.size() ? static_cast<std::int64_t>(other.limbs_[i]) : 0);
      borrow = difference < 0 ? 1 : 0;
      if (difference < 0) difference += std::int64_t{1} << 32;
      limbs_[i] = static_cast<std::uint32_t>(difference);
    }
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  int bit_length() const {
    if (limbs_.empty()) return 0;
    int bits = static_cast<int>(limbs_.size() - 1) * 32;
    for (std::uint32_t top = limbs_.back(); top != 0; top >>= 1) ++bits;
    return bits;
  }

  friend int compare(const Natural& a, const Natural& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

 private:
  std::vector<std::uint32_t> limbs_;
};

Natural power_of_ten(int exponent) {
  Natural result(1);
  for (int i = 0; i < exponent; ++i) result.multiply_add(10, 0);
  return result;
}

// A single's significand has 24 bits; the smallest single is 2^-149.
constexpr int SignificandBits = 24;
constexpr int LowestExponent = -149;
constexpr int HighestExponent = 127 - (SignificandBits - 1);  // of the significand's last bit

}  // namespace

std::optional<DecimalDigits> decimal_value(std::string_view text) {
  std::string digits;
  int exponent = 0;
  bool point = false;
  bool any_digit = false;
  for (char c : text) {
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      any_digit = true;
      if (digits.empty() && c == '0') {
        if (point) --exponent;  // a zero after the point moves the first digit down
        continue;
      }
      digits.push_back(c);
      if (point) --exponent;
    } else {
      return std::nullopt;
    }
  }
  if (!any_digit) return std::nullopt;
  if (digits.empty()) return DecimalDigits{};
  DecimalDigits value{std::move(digits), exponent};
  drop_trailing_zeros(value);
  return value;
}

int compare_decimal(const DecimalDigits& a, const DecimalDigits& b) {
  if (a.is_zero() || b.is_zero()) return a.is_zero() == b.is_zero() ? 0 : (a.is_zero() ? -1 : 1);
  // The power of ten of the leading digit decides first, then the digits.
  const int lead_a = static_cast<int>(a.digits.size()) + a.exponent;
  const int lead_b = static_cast<int>(b.digits.size()) + b.exponent;
  if (lead_a != lead_b) return lead_a < lead_b ? -1 : 1;
  const int order = a.digits.compare(b.digits);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

Single nearest_single(const DecimalDigits& value, SourceLocation where) {
  if (value.is_zero()) return 0;
  const int lead = static_cast<int>(value.digits.size()) + value.exponent;
  // Far outside the singles: 10^39 is above the largest, 10^-46 below half
  // the smallest.
  if (lead > 39) raise_run_time_error(OverflowError, where);
  if (lead < -45) return 0;

  // The value is numerator / denominator exactly.
  Natural numerator;
  for (char c : value.digits) numerator.multiply_add(10, static_cast<std::uint32_t>(c - '0'));
  Natural denominator(1);
  if (value.exponent >= 0) {
    for (int i = 0; i < value.exponent; ++i) numerator.multiply_add(10, 0);
  } else {
    denominator = power_of_ten(-value.exponent);
  }

  // Find the power of two s that puts value / 2^s in [2^23, 2^24), or the
  // lowest one where the value is below the normal singles.
  int shift = numerator.bit_length() - denominator.bit_length() - SignificandBits;
  Natural a;
  Natural d;
  auto scale = [&] {
    a = shift < 0 ? numerator.shifted_left(-shift) : numerator;
    d = shift > 0 ? denominator.shifted_left(shift) : denominator;
  };
  scale();
  while (compare(a, d.shifted_left(SignificandBits)) >= 0) {
    ++shift;
    scale();
  }
  if (shift < LowestExponent) {
    shift = LowestExponent;
    scale();
  }

  // The quotient bit by bit, then the remainder decides the rounding.
  std::uint32_t quotient = 0;
  for (int bit = SignificandBits - 1; bit >= 0; --bit) {
    const Natural part = d.shifted_left(bit);
    if (compare(a, part) >= 0) {
      a.subtract(part);
      quotient |= std::uint32_t{1} << bit;
    }
  }
  const int half = compare(a.shifted_left(1), d);
  if (half > 0 || (half == 0 && (quotient & 1) != 0)) ++quotient;
  if (quotient == (std::uint32_t{1} << SignificandBits)) {
    quotient >>= 1;
    ++shift;
  }
  if (shift > HighestExponent) raise_run_time_error(OverflowError, where);
  return std::ldexp(static_cast<Single>(quotient), shift);
}

}  // namespace kvdemo
