// The key reader over a pipe: a lone ESC against the start of a key's escape
// sequence, at the edge of the wait for its rest. The time is handed in, so
// each case stands just under or at the deadline.

#include "platform/key_reader.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace kvdemo {
namespace {

using Clock = KeyReader::Clock;
using namespace std::chrono_literals;

const std::string Esc(1, '\x1b');
const std::string Up{'\0', 'H'};
constexpr Clock::duration JustUnder = KeyReader::EscapeWait - 1ns;

class KeyReaderOverAPipe : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::pipe(fds_), 0);
    reader = KeyReader(fds_[0]);
  }
  void TearDown() override {
    for (int fd : fds_) {
      if (fd >= 0) ::close(fd);
    }
  }

  // The bytes arrive and are read at `at`.
  void arrive(const std::string& bytes, Clock::time_point at) {
    ASSERT_EQ(::write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ASSERT_TRUE(reader.read_ready(at));
  }
  std::vector<std::string> keys() {
    std::vector<std::string> taken;
    while (reader.has_key()) taken.push_back(reader.take_key());
    return taken;
  }

  int fds_[2] = {-1, -1};
  KeyReader reader{-1};  // on the pipe from SetUp
  const Clock::time_point start = Clock::now();
};

TEST_F(KeyReaderOverAPipe, ALoneEscIsTheEscKeyOnceTheWaitIsOver) {
  arrive(Esc, start);
  EXPECT_EQ(reader.deadline(), start + KeyReader::EscapeWait);
  reader.expire_if_due(start + JustUnder);
  EXPECT_TRUE(keys().empty()) << "just under the wait: the rest may still come";
  EXPECT_TRUE(reader.awaiting_continuation());
  reader.expire_if_due(start + KeyReader::EscapeWait);
  EXPECT_EQ(keys(), std::vector<std::string>{Esc});
  EXPECT_FALSE(reader.deadline().has_value());
}

TEST_F(KeyReaderOverAPipe, TheRestJustUnderTheWaitMakesTheKey) {
  arrive(Esc, start);
  reader.expire_if_due(start + JustUnder);
  arrive("[A", start + JustUnder);
  EXPECT_EQ(keys(), std::vector<std::string>{Up});
}

TEST_F(KeyReaderOverAPipe, TheRestAfterTheWaitIsKeysOfItsOwn) {
  arrive(Esc, start);
  reader.expire_if_due(start + KeyReader::EscapeWait);
  arrive("[A", start + KeyReader::EscapeWait + 1ms);
  EXPECT_EQ(keys(), (std::vector<std::string>{Esc, "[", "A"}));
}

TEST_F(KeyReaderOverAPipe, EachPieceOfASequenceStartsTheWaitAgain) {
  arrive(Esc, start);
  const Clock::time_point second = start + JustUnder;
  arrive("[", second);
  EXPECT_EQ(reader.deadline(), second + KeyReader::EscapeWait);
  reader.expire_if_due(second + JustUnder);
  arrive("A", second + JustUnder);
  EXPECT_EQ(keys(), std::vector<std::string>{Up});
}

TEST_F(KeyReaderOverAPipe, TheEndOfInputEndsTheWaitAtOnce) {
  arrive(Esc, start);
  ::close(fds_[1]);
  fds_[1] = -1;
  EXPECT_FALSE(reader.read_ready(start + 1ms));
  EXPECT_TRUE(reader.ended());
  EXPECT_EQ(keys(), std::vector<std::string>{Esc});
}

}  // namespace
}  // namespace kvdemo
