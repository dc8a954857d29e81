#pragma once
// How a figure typed in decimal becomes a Single: the single nearest the
// decimal value of the text, ties to even, as a correctly rounded
// conversion gives it. ".2184" becomes 0.2184f, the single nearest .2184
// (0.218400001525878906...), and "17.6" becomes 17.6f. The text is read
// exactly, however many digits it has; only the final rounding to 24 bits
// (fewer for a value below the smallest normal single) loses anything.

#include <optional>
#include <string_view>

#include "numbers/decimal_digits.hpp"
#include "errors/source_location.hpp"
#include "numbers/types.hpp"

namespace kvdemo {

// The value of a text of decimal digits with at most one decimal point
// ("845", ".2184", "17.", "0.5"), at least one digit, nothing else (no
// sign, no blank, no exponent); nothing for any other text.
std::optional<DecimalDigits> decimal_value(std::string_view text);

// Compares two decimal magnitudes exactly: below 0, 0 or above 0 as a is
// below, equal to or above b.
int compare_decimal(const DecimalDigits& a, const DecimalDigits& b);

// The single nearest the magnitude, ties to even. A value nearer to
// infinity than to the largest single is "Overflow"; a value below half
// the smallest single is 0.
Single nearest_single(const DecimalDigits& value, SourceLocation where = SourceLocation::current());

}  // namespace kvdemo
