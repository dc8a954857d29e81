#include "console/arithmetic.hpp"

#include <cmath>
#include <limits>

#include "console/run_time_error.hpp"

namespace kvdemo {

Single to_single(Wide value, SourceLocation where) {
  // The conversion rounds to nearest, ties to even; a value beyond the
  // largest single by half a step or more becomes infinite.
  const Single stored = static_cast<Single>(value);
  if (!std::isfinite(stored)) raise_run_time_error(OverflowError, where);
  return stored;
}

Integer to_integer(Wide value, SourceLocation where) {
  if (std::isnan(value)) raise_run_time_error(OverflowError, where);
  Wide whole = std::floor(value);
  const Wide fraction = value - whole;  // exact: the fraction needs no more bits than the value
  if (fraction > 0.5L || (fraction == 0.5L && std::fmod(whole, 2.0L) != 0.0L)) whole += 1.0L;
  if (whole < static_cast<Wide>(std::numeric_limits<Integer>::min()) ||
      whole > static_cast<Wide>(std::numeric_limits<Integer>::max())) {
    raise_run_time_error(OverflowError, where);
  }
  return static_cast<Integer>(whole);
}

Wide integer_part(Wide value) { return std::floor(value); }

}  // namespace kvdemo
