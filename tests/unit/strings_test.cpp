/*
 * Checks the string functions at the edges of their arguments: counts of zero, positions past the
 * end, and the values they refuse with an Illegal function call.
 */
#include "console/strings.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "errors/run_time_error.hpp"

namespace kvdemo {
namespace {

TEST(Strings, Results) {
  EXPECT_EQ(blanks(0), "");
  EXPECT_EQ(blanks(3), "   ");
  EXPECT_EQ(repeat(4, "-x"), "----");
  EXPECT_EQ(repeat(0, "%"), "");
  EXPECT_EQ(character(27), "\x1b");
  EXPECT_EQ(character(0).size(), 1u);
  EXPECT_EQ(upper_case("y"), "Y");
  // The explicit length of 5 covers an escape byte and the ASCII neighbours of the letter ranges,
  // which must stay as they are.
  EXPECT_EQ(upper_case(std::string("a\x1bz{@", 5)), std::string("A\x1bZ{@", 5));
  // Positions count from 1: January and two blanks fill 1 to 9, so 10 is the F.
  EXPECT_EQ(substring("January  February ", 10, 9), "February ");
  EXPECT_EQ(substring("abc", 2, 10), "bc");
  EXPECT_EQ(substring("abc", 4, 1), "");
  EXPECT_EQ(substring("abc", 1, 0), "");
}

TEST(Strings, RefusedArguments) {
  const std::function<void()> cases[] = {
      [] { blanks(-1); },         [] { repeat(-1, "a"); },      [] { repeat(2, ""); },
      [] { character(256); },     [] { character(-1); },        [] { substring("abc", 0, 1); },
      [] { substring("abc", 1, -1); },
  };
  for (const auto& action : cases) {
    try {
      action();
      ADD_FAILURE() << "no error";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.number(), IllegalFunctionCall);
      EXPECT_STREQ(error.what(), "Illegal function call");
    }
  }
}

}  // namespace
}  // namespace kvdemo
