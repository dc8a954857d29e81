// The start-up sequence: the payment mode it sets before anything else.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kvdemo
