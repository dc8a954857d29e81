#pragma once
// The decimal digits of a magnitude, as the number formats, the decimal
// reader and the loan figures hold them.

#include <string>

namespace kvdemo {

// The decimal digits of a magnitude: d1...dn and the power of ten of the
// last digit, so the magnitude is d1...dn x 10^exponent. There is no leading
// zero and no trailing zero; zero is the single digit "0" with exponent 0.
struct DecimalDigits {
  std::string digits = "0";
  int exponent = 0;
  bool is_zero() const { return digits == "0"; }
  friend bool operator==(const DecimalDigits&, const DecimalDigits&) = default;
};

// Moves trailing zeros of the digits into the exponent, as DecimalDigits
// keeps them.
inline void drop_trailing_zeros(DecimalDigits& value) {
  while (value.digits.size() > 1 && value.digits.back() == '0') {
    value.digits.pop_back();
    ++value.exponent;
  }
  if (value.is_zero()) value.exponent = 0;
}

}  // namespace kvdemo
