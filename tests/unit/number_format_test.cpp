#include "numbers/number_format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "errors/run_time_error.hpp"
#include "console/text_screen.hpp"

namespace kvdemo {

void PrintTo(const DecimalDigits& value, std::ostream* out) {
  *out << '"' << value.digits << "\" x 10^" << value.exponent;
}

namespace {

constexpr Single Largest = std::numeric_limits<Single>::max();
constexpr Single SmallestNormal = std::numeric_limits<Single>::min();
constexpr Single SmallestSubnormal = std::numeric_limits<Single>::denorm_min();

struct PlainCase {
  Single value;
  std::string text;
};

TEST(PlainFormat, Singles) {
  const std::vector<PlainCase> cases = {
      // The reference edge cases.
      {845.0f, " 845 "},
      {0.2184f, " .2184 "},
      {0.02083f, " .02083 "},
      {-1.5f, "-1.5 "},
      {0.0f, " 0 "},
      {0.3333333432674408f, " .3333333 "},  // the single nearest 1/3
      {1234567.0f, " 1234567 "},
      {12345678.0f, " 1.234568E+07 "},
      {0.0001234f, " .0001234 "},
      {0.00001234f, " 1.234E-05 "},
      // A negative zero is not negative.
      {-0.0f, " 0 "},
      {0.1f, " .1 "},
      {123.456f, " 123.456 "},
      {-12345678.0f, "-1.234568E+07 "},
      // Seven digits: the eighth decides, half away from zero.
      {1234567.5f, " 1234568 "},
      {-1234567.5f, "-1234568 "},
      {1234567.375f, " 1234567 "},
      {9.995f, " 9.995 "},
      {99999.9921875f, " 99999.99 "},  // the single nearest 99999.995
      {999999.5f, " 999999.5 "},
      // A carry that adds a digit: these singles lie just below a power of ten.
      {0.01f, " .01 "},      // 0.009999999776...
      {0.000001f, " .000001 "},  // 9.999999974...E-07
      {99999997952.0f, " 1E+11 "},
      // Around 1E+07: seven digits before the point stay fixed, eight do not.
      {9999998.0f, " 9999998 "},
      {9999999.0f, " 9999999 "},
      {10000000.0f, " 1E+07 "},
      {10000001.0f, " 1E+07 "},
      {100000000.0f, " 1E+08 "},
      {123456792.0f, " 1.234568E+08 "},
      // Around 1E-07: the last digit may stand for 10^-7, not 10^-8.
      {1e-7f, " .0000001 "},
      {std::nextafter(1e-7f, 0.0f), " 9.999999E-08 "},
      {std::nextafter(1e-7f, 1.0f), " .0000001 "},
      {1.2e-6f, " .0000012 "},
      {1.2e-7f, " 1.2E-07 "},
      {1.234567e-7f, " 1.234567E-07 "},
      {0.000001234f, " 1.234E-06 "},
      {1e-8f, " 1E-08 "},
      // The ends of the range.
      {Largest, " 3.402823E+38 "},
      {-Largest, "-3.402823E+38 "},
      {SmallestNormal, " 1.175494E-38 "},
      {-SmallestNormal, "-1.175494E-38 "},
      {SmallestSubnormal, " 1.401298E-45 "},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(format_plain(value), text) << "value " << value;
  }
}

TEST(PlainFormat, Integers) {
  const std::vector<std::pair<Integer, std::string>> cases = {
      {Integer{1994}, " 1994 "}, {Integer{0}, " 0 "},           {Integer{-1}, "-1 "},
      {Integer{7}, " 7 "},       {Integer{32767}, " 32767 "}, {Integer{-32768}, "-32768 "},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(format_plain(value), text) << "value " << value;
  }
}

TEST(PlainFormat, ExponentsOfThreeDigits) {
  // No single reaches them, but the rule gives the exponent a third digit
  // from 100 on.
  struct Case {
    bool negative;
    const char* digits;
    int exponent;
    const char* text;
  };
  const Case cases[] = {
      {false, "1", 99, " 1E+99 "},
      {false, "1", 100, " 1E+100 "},
      {true, "25", -130, "-2.5E-129 "},
      {false, "1", -99, " 1E-99 "},
      {false, "1", -100, " 1E-100 "},
      // 9.9999995E-100 rounds up to 1E-99: two digits again.
      {false, "99999995", -107, " 1E-99 "},
  };
  for (const auto& [negative, digits, exponent, text] : cases) {
    EXPECT_EQ(format_plain_digits(negative, DecimalDigits{digits, exponent}), text) << text;
  }
}

struct PictureCase {
  Single value;
  std::string picture;
  std::string text;
};

TEST(PictureFormat, Values) {
  const std::vector<PictureCase> cases = {
      // The reference edge cases.
      {845.0f, "######.##", "   845.00"},
      {845.006f, "######.##", "   845.01"},
      {0.125f, "######.##", "     0.13"},
      {1.005f, "######.##", "     1.00"},  // the single is just below 1.005
      {0.005f, "######.##", "     0.00"},  // the single is just below 0.005
      {-0.001f, "######.##", "    -0.00"},
      {-12.5f, "###.##", "-12.50"},
      {93.24f, "###.##", " 93.24"},
      {123456.78f, "######.##", "123456.78"},
      {1234.567f, "###.##", "%1234.57"},
      {1234567.0f, "######.##", "%1234567.00"},
      {12345678.0f, "###.##", "% 12.35E+06"},
      // The zero before the point goes wherever the picture has room.
      {0.0f, "###.##", "  0.00"},
      {-0.0f, "###.##", "  0.00"},
      {0.5f, "######.##", "     0.50"},
      {-0.5f, "###.##", " -0.50"},
      {7.0f, "####.##", "   7.00"},
      {-99.5f, "###.##", "-99.50"},
      // Negative values that round to zero keep their sign.
      {-0.004f, "###.##", " -0.00"},
      {-0.005f, "###.##", " -0.00"},
      {-0.006f, "###.##", " -0.01"},
      {-0.0001f, "###.##", " -0.00"},  // nothing is rounded: it lies beyond the decimals
      {-1e-30f, "######.##", "    -0.00"},
      {0.0001f, "###.##", "  0.00"},
      {0.0051f, "###.##", "  0.01"},
      // Carries, and the digit they add.
      {9.995f, "###.##", "  9.99"},  // 9.99499988...
      {9.996f, "###.##", " 10.00"},
      {0.996f, "######.##", "     1.00"},
      {99.995f, "###.##", "100.00"},  // 99.99500274...: the carry fills the picture
      {999.996f, "###.##", "%1000.00"},  // and here runs past it
      {99999.9921875f, "#####.##", "99999.99"},  // the single nearest 99999.995
      {9999.9990234375f, "####.##", "%10000.00"},  // the single nearest 9999.999
      {999999.5f, "######.##", "999999.50"},
      {999999.9375f, "######.##", "999999.94"},
      {1000000.0f, "######.##", "%1000000.00"},  // the single nearest 999999.995
      // Overflow by 1 to 4 in each picture, then the exponent form.
      {1234567.0f, "######.##", "%1234567.00"},
      {1234567936.0f, "######.##", "%1234567936.00"},
      {12345678848.0f, "######.##", "% 12345.68E+06"},
      {-123456.78f, "######.##", "%-123456.78"},
      {-999999.5f, "######.##", "%-999999.50"},
      {123456.0f, "#####.##", "%123456.00"},
      {123456792.0f, "#####.##", "%123456792.00"},
      {1234567936.0f, "#####.##", "% 1234.57E+06"},
      {-12345.5f, "#####.##", "%-12345.50"},
      {-1e9f, "#####.##", "%-1000.00E+06"},
      {12345.0f, "####.##", "%12345.00"},
      {12345678.0f, "####.##", "%12345678.00"},
      {123456792.0f, "####.##", "% 123.46E+06"},
      {-1234.0f, "####.##", "%-1234.00"},
      {1234567.0f, "###.##", "%1234567.00"},
      {-123456.0f, "###.##", "%-123456.00"},
      {-1234567.0f, "###.##", "%-12.35E+05"},
      {-100.0f, "###.##", "%-100.00"},
      {99995000.0f, "###.##", "% 10.00E+07"},  // the carry moves the exponent
      // The ends of the range.
      {Largest, "######.##", "% 34028.23E+34"},
      {-Largest, "###.##", "%-34.03E+37"},
      {SmallestNormal, "######.##", "     0.00"},
      {-SmallestNormal, "######.##", "    -0.00"},
      {16777216.0f, "######.##", "%16777216.00"},
  };
  for (const auto& [value, picture, text] : cases) {
    EXPECT_EQ(format_picture(value, picture), text) << "value " << value << " in " << picture;
  }
}

TEST(DecimalDigitsOfSingle, SixteenSignificantDigits) {
  const std::vector<std::pair<Single, DecimalDigits>> cases = {
      {845.0f, {"845", 0}},
      {-1.5f, {"15", -1}},
      {0.0f, {"0", 0}},
      {10000000.0f, {"1", 7}},
      {0.1f, {"1000000014901161", -16}},
      {1.005f, {"1004999995231628", -15}},
      {0.005f, {"4999999888241291", -18}},
      {123456.78f, {"12345678125", -5}},
      {1202.034912109375f, {"1202034912109375", -12}},
      {Largest, {"3402823466385289", 23}},
      {SmallestSubnormal, {"1401298464324817", -60}},
  };
  for (const auto& [value, digits] : cases) {
    EXPECT_EQ(decimal_expansion(value), digits) << "value " << value;
  }
}

TEST(DecimalDigitsOfSingle, RoundingLooksAtOneDigit) {
  struct Case {
    DecimalDigits value;
    int significant;
    DecimalDigits rounded;
  };
  const std::vector<Case> cases = {
      {{"1249999", -6}, 2, {"12", -1}},  // 1.249999 to 1.2: the 4 decides alone
      {{"125", -3}, 2, {"13", -2}},      // half away from zero
      {{"9995", -3}, 3, {"1", 1}},       // 9.995 to 10.0, the trailing zeros dropped
      {{"99", 0}, 1, {"1", 2}},
      {{"1204", -1}, 3, {"12", 1}},
      {{"5", -3}, 0, {"1", -2}},         // 0.005 to no digits carries into 0.01
      {{"4999", -4}, 0, {"0", 0}},
      {{"123", 0}, -1, {"0", 0}},
      {{"123", 0}, 5, {"123", 0}},
      {{"0", 0}, 3, {"0", 0}},
  };
  for (const auto& [value, significant, rounded] : cases) {
    EXPECT_EQ(round_to_digits(value, significant), rounded) << value.digits << " to " << significant;
  }
}

TEST(DecimalDigitsOfSingle, SixteenDigitsThenThePicturesDecimals) {
  // A total like the third worked example's: the single just below 1202.035.
  const Single total = 1202.034912109375f;
  ASSERT_EQ(total, 1202.035f - 0.0001220703125f);
  // The picture rounds the 16-digit expansion at its second decimal.
  EXPECT_EQ(format_picture(total, "#####.##"), " 1202.03");
  EXPECT_EQ(format_picture(total, "######.##"), "  1202.03");
  // Seven significant digits first, as the plain format does, and the
  // second decimal would then round up.
  EXPECT_EQ(format_plain(total), " 1202.035 ");
  const DecimalDigits expansion = decimal_expansion(total);
  EXPECT_EQ(round_to_digits(expansion, 6), (DecimalDigits{"120203", -2}));
  EXPECT_EQ(round_to_digits(round_to_digits(expansion, 7), 6), (DecimalDigits{"120204", -2}));
}

TEST(DecimalDigitsOfSingle, NotANumberOrInfinityOverflows) {
  for (const Single value : {std::numeric_limits<Single>::infinity(), -std::numeric_limits<Single>::infinity(),
                             std::numeric_limits<Single>::quiet_NaN()}) {
    try {
      format_plain(value);
      ADD_FAILURE() << "no error for " << value;
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.number(), OverflowError);
      EXPECT_STREQ(error.what(), "Overflow");
    }
  }
}

// On the screen a plain number's text goes through the fit rule as a whole,
// trailing blank included; a picture's text is written without it.
TEST(NumberOutput, PlainNumberFitsAsAWholeTrailingBlankIncluded) {
  TextScreen screen;
  screen.clear();
  // " 845 " needs five columns: from column 76 it fits exactly.
  screen.locate(1, 76);
  screen.write(format_plain(845.0f));
  EXPECT_EQ(screen.row_text(1).substr(75), " 845 ");
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.cursor_column(), 81);
  // From column 77 it starts on the next row.
  screen.locate(3, 77);
  screen.write(format_plain(845.0f));
  EXPECT_EQ(screen.row_text(3).substr(76), "    ");
  EXPECT_EQ(screen.row_text(4).substr(0, 6), " 845  ");
  EXPECT_EQ(screen.cursor_column(), 6);
  // The same holds for an integer, and a line end follows the blank.
  screen.locate(6, 76);
  screen.write_line(format_plain(Integer{1994}));
  EXPECT_EQ(screen.row_text(6).substr(75), "     ");
  EXPECT_EQ(screen.row_text(7).substr(0, 7), " 1994  ");
  EXPECT_EQ(screen.cursor_row(), 8);
  EXPECT_EQ(screen.cursor_column(), 1);
}

TEST(NumberOutput, PictureIsWrittenWithoutTheFitRule) {
  TextScreen screen;
  screen.clear();
  screen.locate(1, 75);
  screen.write_unfitted(format_picture(845.0f, "######.##"));
  EXPECT_EQ(screen.row_text(1).substr(74), "   845");
  EXPECT_EQ(screen.row_text(2).substr(0, 4), ".00 ");
  EXPECT_EQ(screen.cursor_row(), 2);
  EXPECT_EQ(screen.cursor_column(), 4);
  // With a line end, it follows the field directly: no blank is added.
  screen.locate(5, 1);
  screen.write_unfitted(format_picture(-12.5f, "###.##"));
  screen.line_end();
  EXPECT_EQ(screen.row_text(5).substr(0, 7), "-12.50 ");
  EXPECT_EQ(screen.cursor_row(), 6);
  EXPECT_EQ(screen.cursor_column(), 1);
}

}  // namespace
}  // namespace kvdemo
