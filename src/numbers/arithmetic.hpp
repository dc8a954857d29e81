#pragma once
// Storing results of the arithmetic model. An expression is written in Wide
// from Single operands, e.g.  to_single(Wide{b} * Wide{rate} / 12),  and
// rounded once to Single when it is stored.

#include "errors/source_location.hpp"

#include "numbers/types.hpp"
#include "numbers/wide.hpp"

namespace kvdemo {

// Rounds to the nearest Single (ties to even); a result too large for a
// Single (or not a number) raises "Overflow".
Single to_single(Wide value, SourceLocation where = SourceLocation::current());
// Rounds to the nearest Integer (ties to even: 2.5 gives 2, 3.5 gives 4); a
// result outside -32768 to 32767 raises "Overflow".
Integer to_integer(Wide value, SourceLocation where = SourceLocation::current());
// The integer part of a value as the arithmetic takes it: its floor (-2.5
// gives -3).
Wide floor_of(Wide value);

}  // namespace kvdemo
