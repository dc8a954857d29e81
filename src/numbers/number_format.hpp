#pragma once
// The texts of numbers: the plain format (sign or blank, digits, one
// trailing blank) and pictures such as "######.##".

#include <string>
#include <string_view>

#include "numbers/decimal_digits.hpp"
#include "numbers/types.hpp"

namespace kvdemo {

std::string format_plain(Single value);
std::string format_plain(Integer value);
// Exactly the picture's width, or wider with the "%" overflow marker.
std::string format_picture(Single value, std::string_view picture);
// A figure rounded to two decimals as the pictures round it, without
// padding and never with the overflow mark: "845.00", "17.60", "-767.72",
// "10000000.00".
std::string format_cents(Single value);

// The magnitude of a single to 16 significant digits, correctly rounded.
DecimalDigits decimal_expansion(Single value);
// Rounds to a number of significant digits by looking at the next digit
// only: 5 or more rounds up (half away from zero), with carries. Rounding to
// 0 digits keeps only what the first digit carries; fewer gives zero.
DecimalDigits round_to_digits(const DecimalDigits& value, int significant);
// The plain text of a magnitude with its sign, from its digits: rounded to
// 7 significant digits, fixed or exponent form, one trailing blank.
std::string format_plain_digits(bool negative, const DecimalDigits& magnitude);

}  // namespace kvdemo
