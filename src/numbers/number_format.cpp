/*
 * Turns singles into text by working on their decimal digits. A single is expanded by
 * decimal_expansion, cut by round_to_digits and only then laid out, so the widths are counted on
 * digits that already include carries. The plain format keeps seven digits, while the picture
 * format rounds at the picture's last decimal. format_cents uses a picture wide enough for any
 * single and strips the padding. An infinite or NaN single raises the overflow error before any
 * text is made.
 */
#include "numbers/number_format.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "errors/run_time_error.hpp"

namespace kvdemo {

namespace {

int digit_count(const DecimalDigits& value) { return static_cast<int>(value.digits.size()); }

// Digits before the decimal point: n + e (0 or less for a magnitude below 1).
int integer_digit_count(const DecimalDigits& value) { return digit_count(value) + value.exponent; }

// The digit that stands for 10^power, '0' where the digits do not reach.
char digit_at(const DecimalDigits& value, int power) {
  // For 12.34, held as "1234" with exponent -2, power 0 gives index 4 - 1 - 2 = 1, the digit 2.
  const int index = digit_count(value) - 1 - (power - value.exponent);
  if (index < 0 || index >= digit_count(value)) return '0';
  return value.digits[static_cast<std::size_t>(index)];
}

// "E", the sign, and at least two digits.
std::string exponent_text(int exponent) {
  std::string digits = std::to_string(std::abs(exponent));
  if (digits.size() < 2) digits.insert(digits.begin(), '0');
  return std::string("E") + (exponent < 0 ? '-' : '+') + digits;
}

}  // namespace

DecimalDigits decimal_expansion(Single value) {
  if (!std::isfinite(value)) raise_run_time_error(OverflowError);
  const double magnitude = std::fabs(static_cast<double>(value));
  if (magnitude == 0.0) return {};
  // "d.ddddddddddddddde+XX": the exact value of the single rounded to 16
  // significant digits.
  char text[32];
  std::snprintf(text, sizeof text, "%.15e", magnitude);
  DecimalDigits result;
  result.digits.assign(1, text[0]);
  result.digits.append(text + 2, 15);
  // The 16 digits are read as a whole number, hence the 15 taken off: 17.5 prints as
  // 1.750000000000000e+01, giving exponent -14, and dropping 13 zeros leaves "175" with exponent
  // -1.
  result.exponent = std::atoi(text + 18) - 15;
  drop_trailing_zeros(result);
  return result;
}

DecimalDigits round_to_digits(const DecimalDigits& value, int significant) {
  if (value.is_zero() || significant >= digit_count(value)) return value;
  if (significant < 0) return {};
  const auto kept = static_cast<std::size_t>(significant);
  DecimalDigits result{value.digits.substr(0, kept), value.exponent + (digit_count(value) - significant)};
  if (value.digits[kept] >= '5') {
    std::size_t position = kept;
    while (position > 0 && result.digits[position - 1] == '9') result.digits[--position] = '0';
    // The carry ran past the first digit, or no digit was kept: 99.96 to 3 digits becomes "1000"
    // with exponent -1, and 0.7 to 0 digits becomes 1.
    if (position == 0) {
      result.digits.insert(result.digits.begin(), '1');
    } else {
      ++result.digits[position - 1];
    }
  }
  if (result.digits.empty()) return {};
  drop_trailing_zeros(result);
  return result;
}

std::string format_plain_digits(bool negative, const DecimalDigits& magnitude) {
  const DecimalDigits rounded = round_to_digits(magnitude, 7);
  const std::string& digits = rounded.digits;
  const int n = digit_count(rounded);
  const int e = rounded.exponent;
  const int p = n + e;
  std::string text(1, negative ? '-' : ' ');
  // p is the count of digits before the point. 0.0000001 has e = -7 and stays fixed, 0.00000012
  // has e = -8 and becomes 1.2E-07, and 10000000 has p = 8 and becomes 1E+07.
  if (e > 7 || e < -7 || p > 7) {
    text += digits[0];
    if (n > 1) {
      text += '.';
      text.append(digits, 1);
    }
    text += exponent_text(p - 1);
  } else if (p <= 0) {
    // No zero is written before the point: 0.05 has p = -1 and gives ".05".
    text += '.';
    text += std::string(static_cast<std::size_t>(-p), '0');
    text += digits;
  } else if (p >= n) {
    text += digits;
    text += std::string(static_cast<std::size_t>(p - n), '0');
  } else {
    text.append(digits, 0, static_cast<std::size_t>(p));
    text += '.';
    text.append(digits, static_cast<std::size_t>(p));
  }
  text += ' ';
  return text;
}

std::string format_plain(Single value) { return format_plain_digits(value < 0.0f, decimal_expansion(value)); }

std::string format_plain(Integer value) {
  // Held as int because the magnitude of -32768 does not fit an Integer.
  const int whole = value;
  std::string text(1, whole < 0 ? '-' : ' ');
  text += std::to_string(std::abs(whole));
  text += ' ';
  return text;
}

std::string format_picture(Single value, std::string_view picture) {
  const auto point = picture.find('.');
  const bool has_point = point != std::string_view::npos;
  const int before = static_cast<int>(has_point ? point : picture.size());
  const int after = has_point ? static_cast<int>(picture.size() - point - 1) : 0;

  // The sign comes from the value before rounding, so -0.001 in "##.##" shows as "-0.00".
  const bool negative = value < 0.0f;
  const std::string sign = negative ? "-" : "";
  const int s = negative ? 1 : 0;
  const DecimalDigits expansion = decimal_expansion(value);

  // Round at the last decimal of the picture; a magnitude that lies wholly
  // beyond it is left alone (its decimals show as zeros).
  const int places = integer_digit_count(expansion) + after;
  const DecimalDigits rounded = places < 0 ? expansion : round_to_digits(expansion, places);
  // Zero is held as one digit but must count as no integer digits, so that it takes the same path
  // as a magnitude below 1.
  const int k = rounded.is_zero() ? 0 : std::max(0, integer_digit_count(rounded));

  std::string integer_digits;
  for (int power = k - 1; power >= 0; --power) integer_digits += digit_at(rounded, power);
  std::string fraction;
  if (has_point) {
    fraction += '.';
    for (int power = -1; power >= -after; --power) fraction += digit_at(rounded, power);
  }

  const int excess = k + s - before;
  if (excess <= 0) {
    const int fill = -excess;
    // The leading 0 uses up one free position: 0.5 in "##.##" gives " 0.50". Without a free
    // position it is left out, so -0.5 in "#.##" gives "-.50".
    if (k == 0 && fill > 0) return std::string(static_cast<std::size_t>(fill - 1), ' ') + sign + "0" + fraction;
    return std::string(static_cast<std::size_t>(fill), ' ') + sign + integer_digits + fraction;
  }
  if (excess <= 4) return "%" + sign + integer_digits + fraction;

  // Far too wide: the exponent form, with one position less before the point.
  const int shown = std::max(0, before - 1);
  // Rounds the expansion afresh, not the already rounded digits, to avoid rounding twice. 1234567
  // in "##.##" keeps 1 + 2 digits and gives "% 1.23E+06".
  const DecimalDigits scaled = round_to_digits(expansion, shown + after);
  const int top = integer_digit_count(scaled) - 1;
  std::string text = "%";
  text += negative ? '-' : ' ';
  for (int j = 0; j < shown; ++j) text += digit_at(scaled, top - j);
  if (has_point) {
    text += '.';
    for (int j = shown; j < shown + after; ++j) text += digit_at(scaled, top - j);
  }
  // Counted on the scaled digits so that a carry raises the exponent: 9999999 in "##.##" gives "%
  // 1.00E+07".
  text += exponent_text(integer_digit_count(scaled) - shown);
  return text;
}

// The largest single has 39 integer digits, so with a minus sign it just fills the 40 positions
// and the "%" forms are not reached.
std::string format_cents(Single value) {
  // Room for every single's integer digits and its sign.
  static const std::string picture = std::string(40, '#') + ".##";
  std::string text = format_picture(value, picture);
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

}  // namespace kvdemo
