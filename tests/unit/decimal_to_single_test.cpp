// A typed decimal figure becomes the single nearest its value, ties to even.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "numbers/decimal_to_single.hpp"
#include "errors/run_time_error.hpp"

namespace kvdemo {
namespace {

Single single_of(const std::string& text) {
  const auto value = decimal_value(text);
  if (!value) throw std::invalid_argument("not a decimal figure: " + text);
  return nearest_single(*value);
}

TEST(DecimalValue, DigitsWithAtMostOnePoint) {
  struct Case {
    const char* text;
    const char* digits;
    int exponent;
  };
  const Case cases[] = {
      {"845", "845", 0},   {".2184", "2184", -4}, {"0.2184", "2184", -4}, {"17.", "17", 0},
      {"17.60", "176", -1}, {"1000", "1", 3},     {"007", "7", 0},        {"0", "0", 0},
      {".000", "0", 0},    {"0.05", "5", -2},     {"9999999.99", "999999999", -2},
  };
  for (const Case& c : cases) {
    const auto value = decimal_value(c.text);
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_EQ(*value, (DecimalDigits{c.digits, c.exponent})) << c.text;
  }
  for (const char* text : {"", ".", "1.2.3", "-5", "+5", "1e5", " 5", "5 ", "$845", "16.5%", "1,000", "abc", "0x10"}) {
    EXPECT_FALSE(decimal_value(text).has_value()) << '"' << text << '"';
  }
}

TEST(DecimalValue, ComparesExactly) {
  auto cmp = [](const char* a, const char* b) { return compare_decimal(*decimal_value(a), *decimal_value(b)); };
  EXPECT_EQ(cmp("9999999.99", "9999999.99"), 0);
  EXPECT_GT(cmp("9999999.991", "9999999.99"), 0);
  EXPECT_LT(cmp("9999999.989", "9999999.99"), 0);
  EXPECT_GT(cmp("10000000", "9999999.99"), 0);
  EXPECT_LT(cmp(".99999999999", "1"), 0);
  EXPECT_EQ(cmp("1.000", "1"), 0);
  EXPECT_LT(cmp("0", ".0000001"), 0);
  EXPECT_EQ(cmp("0", "0.00"), 0);
  EXPECT_GT(cmp("12", "9"), 0);
}

TEST(NearestSingle, TheFiguresOfTheWorkedExamples) {
  EXPECT_EQ(single_of("845"), 845.0f);
  EXPECT_EQ(single_of(".2184"), 0.2184f);
  EXPECT_EQ(single_of(".18"), 0.18f);
  EXPECT_EQ(single_of("24"), 24.0f);
  EXPECT_EQ(single_of("17.6"), 17.6f);
  EXPECT_EQ(single_of(".165"), 0.165f);
  // The largest balance the questions take is held as 10000000: singles
  // are a whole unit apart there.
  EXPECT_EQ(single_of("9999999.99"), 10000000.0f);
  EXPECT_EQ(single_of("0"), 0.0f);
}

TEST(NearestSingle, HalfwayGoesToTheEvenSignificand) {
  // Singles are 2 apart from 2^24 to 2^25.
  EXPECT_EQ(single_of("16777217"), 16777216.0f);
  EXPECT_EQ(single_of("16777219"), 16777220.0f);
  EXPECT_EQ(single_of("16777217.00000000000000000000000001"), 16777218.0f);
  EXPECT_EQ(single_of("16777218.99999999999999999999999999"), 16777218.0f);
  // 0.1 lies between two singles; the nearer is 0.1f.
  EXPECT_EQ(single_of("0.1"), 0.1f);
  EXPECT_EQ(single_of("0.100000001490116119384765625"), 0.1f);  // 0.1f exactly
  // Halfway between 1 and the next single, 1 + 2^-23.
  EXPECT_EQ(single_of("1.000000059604644775390625"), 1.0f);
  EXPECT_EQ(single_of("1.000000059604644775390626"), std::nextafter(1.0f, 2.0f));
}

TEST(NearestSingle, TheEndsOfTheSingles) {
  const std::string zeros44(44, '0');
  // 2^-149, the smallest single, and half of it, which goes to the even 0.
  EXPECT_EQ(single_of("0." + zeros44 + "1401298464324817070923729583289916131280"),
            std::numeric_limits<Single>::denorm_min());
  EXPECT_EQ(single_of("0." + zeros44 + "0700649232162408535461864791644958065640"), 0.0f);
  EXPECT_EQ(single_of("0." + zeros44 + "0700649232162408535461864791644958065641"),
            std::numeric_limits<Single>::denorm_min());
  EXPECT_EQ(single_of("0." + std::string(60, '0') + "1"), 0.0f);
  // The largest single, 340282346638528859811704183484516925440, and the
  // values that still round down to it.
  EXPECT_EQ(single_of("340282346638528859811704183484516925440"), std::numeric_limits<Single>::max());
  EXPECT_EQ(single_of("340282356779733661637539395458142568447"), std::numeric_limits<Single>::max());
  try {
    single_of("340282356779733661637539395458142568448");
    FAIL() << "no Overflow";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.number(), OverflowError);
  }
  EXPECT_THROW(single_of("1" + std::string(45, '0')), RunTimeError);
}

// The C library's strtof is correctly rounded (glibc); random figures of up
// to twenty digits, anywhere around the point, read alike.
TEST(NearestSingle, AgreesWithTheCLibraryOnRandomFigures) {
  std::mt19937_64 random(20240611);
  std::uniform_int_distribution<int> length(1, 20);
  std::uniform_int_distribution<int> digit(0, 9);
  for (int i = 0; i < 30000; ++i) {
    const int digits = length(random);
    std::uniform_int_distribution<int> point_at(0, digits);
    const int point = point_at(random);
    std::string text;
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + digit(random));
    }
    const float expected = std::strtof(text.c_str(), nullptr);
    ASSERT_EQ(single_of(text), expected) << text;
  }
}

}  // namespace
}  // namespace kvdemo
