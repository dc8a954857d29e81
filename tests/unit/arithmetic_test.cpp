#include "console/arithmetic.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "console/run_time_error.hpp"

namespace kvdemo {
namespace {

constexpr Single Largest = std::numeric_limits<Single>::max();

void expect_overflow(const std::function<void()>& action, const std::string& what) {
  try {
    action();
    ADD_FAILURE() << "no error for " << what;
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.number(), OverflowError) << what;
    EXPECT_EQ(error.number(), 6) << what;
    EXPECT_STREQ(error.what(), "Overflow") << what;
  }
}

TEST(Arithmetic, StoringRoundsToTheNearestSingleTiesToEven) {
  const std::vector<std::pair<Wide, Single>> cases = {
      {Wide{1} / 3, 0.3333333432674408f},
      {16777217.0L, 16777216.0f},  // halfway: the even neighbour
      {16777219.0L, 16777220.0f},
      {16777217.5L, 16777218.0f},  // above halfway
      {-16777217.0L, -16777216.0f},
      {0.1L, 0.1f},
      {Wide{Largest}, Largest},
      {-Wide{Largest}, -Largest},
      // A quarter step beyond the largest single still rounds to it.
      {Wide{Largest} + 0x1p102L, Largest},
      {0x1p-160L, 0.0f},  // far below the smallest single: zero, not an error
  };
  for (const auto& [value, stored] : cases) {
    EXPECT_EQ(to_single(value), stored) << static_cast<double>(value);
  }
}

TEST(Arithmetic, ExpressionsCarryASixtyFourBitSignificand) {
  const Single big = 16777216.0f;  // 2^24: the last whole number a single steps by 1
  const Single one = 1.0f;
  // Evaluated in singles the 1 would be lost in the first addition.
  EXPECT_EQ(to_single(Wide{big} + one - one), 16777216.0f);
  // 2^-60 survives beside 1 in the wide format, which a double could not hold.
  EXPECT_EQ(to_single(Wide{one} + 0x1p-60L - one), 0x1p-60f);
  // Each operation rounds: 2^-64 is half a step beside 1 and is lost (ties to even).
  EXPECT_EQ(to_single(Wide{one} + 0x1p-64L - one), 0.0f);
  // The monthly interest of the first worked example: 845 x 0.2184 / 12.
  EXPECT_EQ(to_single(Wide{845.0f} * 0.2184f / 12), 15.378999710083008f);
}

TEST(Arithmetic, StoringTooLargeAResultOverflows) {
  const std::vector<std::pair<Wide, std::string>> cases = {
      {Wide{Largest} * 2, "twice the largest single"},
      {-Wide{Largest} * 2, "twice the largest negative single"},
      {Wide{Largest} + 0x1p103L, "half a step beyond the largest single (ties to even)"},
      {std::numeric_limits<Wide>::infinity(), "infinity"},
      {std::numeric_limits<Wide>::quiet_NaN(), "not a number"},
  };
  for (const auto& [value, what] : cases) {
    const Wide operand = value;
    expect_overflow([operand] { to_single(operand); }, what);
  }
}

TEST(Arithmetic, IntegerConversionRoundsTiesToEven) {
  const std::vector<std::pair<Wide, Integer>> cases = {
      {2.5L, 2},     {3.5L, 4},       {-2.5L, -2},         {-3.5L, -4},         {0.5L, 0},
      {-0.5L, 0},    {1.5L, 2},       {0.49999999L, 0},    {2.5000001L, 3},     {-2.7L, -3},
      {1994.0L, 1994}, {32767.4L, 32767}, {-32768.0L, -32768}, {-32768.5L, -32768}, {32766.5L, 32766},
  };
  for (const auto& [value, integer] : cases) {
    EXPECT_EQ(to_integer(value), integer) << static_cast<double>(value);
  }
}

TEST(Arithmetic, IntegerOutsideItsRangeOverflows) {
  const std::vector<std::pair<Wide, std::string>> cases = {
      {32767.5L, "32767.5 rounds to 32768"},
      {32768.0L, "32768"},
      {-32768.51L, "-32768.51 rounds to -32769"},
      {1e10L, "1E+10"},
      {-std::numeric_limits<Wide>::infinity(), "minus infinity"},
      {std::numeric_limits<Wide>::quiet_NaN(), "not a number"},
  };
  for (const auto& [value, what] : cases) {
    const Wide operand = value;
    expect_overflow([operand] { to_integer(operand); }, what);
  }
}

TEST(Arithmetic, IntegerPartIsTheFloor) {
  const std::vector<std::pair<Wide, Wide>> cases = {
      {-2.5L, -3.0L}, {2.5L, 2.0L},    {2.0L, 2.0L},       {-2.0L, -2.0L},
      {0.0L, 0.0L},   {-0.25L, -1.0L}, {17.999999L, 17.0L}, {1e20L, 1e20L},
  };
  for (const auto& [value, floor] : cases) {
    EXPECT_EQ(integer_part(value), floor) << static_cast<double>(value);
  }
  // The falling payment after a balance of 840.08: 840.08 x 0.02083 = 17.4988..., so 17 + 1.
  EXPECT_EQ(to_single(integer_part(Wide{840.08f} * 0.02083f) + 1), 18.0f);
}

}  // namespace
}  // namespace kvdemo
