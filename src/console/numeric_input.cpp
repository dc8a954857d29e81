#include "console/numeric_input.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "errors/run_time_error.hpp"
#include "console/strings.hpp"

namespace kvdemo {

namespace {

constexpr int EndOfFileMark = 26;  // Ctrl-Z
constexpr int Tab = 9;
constexpr int CarriageReturn = 13;
constexpr int LineFeed = 10;

bool is_digit(int c) { return c >= '0' && c <= '9'; }
// A byte of the file (0 to 255), its letters a-z as A-Z.
char upper(int c) { return upper_case(static_cast<char>(c)); }

// The number in one field, built up character by character. A decimal
// number is kept exactly as its first significant digits, a flag for any
// non-zero digit beyond them, and the position of the decimal point, so a
// field of any length is rounded exactly without being stored.
class FieldNumber {
 public:
  // Offers the next character of the field; once a character cannot
  // continue the number the rest of the field is ignored.
  void feed(int c) {
    if (c == Tab || state_ == State::Done) return;
    switch (state_) {
      case State::Start:
        if (c == '+' || c == '-') {
          negative_ = (c == '-');
          state_ = State::AfterSign;
          return;
        }
        if (c == '&') {
          state_ = State::Ampersand;
          return;
        }
        [[fallthrough]];
      case State::AfterSign:
      case State::IntegerDigits:
        if (is_digit(c)) {
          integer_digit(c - '0');
          state_ = State::IntegerDigits;
        } else if (c == '.') {
          state_ = State::Fraction;
        } else if (state_ == State::IntegerDigits && is_exponent_letter(c)) {
          state_ = State::ExponentStart;
        } else {
          state_ = State::Done;
        }
        return;
      case State::Fraction:
        if (is_digit(c)) {
          fraction_digit(c - '0');
        } else if (has_mantissa_digits_ && is_exponent_letter(c)) {
          state_ = State::ExponentStart;
        } else {
          state_ = State::Done;
        }
        return;
      case State::ExponentStart:
        if (c == '+' || c == '-') {
          exponent_negative_ = (c == '-');
          state_ = State::ExponentSign;
          return;
        }
        [[fallthrough]];
      case State::ExponentSign:
      case State::ExponentDigits:
        if (is_digit(c)) {
          if (exponent_ < ExponentLimit) exponent_ = exponent_ * 10 + (c - '0');
          state_ = State::ExponentDigits;
        } else {
          state_ = State::Done;
        }
        return;
      case State::Ampersand:
        if (upper(c) == 'H') {
          radix_ = 16;
          state_ = State::RadixDigits;
        } else if (upper(c) == 'O') {
          radix_ = 8;
          state_ = State::RadixDigits;
        } else {
          state_ = State::Done;
        }
        return;
      case State::RadixDigits: {
        const int digit = radix_digit(c);
        if (digit < 0) {
          state_ = State::Done;
        } else if (radix_value_ <= 0xFFFF) {
          radix_value_ = radix_value_ * radix_ + digit;
        }
        return;
      }
      case State::Done:
        return;
    }
  }

  // The field's value, or nothing when it does not fit a signed 16-bit integer.
  std::optional<Integer> value() const {
    if (radix_ != 10) {
      // Hexadecimal and octal values are 16-bit patterns: &HFFFF is -1.
      if (radix_value_ > 0xFFFF) return std::nullopt;
      const std::int64_t pattern = radix_value_ >= 0x8000 ? radix_value_ - 0x10000 : radix_value_;
      return static_cast<Integer>(pattern);
    }
    const std::optional<std::int64_t> magnitude = rounded_magnitude();
    if (!magnitude) return std::nullopt;
    const std::int64_t result = negative_ ? -*magnitude : *magnitude;
    if (result < -32768 || result > 32767) return std::nullopt;
    return static_cast<Integer>(result);
  }

 private:
  enum class State {
    Start,
    AfterSign,
    IntegerDigits,
    Fraction,
    ExponentStart,
    ExponentSign,
    ExponentDigits,
    Ampersand,
    RadixDigits,
    Done
  };
  static constexpr int KeptDigits = 40;
  static constexpr std::int64_t ExponentLimit = 1'000'000'000'000;

  static bool is_exponent_letter(int c) { return upper(c) == 'E' || upper(c) == 'D'; }

  int radix_digit(int c) const {
    int digit = -1;
    if (is_digit(c)) {
      digit = c - '0';
    } else if (upper(c) >= 'A' && upper(c) <= 'F') {
      digit = upper(c) - 'A' + 10;
    }
    return digit < radix_ ? digit : -1;
  }

  void keep(int digit) {
    if (kept_ < KeptDigits) {
      digits_[static_cast<std::size_t>(kept_++)] = static_cast<std::uint8_t>(digit);
    } else if (digit != 0) {
      beyond_nonzero_ = true;
    }
  }
  void integer_digit(int digit) {
    has_mantissa_digits_ = true;
    if (kept_ == 0 && digit == 0) return;  // a leading zero
    keep(digit);
    ++point_;
  }
  void fraction_digit(int digit) {
    has_mantissa_digits_ = true;
    if (kept_ == 0 && digit == 0) {
      --point_;  // a zero right after the point moves the first digit down
      return;
    }
    keep(digit);
  }

  // The value is 0.d1d2d3... times ten to the power point_ + exponent; its
  // magnitude rounded to an integer, ties to even.
  // Nothing when it is 100000 or more.
  std::optional<std::int64_t> rounded_magnitude() const {
    if (kept_ == 0) return 0;
    const std::int64_t point = point_ + (exponent_negative_ ? -exponent_ : exponent_);
    if (point > 5) return std::nullopt;  // 100000 or more
    if (point < 0) return 0;                                      // below 0.1
    std::int64_t whole = 0;
    for (std::int64_t i = 0; i < point; ++i) whole = whole * 10 + digit_at(i);
    const int first = digit_at(point);
    bool rest_nonzero = beyond_nonzero_;
    for (std::int64_t i = point + 1; i < kept_ && !rest_nonzero; ++i) rest_nonzero = digit_at(i) != 0;
    if (first > 5 || (first == 5 && (rest_nonzero || whole % 2 == 1))) ++whole;
    return whole;
  }
  int digit_at(std::int64_t i) const { return i < kept_ ? digits_[static_cast<std::size_t>(i)] : 0; }

  State state_ = State::Start;
  bool negative_ = false;
  bool has_mantissa_digits_ = false;
  std::array<std::uint8_t, KeptDigits> digits_{};
  int kept_ = 0;
  bool beyond_nonzero_ = false;
  std::int64_t point_ = 0;
  bool exponent_negative_ = false;
  std::int64_t exponent_ = 0;
  int radix_ = 10;
  std::int64_t radix_value_ = 0;
};

}  // namespace

int NumericInput::peek() {
  if (lookahead_ == NoByte) {
    int byte = -1;
    if (!ended_) byte = source_.get();
    if (byte < 0 || byte == EndOfFileMark) {
      if (!ended_) ended_at_mark_ = byte == EndOfFileMark;
      ended_ = true;
      byte = -1;
    }
    lookahead_ = byte;
  }
  return lookahead_;
}

int NumericInput::next() {
  const int byte = peek();
  lookahead_ = NoByte;
  return byte;
}

Integer NumericInput::read_integer(SourceLocation where) {
  ++fields_;
  while (peek() == ' ') next();
  if (peek() < 0) {
    raise_run_time_error(InputPastEndOfFile, where,
                         named("the file ends before value " + std::to_string(fields_) +
                               (ended_at_mark_ ? " (at a Ctrl-Z, which ends it)" : "")));
  }

  // Takes the line end that starts at the next byte, if there is one.
  auto take_line_end = [this] {
    if (peek() == CarriageReturn) {
      next();
      if (peek() == LineFeed) next();
      return true;
    }
    if (peek() == LineFeed) {
      next();
      return true;
    }
    return false;
  };

  FieldNumber number;
  for (;;) {
    const int c = next();
    if (c < 0 || c == ',' || c == LineFeed) break;
    if (c == CarriageReturn) {
      if (peek() == LineFeed) next();
      break;
    }
    if (c == ' ') {
      // Blanks after the field, with one comma or one line end after them,
      // form its separator.
      while (peek() == ' ') next();
      if (peek() == ',') {
        next();
      } else {
        take_line_end();
      }
      break;
    }
    number.feed(c);
  }
  const std::optional<Integer> value = number.value();
  if (!value) {
    raise_run_time_error(OverflowError, where,
                         named("value " + std::to_string(fields_) +
                               " does not fit a 16-bit integer (-32768 to 32767)"));
  }
  return *value;
}

std::string NumericInput::named(std::string cause) const {
  return file_name_.empty() ? cause : file_name_ + ": " + cause;
}

void NumericInput::read_integers(std::span<Integer> into, SourceLocation where) {
  for (Integer& value : into) value = read_integer(where);
}

}  // namespace kvdemo
