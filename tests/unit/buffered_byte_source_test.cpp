// The buffered source under fills scripted block by block: short counts, a
// fault between blocks, and the end.

#include "console/buffered_byte_source.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "errors/run_time_error.hpp"

namespace kvdemo {
namespace {

// One fill: the bytes it gives, or (nullopt) a read fault.
using Fill = std::optional<std::string>;

class ScriptedSource : public BufferedByteSource {
 public:
  ScriptedSource(std::size_t block_bytes, std::vector<Fill> fills)
      : BufferedByteSource(block_bytes), fills_(std::move(fills)) {}
  std::vector<std::size_t> asked;

 private:
  std::size_t fill(unsigned char* into, std::size_t capacity) override {
    asked.push_back(capacity);
    if (asked.size() > fills_.size()) {
      ADD_FAILURE() << "a fill after the script's last";
      return 0;
    }
    const Fill& next = fills_[asked.size() - 1];
    if (!next) raise_run_time_error(DeviceIOError, SourceLocation::current(), "scripted: cannot be read");
    EXPECT_LE(next->size(), capacity);
    std::copy(next->begin(), next->end(), into);
    return next->size();
  }

  std::vector<Fill> fills_;
};

struct BufferedCase {
  const char* what;
  std::size_t block_bytes;
  std::vector<Fill> fills;
  // What the gets give, one letter each; '!' a raised fault, '$' the end.
  std::string gets;
};
// A case as GoogleTest shows it: by what it is (without this it prints the
// struct's bytes, padding and all).
void PrintTo(const BufferedCase& c, std::ostream* out) { *out << c.what; }

class BufferedByteSourceCases : public ::testing::TestWithParam<BufferedCase> {};

TEST_P(BufferedByteSourceCases, GivesTheFilledBytesThenItsFaultsAndItsEnd) {
  const BufferedCase& c = GetParam();
  ScriptedSource source(c.block_bytes, c.fills);
  std::string got;
  for (std::size_t i = 0; i < c.gets.size(); ++i) {
    try {
      const int byte = source.get();
      got += byte == -1 ? '$' : static_cast<char>(byte);
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.number(), DeviceIOError);
      EXPECT_EQ(error.cause(), "scripted: cannot be read");
      got += '!';
    }
  }
  EXPECT_EQ(got, c.gets);
  // Every fill of the script is asked for, each for a whole block.
  EXPECT_EQ(source.asked, std::vector<std::size_t>(c.fills.size(), c.block_bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Fills, BufferedByteSourceCases,
    ::testing::Values(
        BufferedCase{"short counts are no end", 4, {"ab", "c", "defg", ""}, "abcdefg$"},
        BufferedCase{"a fault on the second fill, then reading on", 4, {"ab", std::nullopt, "c", ""}, "ab!c$"},
        BufferedCase{"a fault on the first fill", 4, {std::nullopt, ""}, "!$"},
        BufferedCase{"the end once found stays without another fill", 4, {"ab", ""}, "ab$$$"},
        BufferedCase{"an empty file", 4096, {""}, "$$"}),
    [](const ::testing::TestParamInfo<BufferedCase>& param_info) {
      std::string name;
      for (const char* p = param_info.param.what; *p; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      }
      return name;
    });

}  // namespace
}  // namespace kvdemo
