#include "numbers/arithmetic.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "errors/run_time_error.hpp"

namespace kvdemo {
namespace {

constexpr Single Largest = std::numeric_limits<Single>::max();
constexpr Single SmallestSubnormal = std::numeric_limits<Single>::denorm_min();  // 2^-149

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

// An expression over three single operands, evaluated in Wide. The operands
// are data of the case, so nothing but Wide's own arithmetic decides the
// result (no literal of a wider type can promote the expression).
struct ExpressionCase {
  const char* what;
  Single a, b, c;
  Wide (*expression)(Wide a, Wide b, Wide c);
  Single stored;
};

void expect_stored(const std::vector<ExpressionCase>& cases) {
  for (const auto& test : cases) {
    EXPECT_EQ(to_single(test.expression(Wide{test.a}, Wide{test.b}, Wide{test.c})), test.stored) << test.what;
  }
}

TEST(Arithmetic, StoringRoundsToTheNearestSingleTiesToEven) {
  expect_stored({
      {"1 / 3", 1, 3, 0, [](Wide a, Wide b, Wide) { return a / b; }, 0.3333333432674408f},
      {"1 / 10", 1, 10, 0, [](Wide a, Wide b, Wide) { return a / b; }, 0.1f},
      {"2^24 + 1, halfway: the even neighbour", 0x1p24f, 1, 0, [](Wide a, Wide b, Wide) { return a + b; },
       16777216.0f},
      {"2^24 + 3, halfway: the even neighbour", 0x1p24f, 3, 0, [](Wide a, Wide b, Wide) { return a + b; },
       16777220.0f},
      {"2^24 + 1.5, above halfway", 0x1p24f, 1, 0.5f, [](Wide a, Wide b, Wide c) { return a + b + c; }, 16777218.0f},
      {"-(2^24 + 1)", -0x1p24f, -1, 0, [](Wide a, Wide b, Wide) { return a + b; }, -16777216.0f},
      // A hair above halfway: the hair is 2^-60, which only a significand of
      // more than 53 bits keeps; with 53 bits the sum is an exact tie and goes
      // down to 1.
      {"1 + 2^-24 + 2^-60", 1, 0x1p-24f, 0x1p-60f, [](Wide a, Wide b, Wide c) { return a + b + c; },
       0x1.000002p0f},
      {"the largest single", Largest, 0, 0, [](Wide a, Wide, Wide) { return a; }, Largest},
      {"minus the largest single", Largest, 0, 0, [](Wide a, Wide, Wide) { return -a; }, -Largest},
      // A quarter step (2^102) beyond the largest single still rounds to it.
      {"largest + 2^102", Largest, 0x1p102f, 0, [](Wide a, Wide b, Wide) { return a + b; }, Largest},
      {"2^-160, far below the smallest single: zero, not an error", 0x1p-80f, 0, 0,
       [](Wide a, Wide, Wide) { return a * a; }, 0.0f},
      // Subnormal results, to the last step of 2^-149.
      {"2^-149, the smallest subnormal", 0x1p-75f, 0x1p-74f, 0, [](Wide a, Wide b, Wide) { return a * b; },
       SmallestSubnormal},
      {"2^-150, half the smallest subnormal: ties to zero", 0x1p-75f, 0, 0, [](Wide a, Wide, Wide) { return a * a; },
       0.0f},
      {"2^-150 and a little more rounds up to 2^-149", 0x1p-75f, 0x1p-60f, 0,
       [](Wide a, Wide b, Wide) { return a * a + b * a * a; }, SmallestSubnormal},
      {"3 x 2^-150: ties to 2 x 2^-149", 0x1p-75f, 3, 0, [](Wide a, Wide b, Wide) { return a * a * b; },
       0x1p-148f},
      {"2^-126 - 2^-150, the largest subnormal and a half step: ties to the smallest normal", 0x1p-126f, 0x1p-75f,
       0, [](Wide a, Wide b, Wide) { return a - b * b; }, 0x1p-126f},
      {"2^-126 - 3 x 2^-150: ties to the even subnormal below", 0x1p-126f, 0x1p-75f, 3,
       [](Wide a, Wide b, Wide c) { return a - b * b * c; }, 0x1p-126f - 0x1p-148f},
  });
}

TEST(Arithmetic, StoringKeepsTheSignOfZero) {
  const Single one = 1;
  const Single zero = 0;
  EXPECT_FALSE(std::signbit(to_single(Wide{one} - Wide{one})));
  EXPECT_TRUE(std::signbit(to_single(Wide{-zero} + Wide{-zero})));
  EXPECT_FALSE(std::signbit(to_single(Wide{-zero} + Wide{zero})));
  EXPECT_TRUE(std::signbit(to_single(Wide{-zero} * Wide{3})));
  EXPECT_TRUE(std::signbit(to_single(Wide{zero} / Wide{-3})));
  EXPECT_TRUE(std::signbit(to_single(floor_of(Wide{-zero}))));
  EXPECT_TRUE(std::signbit(to_single(Wide{-0x1p-75f} * Wide{0x1p-75f})));  // -2^-150 rounds to -0
  EXPECT_TRUE(Wide{-zero} == Wide{zero});
  EXPECT_FALSE(Wide{-zero} < Wide{zero});
}

// Each case keeps, or loses, a bit that only a 64-bit significand keeps or
// loses: with 53 bits (a double) or 113 bits (a 128-bit format) the result
// is the one named in the comment instead.
TEST(Arithmetic, ExpressionsCarryASixtyFourBitSignificand) {
  expect_stored({
      // In singles the 1 would be lost in the first addition.
      {"2^24 + 1 - 1", 0x1p24f, 1, 0, [](Wide a, Wide b, Wide) { return a + b - b; }, 16777216.0f},
      // 53 bits: 0.
      {"2^-60 survives beside 1", 1, 0x1p-60f, 0, [](Wide a, Wide b, Wide) { return a + b - a; }, 0x1p-60f},
      // 2^-64 is half a step beside 1 and goes to the even neighbour, 1.
      // 113 bits: 2^-64.
      {"2^-64 beside 1 is lost", 1, 0x1p-64f, 0, [](Wide a, Wide b, Wide) { return a + b - a; }, 0.0f},
      // 1 + 2^-63 has an odd last bit, so half a step more goes up to 1 + 2^-62.
      // 53 bits: 0; 113 bits: 3 x 2^-64.
      {"half a step beside an odd last bit goes up", 1, 0x1p-63f, 0x1p-64f,
       [](Wide a, Wide b, Wide c) { return a + b + c - a; }, 0x1p-62f},
      // 3 x 2^-65 is three quarters of a step beside 1: up to 1 + 2^-63.
      // 53 bits: 0; 113 bits: 3 x 2^-65.
      {"three quarters of a step goes up", 1, 0x1p-64f, 0x1p-65f,
       [](Wide a, Wide b, Wide c) { return a + (b + c) - a; }, 0x1p-63f},
      // (2^63 + 1) - 0.375 is 2^63 + 0.625, nearer to 2^63 + 1 than to 2^63.
      // 53 bits: 0 (2^63 + 1 is already 2^63); 113 bits: 0.625.
      {"a subtrahend below half a step", 0x1p63f, 1, 0.375f,
       [](Wide a, Wide b, Wide c) { return a + b - c - a; }, 1.0f},
      // (1 + 2^-32)(1 + 2^-31 + 2^-32) = 1 + 2^-30 + 2^-63 + 2^-64: the 2^-64
      // is half a step beside an odd last bit, so the product rounds up to
      // 1 + 2^-30 + 2^-62. 53 bits: 0; 113 bits: 3 x 2^-64.
      {"a product halfway between two neighbours", 1, 0x1p-32f, 0x1p-31f,
       [](Wide a, Wide b, Wide c) { return (a + b) * (a + c + b) - a - c - c; }, 0x1p-62f},
      // 7 / 13 rounded to 64 bits, times 13, lies 5/8 of a step above 7 and
      // rounds to 7 + 2^-61. 53 and 113 bits: 0.
      {"a quotient multiplied back", 7, 13, 0, [](Wide a, Wide b, Wide) { return a / b * b - a; }, 0x1p-61f},
      // The monthly interest of the first worked example: 845 x 0.2184 / 12.
      {"845 x 0.2184 / 12", 845, 0.2184f, 12, [](Wide a, Wide b, Wide c) { return a * b / c; }, 15.378999710083008f},
  });
}

TEST(Arithmetic, ComparisonsSeeEveryBitOfTheSignificand) {
  const Single one = 1;
  EXPECT_GT(Wide{one} + Wide{0x1p-63f}, Wide{one});     // 53 bits: equal
  EXPECT_EQ(Wide{one} + Wide{0x1p-64f}, Wide{one});     // 113 bits: greater
  EXPECT_LT(Wide{one} - Wide{0x1p-64f}, Wide{one});     // 53 bits: equal
  EXPECT_EQ(Wide{one} - Wide{0x1p-65f}, Wide{one});     // 113 bits: less
  EXPECT_FALSE(Wide::not_a_number() == Wide::not_a_number());
  EXPECT_FALSE(Wide::not_a_number() < Wide{one});
  EXPECT_FALSE(Wide::not_a_number() >= Wide{one});
  EXPECT_LT(-Wide::infinity(), Wide{-Largest});
  EXPECT_GT(Wide::infinity(), Wide{Largest} * 2);
}

TEST(Arithmetic, StoringTooLargeAResultOverflows) {
  const Wide largest = Largest;
  const Wide zero = 0;
  const std::vector<std::pair<Wide, std::string>> cases = {
      {largest * 2, "twice the largest single"},
      {-largest * 2, "twice the largest negative single"},
      {largest + Wide{0x1p103f}, "half a step beyond the largest single (ties to even)"},
      {largest * largest * largest, "the cube of the largest single, still finite in Wide"},
      {Wide::infinity(), "infinity"},
      {Wide{1} / zero, "1 / 0"},
      {Wide::not_a_number(), "not a number"},
      {zero / zero, "0 / 0"},
  };
  for (const auto& [value, what] : cases) {
    const Wide operand = value;
    expect_overflow([operand] { to_single(operand); }, what);
  }
}

TEST(Arithmetic, IntegerConversionRoundsTiesToEven) {
  const Wide tiny = Wide{0x1p-60f};
  const std::vector<std::pair<Wide, Integer>> cases = {
      {2.5f, 2},           {3.5f, 4},          {-2.5f, -2},          {-3.5f, -4},        {0.5f, 0},
      {-0.5f, 0},          {1.5f, 2},          {Wide{0.5f} - tiny, 0}, {Wide{2.5f} + tiny, 3}, {-2.7f, -3},
      {1994.0f, 1994},     {32767.4f, 32767},  {-32768.0f, -32768},  {-32768.5f, -32768}, {32766.5f, 32766},
      {Wide{-0.5f} - tiny, -1},
  };
  for (const auto& [value, integer] : cases) {
    EXPECT_EQ(to_integer(value), integer) << value.nearest_single();
  }
}

TEST(Arithmetic, IntegerOutsideItsRangeOverflows) {
  const std::vector<std::pair<Wide, std::string>> cases = {
      {32767.5f, "32767.5 rounds to 32768"},
      {32768.0f, "32768"},
      {-32768.51f, "-32768.51 rounds to -32769"},
      {1e10f, "1E+10"},
      {-Wide::infinity(), "minus infinity"},
      {Wide::not_a_number(), "not a number"},
  };
  for (const auto& [value, what] : cases) {
    const Wide operand = value;
    expect_overflow([operand] { to_integer(operand); }, what);
  }
}

TEST(Arithmetic, IntegerPartIsTheFloor) {
  expect_stored({
      {"-2.5", -2.5f, 0, 0, [](Wide a, Wide, Wide) { return floor_of(a); }, -3.0f},
      {"2.5", 2.5f, 0, 0, [](Wide a, Wide, Wide) { return floor_of(a); }, 2.0f},
      {"2", 2.0f, 0, 0, [](Wide a, Wide, Wide) { return floor_of(a); }, 2.0f},
      {"-2", -2.0f, 0, 0, [](Wide a, Wide, Wide) { return floor_of(a); }, -2.0f},
      {"0", 0.0f, 0, 0, [](Wide a, Wide, Wide) { return floor_of(a); }, 0.0f},
      {"-0.25", -0.25f, 0, 0, [](Wide a, Wide, Wide) { return floor_of(a); }, -1.0f},
      {"0.25", 0.25f, 0, 0, [](Wide a, Wide, Wide) { return floor_of(a); }, 0.0f},
      {"17.999998", 17.999998f, 0, 0, [](Wide a, Wide, Wide) { return floor_of(a); }, 17.0f},
      {"1E+20", 1e20f, 0, 0, [](Wide a, Wide, Wide) { return floor_of(a); }, 1e20f},
      // 2^52 + 0.75 is exact in 64 bits; 53 bits would round it to 2^52 + 1.
      {"2^52 + 0.75", 0x1p52f, 0.75f, 0, [](Wide a, Wide b, Wide) { return floor_of(a + b) - a; }, 0.0f},
      // -(2^62 + 0.5) has all 64 bits: its floor is -(2^62 + 1).
      {"-(2^62 + 0.5)", -0x1p62f, -0.5f, 0, [](Wide a, Wide b, Wide) { return floor_of(a + b) - a; }, -1.0f},
      // The floor of -(2^63 - 0.5) carries into the next binade: -2^63.
      {"-(2^63 - 0.5)", -0x1p63f, 0.5f, 0, [](Wide a, Wide b, Wide) { return floor_of(a + b) - a; }, 0.0f},
      // The falling payment after a balance of 840.08: 840.08 x 0.02083 = 17.4988..., so 17 + 1.
      {"840.08 x 0.02083, + 1", 840.08f, 0.02083f, 1,
       [](Wide a, Wide b, Wide c) { return floor_of(a * b) + c; }, 18.0f},
  });
}

}  // namespace
}  // namespace kvdemo
