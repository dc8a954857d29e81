// The terminal a program needs before it draws anything.

#include "platform/terminal_check.hpp"

#include <gtest/gtest.h>

namespace kvdemo {
namespace {

// The arguments are the value of TERM and whether standard output is a terminal; nullopt means
// there is no problem.
TEST(TerminalCheck, TheTerminalItNeeds) {
  EXPECT_EQ(terminal_problem("xterm-256color", true), std::nullopt);
  EXPECT_EQ(terminal_problem("linux", true), std::nullopt);
  EXPECT_EQ(terminal_problem(std::nullopt, true), "TERM is not set; a colour terminal of at least 80 x 25 is needed");
  // An empty TERM gets the same answer as one that is not set.
  EXPECT_EQ(terminal_problem("", true), "TERM is not set; a colour terminal of at least 80 x 25 is needed");
  EXPECT_EQ(terminal_problem("dumb", true),
            "TERM is dumb; a terminal that can move the cursor and show colours is needed");
  // The name xterm is good by itself, so the complaint comes from the second argument.
  EXPECT_EQ(terminal_problem("xterm", false),
            "standard output is not a terminal; a colour terminal of at least 80 x 25 is needed");
}

}  // namespace
}  // namespace kvdemo
