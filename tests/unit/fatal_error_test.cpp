#include "console/fatal_error.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>

#include "driver/program.hpp"
#include "fake_console.hpp"

namespace kvdemo {
namespace {

using testing::TestConsole;

RunTimeError error_raised_here(int number) {
  try {
    raise_run_time_error(number);
  } catch (const RunTimeError& error) {
    return error;
  }
  throw std::logic_error("unreachable");
}

TEST(FatalError, ReportLineHasTheFixedForm) {
  const std::string line = fatal_error_report(error_raised_here(FileNotFound));
  EXPECT_TRUE(std::regex_match(line, std::regex("File not found in module KVDEMO   at address [0-9A-F]{4}:[0-9A-F]{4}")))
      << line;
}

TEST(FatalError, EveryNumberHasItsMessage) {
  const struct {
    int number;
    const char* message;
  } cases[] = {
      {5, "Illegal function call"}, {6, "Overflow"},        {24, "Device timeout"},
      {25, "Device fault"},         {27, "Out of paper"},    {53, "File not found"},
      {57, "Device I/O error"},     {62, "Input past end of file"}, {68, "Device unavailable"},
      {70, "Permission denied"},    {71, "Disk not ready"},  {72, "Disk-media error"},
      {75, "Path/File access error"}, {76, "Path not found"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_message(c.number), c.message);
}

TEST(FatalError, DifferentPlacesGiveDifferentAddresses) {
  const RunTimeError a = error_raised_here(FileNotFound);
  const RunTimeError b(FileNotFound, std::source_location::current());
  EXPECT_NE(a.address(), b.address());
}

TEST(FatalError, ReportGoesBelowTheCursorThenWaitsForAFreshKey) {
  TestConsole t({"a", "b"});
  t.keyboard.add_after_discard({"z"});
  t.console.screen.clear();
  t.console.screen.set_colours(10, 1);
  t.console.screen.locate(5, 20);
  t.console.printer.print_line("x");
  fatal_error_stop(t.console, error_raised_here(IllegalFunctionCall));

  const TextScreen& s = t.console.screen;
  EXPECT_EQ(s.row_text(6).substr(0, 36), "Illegal function call in module KVDE");
  EXPECT_EQ(s.cell(6, 1).attribute, make_attribute(10, 1)) << "no colours are set";
  EXPECT_EQ(s.row_text(7), std::string(80, ' '));
  EXPECT_EQ(s.row_text(8).substr(0, 31), "Hit any key to return to system");
  EXPECT_EQ(s.cursor_row(), 9);
  EXPECT_EQ(t.keyboard.discarded, 2u) << "keys typed ahead do not end the wait";
  ASSERT_EQ(t.keyboard.shots.size(), 1u);
  EXPECT_EQ(t.keyboard.shots[0].key, "z");
  EXPECT_EQ(t.printer_port.closes, 1);
}

TEST(FatalError, RedirectedOutputDoesNotWait) {
  testing::ScriptedKeyboard keys;
  testing::MemoryPrinterPort port;
  testing::MemoryFileSystem files;
  Console console(keys, port, files, false);
  fatal_error_stop(console, error_raised_here(FileNotFound));
  EXPECT_TRUE(keys.shots.empty());
  EXPECT_EQ(keys.discards, 0);
}

TEST(FatalError, ReportAtTheBottomScrollsTheScreen) {
  TestConsole t;
  t.keyboard.add_after_discard({"k"});
  t.console.screen.clear();
  t.console.screen.locate(1, 1);
  t.console.screen.write("first row", false);
  t.console.screen.locate(24, 1);
  t.console.screen.write("last row", false);
  fatal_error_stop(t.console, error_raised_here(DeviceFault));
  const TextScreen& s = t.console.screen;
  EXPECT_EQ(s.row_text(20).substr(0, 8), "last row");
  EXPECT_EQ(s.row_text(21).substr(0, 12), "Device fault");
  EXPECT_EQ(s.row_text(23).substr(0, 31), "Hit any key to return to system");
  EXPECT_EQ(s.cursor_row(), 24);
}

TEST(Program, MissingSettingsFileStopsBeforeAnythingIsDrawn) {
  TestConsole t;
  t.keyboard.add_after_discard({"q"});
  ProgramState state;
  run_program(t.console, state);
  EXPECT_FALSE(t.console.screen.has_cleared()) << "the title screen never appears";
  const std::string out = t.console.screen.take_plain_output();
  EXPECT_TRUE(std::regex_match(
      out, std::regex("\nFile not found in module KVDEMO   at address [0-9A-F]{4}:[0-9A-F]{4}\n\nHit any key "
                      "to return to system\n")))
      << out;
  EXPECT_EQ(state.amortization.loan.payment_mode, Fixed);
}

}  // namespace
}  // namespace kvdemo
