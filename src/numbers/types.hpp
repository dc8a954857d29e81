#pragma once
// The arithmetic model of the system's figures.
//
// Every stored figure is a Single (IEEE binary32). The year and the payment
// mode are Integers (signed 16 bits). Each expression is evaluated from
// Single operands in Wide (numbers/wide.hpp), a binary format with a 64-bit
// significand that rounds to nearest (ties to even) after every operation;
// the result is rounded to Single when it is stored.

#include <cstdint>
#include <limits>

namespace kvdemo {

using Single = float;
using Integer = std::int16_t;

static_assert(std::numeric_limits<Single>::is_iec559 && std::numeric_limits<Single>::digits == 24,
              "Single must be IEEE binary32");

}  // namespace kvdemo
