// The start-up sequence: the payment mode it sets before anything else.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "program/program.hpp"
#include "fake_console.hpp"
#include "sample_settings.hpp"

namespace kvdemo {
namespace {

using testing::KeysExhausted;
using testing::TestConsole;

using testing::SampleSettings;

TEST(Program, StartsWithFixedPaymentsWhateverTheModeHeldBefore) {
  // Keys: the title screen, pages 1 and 2, the first example's prompt; the
  // next wait is the first table's first page break.
  TestConsole t({"a", "b", "c", "d"});
  t.file_system.files["CLRVALUE"] = SampleSettings;
  ProgramState state;
  state.amortization.loan.payment_mode = Decreasing;
  EXPECT_THROW(run_program(t.console, state), KeysExhausted);

  EXPECT_EQ(state.amortization.loan.payment_mode, Fixed);
  const TextScreen& table = t.keyboard.shots.back().screen;
  // The first example's payment stays 24 from month to month.
  EXPECT_EQ(table.row_text(12).substr(0, 28), "August       845.00    24.00");
  EXPECT_EQ(table.row_text(13).substr(0, 28), "September    836.38    24.00");
  EXPECT_EQ(table.row_text(19).substr(0, 28), "January      800.30    24.00");
}

TEST(Program, MissingSettingsFileStopsBeforeAnythingIsDrawn) {
  TestConsole t;
  t.keyboard.add_after_discard({"q"});
  ProgramState state;
  run_program(t.console, state);
  const TextScreen& s = t.console.screen;
  EXPECT_FALSE(s.has_cleared()) << "the title screen never appears";
  // The report written from the cursor's row 24 on: a line end, the report,
  // an empty line and the question; after the key one more line end. The
  // display shows these as plain lines (presenter_test.cpp).
  const std::string blank(TextScreen::Columns, ' ');
  for (int row = 1; row <= 21; ++row) EXPECT_EQ(s.row_text(row), blank) << row;
  EXPECT_TRUE(std::regex_match(s.row_text(22),
                               std::regex("File not found in module KVDEMO   at address [0-9A-F]{4}:[0-9A-F]{4} *")))
      << s.row_text(22);
  EXPECT_EQ(s.row_text(23), blank);
  EXPECT_EQ(s.row_text(24).substr(0, 32), "Hit any key to return to system ");
  EXPECT_EQ(s.row_text(25), blank);
  EXPECT_EQ(s.line_ends(), 4u);
  ASSERT_EQ(t.keyboard.shots.size(), 1u);
  EXPECT_EQ(t.keyboard.shots[0].screen.row_text(25).substr(0, 31), "Hit any key to return to system")
      << "the question is presented before the wait";
  EXPECT_EQ(state.amortization.loan.payment_mode, Fixed);
}

}  // namespace
}  // namespace kvdemo
