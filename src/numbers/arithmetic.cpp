#include "numbers/arithmetic.hpp"

#include <cmath>
#include <limits>

#include "errors/run_time_error.hpp"

namespace kvdemo {

Single to_single(Wide value, SourceLocation where) {
  // The conversion rounds to nearest, ties to even; a value beyond the
  // largest single by half a step or more becomes infinite.
  const Single stored = value.nearest_single();
  if (!std::isfinite(stored)) raise_run_time_error(OverflowError, where);
  return stored;
}

Integer to_integer(Wide value, SourceLocation where) {
  if (value.is_nan()) raise_run_time_error(OverflowError, where);
  Wide whole = floor_of(value);
  const Wide fraction = value - whole;  // exact: the fraction needs no more bits than the value
  constexpr Wide half = 0.5f;
  // A tie goes to the even neighbour: whether `whole` is odd matters only then.
  if (fraction > half || (fraction == half && floor_of(whole / 2) * 2 != whole)) whole = whole + 1;
  if (whole < Wide{std::numeric_limits<Integer>::min()} || whole > Wide{std::numeric_limits<Integer>::max()}) {
    raise_run_time_error(OverflowError, where);
  }
  // A whole number from -32768 to 32767 is exact as a single.
  return static_cast<Integer>(whole.nearest_single());
}

Wide floor_of(Wide value) { return value.floor(); }

}  // namespace kvdemo
