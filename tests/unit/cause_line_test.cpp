// The line on standard error after the fatal error stop.

#include "program/cause_line.hpp"

#include <gtest/gtest.h>

#include "errors/run_time_error.hpp"

namespace kvdemo {
namespace {

TEST(CauseLine, AnErrorWithoutACauseIsNamedByItsMessageAndAddress) {
  const RunTimeError error(OverflowError, SourceLocation::current());
  EXPECT_EQ(cause_line("kvdemo", error), "kvdemo: Overflow at address " + error.address());
}

TEST(CauseLine, AnErrorWithACauseIsNamedByItAlone) {
  const RunTimeError printer(DeviceTimeout, SourceLocation::current(), "printer: form: the queue is stopped");
  EXPECT_EQ(cause_line("kvdemo", printer), "kvdemo: printer: form: the queue is stopped");
  // A missing file is not taken for the settings file: its cause says
  // which file it is, and only the settings search adds a hint.
  const RunTimeError missing(FileNotFound, SourceLocation::current(), "./lp0: no such file");
  EXPECT_EQ(cause_line("kelvarin", missing), "kelvarin: ./lp0: no such file");
}

}  // namespace
}  // namespace kvdemo
