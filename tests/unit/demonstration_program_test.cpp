// The demonstration inside the whole program: the colours the title screen
// hands over, and a printer fault while the order form goes out.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "order_form_fixture.hpp"
#include "program/program.hpp"
#include "whole_run_keys.hpp"

namespace kvdemo {
namespace {

using testing::KeyPlan;
using testing::TestConsole;

// Setting 2 (foreground 3) and setting 12 (background 5) are the title
// screen's last colours.
const std::string Settings = "7, 3, 7, 7, 7, 7, 15, 14, 15, 11, 0, 5\n0, 0, 0, 0, 1, 1, 4, 1, 0, 0, 0, 0\n";

TEST(DemonstrationInProgram, AroundTheFrameShowsTheTitleScreensBackground) {
  KeyPlan plan = KeyPlan::program();
  plan.press("page 1", testing::Esc);
  TestConsole t(plan.keys());
  t.file_system.files["CLRVALUE"] = Settings;
  ProgramState state;
  run_program(t.console, state);

  ASSERT_EQ(t.keyboard.shots.size(), plan.through("page 1"));
  const TextScreen& page1 = t.keyboard.shots[plan.at("page 1")].screen;
  for (auto [row, column] : {std::pair{1, 1}, {3, 80}, {12, 5}, {20, 40}, {25, 80}}) {
    EXPECT_EQ(page1.cell(row, column), (Cell{' ', make_attribute(3, 5)})) << row << "," << column;
  }
  EXPECT_EQ(t.console.screen.foreground(), 7);
  EXPECT_EQ(t.console.screen.background(), 0);
}

TEST(DemonstrationInProgram, PrinterFaultStopsTheProgramWithItsReport) {
  const struct {
    bool on_open;
    int lines_sent;
    int error;
    const char* report;
  } cases[] = {{true, 0, DeviceUnavailable, "Device unavailable"}, {false, 5, OutOfPaper, "Out of paper"}};
  for (const auto& c : cases) {
    TestConsole t(KeyPlan::program("y").keys());
    t.keyboard.add_after_discard({"z"});
    t.file_system.files["CLRVALUE"] = Settings;
    if (c.on_open) {
      t.printer_port.fail_open = c.error;
    } else {
      t.printer_port.fail_after_writes = c.lines_sent;
      t.printer_port.fail_error = c.error;
    }
    ProgramState state;
    run_program(t.console, state);

    // The lines sent before the fault, as the form begins.
    const std::string sent = testing::order_form_lines(static_cast<std::size_t>(c.lines_sent));
    EXPECT_EQ(t.printer_port.bytes, sent) << c.report;
    bool reported = false;
    for (int row = 1; row <= 25; ++row) {
      reported = reported ||
                 t.console.screen.row_text(row).starts_with(std::string(c.report) + " in module KVDEMO   at address ");
    }
    EXPECT_TRUE(reported) << c.report;
    EXPECT_EQ(t.keyboard.discards, 1) << c.report;
    EXPECT_EQ(t.keyboard.keys_left(), 0u) << c.report;
    // The figures were not cleared: the close never finished.
    EXPECT_EQ(state.amortization.loan.annual_rate, 0.18f) << c.report;
  }
}

TEST(DemonstrationInProgram, AFailureWhenThePrinterClosesAtTheEndIsReportedAndReturned) {
  // A spooler takes the job when the channel closes at the end of the
  // program, after the demonstration has returned: its refusal still goes
  // through the fatal error stop.
  TestConsole t(KeyPlan::program("Y").keys());
  t.keyboard.add_after_discard({"z"});
  t.file_system.files["CLRVALUE"] = Settings;
  t.printer_port.fail_close = DeviceIOError;
  ProgramState state;
  run_program(t.console, state);
  const std::optional<RunTimeError>& stopped_by = state.stopped_by;

  ASSERT_TRUE(stopped_by.has_value());
  EXPECT_EQ(stopped_by->number(), DeviceIOError);
  EXPECT_EQ(stopped_by->cause(), "printer: the job was not accepted");
  EXPECT_TRUE(t.printer_port.bytes.ends_with("\f\r\n"));
  EXPECT_EQ(t.printer_port.closes, 1) << "the stop does not close the channel again";
  EXPECT_EQ(state.amortization.loan.annual_rate, 0.0f) << "the demonstration had ended";
  // Below the printer prompt: the report, an empty line, the question; then the stop's wait.
  EXPECT_EQ(t.console.screen.row_text(10).substr(21, 37), "When printer is ready, press any key.");
  EXPECT_TRUE(t.console.screen.row_text(12).starts_with("Device I/O error in module KVDEMO   at address "));
  EXPECT_TRUE(t.console.screen.row_text(14).starts_with("Hit any key to return to system"));
  EXPECT_EQ(t.keyboard.discards, 1);
  EXPECT_EQ(t.keyboard.shots.back().key, "z");
}

TEST(DemonstrationInProgram, ANormalEndReturnsNoError) {
  TestConsole t(KeyPlan::program("n").keys());
  t.file_system.files["CLRVALUE"] = Settings;
  ProgramState state;
  run_program(t.console, state);
  EXPECT_FALSE(state.stopped_by.has_value());
  EXPECT_EQ(t.keyboard.discards, 0);
}

}  // namespace
}  // namespace kvdemo
