/*
 * Feeds bytes to a NumericInput through two ByteSource classes and checks the integers it reads,
 * where each field ends and which run-time error follows. Most tests are tables of cases handed to
 * one helper, which builds a fresh source and reader for each case, so nothing carries over
 * between them. The later tests drive a reader directly, because they depend on what it keeps
 * between reads: its place in the input and the fact that the end was reached. One source holds
 * its text and counts the calls made to it, and the other makes up its bytes, so very long fields
 * need no memory.
 */
#include "console/numeric_input.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "errors/run_time_error.hpp"

namespace kvdemo {
namespace {

// The bytes of a file held in a string.
class StringSource : public ByteSource {
 public:
  explicit StringSource(std::string text) : text_(std::move(text)) {}
  // Returns a byte as 0 to 255, or -1 at the end. Without the cast to unsigned char, a byte of 255
  // could come out as -1 where char is signed and pass for the end.
  int get() override {
    // Calls at the end count too, so a reader that asks again after the end is noticed.
    ++gets;
    return at_ < text_.size() ? static_cast<unsigned char>(text_[at_++]) : -1;
  }
  std::size_t gets = 0;

 private:
  std::string text_;
  std::size_t at_ = 0;
};

struct Case {
  const char* name;
  std::string text;
  std::vector<int> values;      // read in turn, one read each
  // Left empty, it means that nothing is read after the values.
  std::optional<int> then_error = std::nullopt;  // the run-time error of the read after them
};

// Reads one integer for each expected value, then makes one more read if an error is expected.
// With no values listed, that first read must already fail.
void check(const Case& c) {
  SCOPED_TRACE(c.name);
  StringSource source(c.text);
  NumericInput input(source);
  for (std::size_t i = 0; i < c.values.size(); ++i) {
    try {
      EXPECT_EQ(input.read_integer(), c.values[i]) << "value " << i + 1;
    } catch (const RunTimeError& error) {
      // An early error ends the case, since the reads after it would only add misleading failures.
      ADD_FAILURE() << "value " << i + 1 << " raised " << error.what();
      return;
    }
  }
  if (c.then_error) {
    try {
      const int extra = input.read_integer();
      ADD_FAILURE() << "expected error " << *c.then_error << ", read " << extra;
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.number(), *c.then_error);
    }
  }
}

// Blanks before a line end merge with it, so "7   \n8" gives 7 and 8. A comma already ends its
// field, so in "7,\n8" the line end closes an empty one, which reads as 0. CR LF counts as a
// single line end.
TEST(NumericInput, SeparatorsBetweenFields) {
  const Case cases[] = {
      {"comma", "7,8", {7, 8}, InputPastEndOfFile},
      {"comma with blanks around it", "7 ,  8", {7, 8}, InputPastEndOfFile},
      {"blanks", "7   8", {7, 8}, InputPastEndOfFile},
      {"blanks before the first field", "   7", {7}, InputPastEndOfFile},
      {"two lines, CR LF", "7\r\n8\r\n", {7, 8}, InputPastEndOfFile},
      {"two lines, LF", "7\n8\n", {7, 8}, InputPastEndOfFile},
      {"carriage return alone", "7\r8", {7, 8}, InputPastEndOfFile},
      {"blanks before a CR LF", "7   \r\n8", {7, 8}, InputPastEndOfFile},
      {"blanks before an LF", "7   \n8", {7, 8}, InputPastEndOfFile},
      {"blanks at the start of a line", "7\r\n   8", {7, 8}, InputPastEndOfFile},
      {"comma at the end of a CR LF line", "7,\r\n8", {7, 0, 8}, InputPastEndOfFile},
      {"comma at the end of an LF line", "7,\n8", {7, 0, 8}, InputPastEndOfFile},
      {"comma and blanks at the end of a line", "7,  \n8", {7, 0, 8}, InputPastEndOfFile},
      {"empty CR LF line", "7\r\n\r\n8", {7, 0, 8}, InputPastEndOfFile},
      {"empty LF line", "7\n\n8", {7, 0, 8}, InputPastEndOfFile},
      {"two commas", "7,,8", {7, 0, 8}, InputPastEndOfFile},
      {"comma first", ",8", {0, 8}, InputPastEndOfFile},
      {"a line end alone", "\r\n", {0}, InputPastEndOfFile},
      {"an LF alone", "\n", {0}, InputPastEndOfFile},
      {"line structure does not matter", "1 2\r\n3,4\n5", {1, 2, 3, 4, 5}, InputPastEndOfFile},
  };
  for (const Case& c : cases) check(c);
}

// A comma at the very end opens no empty field: "7," gives 7 and then the error, not a 0. Ctrl-Z
// acts as the end of the file even inside a number, so "12" is still delivered and the "34" behind
// it is not.
TEST(NumericInput, EndOfFile) {
  const Case cases[] = {
      {"empty file", "", {}, InputPastEndOfFile},
      {"blanks only", "    ", {}, InputPastEndOfFile},
      {"comma at the very end", "7,", {7}, InputPastEndOfFile},
      {"Ctrl-Z between fields", "7,8\x1a,9", {7, 8}, InputPastEndOfFile},
      {"Ctrl-Z inside a number", "12\x1a" "34", {12}, InputPastEndOfFile},
      {"Ctrl-Z first", "\x1a" "5", {}, InputPastEndOfFile},
  };
  for (const Case& c : cases) check(c);
}

// A tie goes to the even neighbour, also after an exponent is applied: 25D-1 is 2.5 and gives 2,
// 35d-1 is 3.5 and gives 4. Ignored text still ends at a blank, so "7x9 8" is two fields, 7 and 8.
// A tab is skipped without separating, so "1\t2" is 12.
TEST(NumericInput, NumbersInAField) {
  const Case cases[] = {
      {"signs", "-5,+5,-0", {-5, 5, 0}},
      {"leading zeros", "007,-0012", {7, -12}},
      {"fractions round to the nearest, ties to even", "1.5,2.5,-2.5,3.5,0.5,2.51,2.49,-1.5,.5,.51,7.",
       {2, 2, -2, 4, 0, 3, 2, -2, 0, 1, 7}},
      {"exponents E and D", "1E3,1.5e1,25D-1,35d-1,2E+1,.5E1,5.E2", {1000, 15, 2, 4, 20, 5, 500}},
      {"an exponent without digits", "1E,3Ex,4E+", {1, 3, 4}},
      {"hexadecimal and octal", "&H1F,&hff,&O17,&o777,&H7FFF", {31, 255, 15, 511, 32767}},
      {"hexadecimal values are 16-bit patterns", "&HFFFF,&H8000,&O177777", {-1, -32768, -1}},
      {"no number gives 0", "abc,-,+,.,&,&H,&X5,E5", {0, 0, 0, 0, 0, 0, 0, 0}},
      {"the rest of a field is ignored", "12abc,1.2.3,7x9 8,--5,&H1G2,&O78", {12, 1, 7, 8, 0, 1, 7}},
      {"tabs inside are ignored", "1\t2,\t7,-\t3,&H\tF", {12, 7, -3, 15}},
  };
  for (const Case& c : cases) check(c);
}

// The range is checked after rounding: -32768.5 ties to -32768 and fits, while 32767.5 ties to
// 32768 and overflows. The longest exponents here exceed 64 bits, so they must not wrap while
// being read. A zero stays 0 whatever its exponent.
TEST(NumericInput, SixteenBitRange) {
  const Case cases[] = {
      {"the limits", "32767,-32768,-32768.5,32766.5", {32767, -32768, -32768, 32766}},
      {"one above", "32768", {}, OverflowError},
      {"one below", "-32769", {}, OverflowError},
      {"a fraction that rounds over", "32767.5", {}, OverflowError},
      {"an exponent that lifts the value over", "4E4", {}, OverflowError},
      {"a large exponent", "1E99999999999999999999", {}, OverflowError},
      {"hexadecimal beyond 16 bits", "&H10000", {}, OverflowError},
      {"zero with a large exponent", "0E99999,0.000E99999", {0, 0}},
      {"a small value with a large negative exponent", "9E-99999999999999999999", {0}},
      {"digits brought down by the exponent", "100000E-5,3276749999E-5", {1, 32767}},
      {"the values before an overflow are read", "1,2,99999", {1, 2}, OverflowError},
  };
  for (const Case& c : cases) check(c);
}

// The digit that decides lies some 60 places out, far beyond what a double holds. A 1 there lifts
// 0.5 off the tie, giving 1 where an exact half gives 0.
TEST(NumericInput, RoundsLongFractionsExactly) {
  const std::string zeros(60, '0');
  const Case cases[] = {
      {"just below a half", "0." + std::string(60, '4') + "9", {0}},
      {"a half and a far digit", "0.5" + zeros + "1", {1}},
      {"an exact half with many zeros", "2.5" + zeros, {2}},
      {"an exact half of an odd whole", "3.5" + zeros, {4}},
      {"a far digit above the half of an even whole", "2.5" + zeros + "1", {3}},
      {"many leading fraction zeros", "0." + zeros + "9E61", {9}},
  };
  for (const Case& c : cases) check(c);
}

// Bytes made up as they are read: a prefix repeated many times, then a tail.
class LongSource : public ByteSource {
 public:
  LongSource(char fill, std::uint64_t count, std::string tail) : fill_(fill), count_(count), tail_(std::move(tail)) {}
  int get() override {
    if (at_ < count_) {
      ++at_;
      return fill_;
    }
    // The position keeps counting past the tail, so each later call returns -1 again.
    const std::uint64_t i = at_++ - count_;
    return i < tail_.size() ? static_cast<unsigned char>(tail_[static_cast<std::size_t>(i)]) : -1;
  }

 private:
  char fill_;
  std::uint64_t count_;
  std::string tail_;
  std::uint64_t at_ = 0;
};

TEST(NumericInput, StreamsFieldsOfTensOfMillionsOfBytes) {
  {
    LongSource source('0', 20'000'000, "7, 5");
    NumericInput input(source);
    EXPECT_EQ(input.read_integer(), 7);
    EXPECT_EQ(input.read_integer(), 5);
  }
  {
    // Twenty million integer digits, brought back down by the exponent.
    LongSource source('1', 20'000'000, "E-20000000");
    NumericInput input(source);
    EXPECT_EQ(input.read_integer(), 0);  // 0.111... rounds to 0
  }
  {
    LongSource source('x', 20'000'000, " 9");
    NumericInput input(source);
    // A field without a number reads as 0, but all its bytes must be consumed first, so that the
    // next read starts at the 9.
    EXPECT_EQ(input.read_integer(), 0);
    EXPECT_EQ(input.read_integer(), 9);
  }
}

TEST(NumericInput, ReadsNothingAfterCtrlZ) {
  // The literal is split because the hexadecimal escape would otherwise take in the 5 as another
  // digit.
  StringSource source("4\x1a" "5,6,7");
  NumericInput input(source);
  EXPECT_EQ(input.read_integer(), 4);
  // The first read has already taken the Ctrl-Z, as the byte that ends the 4. Both later reads
  // must fail from what the reader remembers, without another call to the source.
  const std::size_t gets = source.gets;
  EXPECT_THROW(input.read_integer(), RunTimeError);
  EXPECT_THROW(input.read_integer(), RunTimeError);
  EXPECT_EQ(source.gets, gets);
}

TEST(NumericInput, OneReadOfSeveralContinuesWhereTheLastStopped) {
  StringSource source("1, 2, 3\r\n4 5\n6");
  NumericInput input(source);
  Integer first[2]{};
  Integer second[4]{};
  // The array's length sets how many values are read. This call stops in the middle of a line, and
  // the next goes on from the 3 across two line ends.
  input.read_integers(first);
  input.read_integers(second);
  EXPECT_EQ(first[0], 1);
  EXPECT_EQ(first[1], 2);
  EXPECT_EQ(second[0], 3);
  EXPECT_EQ(second[1], 4);
  EXPECT_EQ(second[2], 5);
  EXPECT_EQ(second[3], 6);
}

}  // namespace
}  // namespace kvdemo
