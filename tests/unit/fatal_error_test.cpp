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
  const RunTimeError b(FileNotFound, SourceLocation::current());
  EXPECT_NE(a.address(), b.address());
}

TEST(FatalError, ReportGoesBelowTheCursorThenWaitsForAFreshKey) {
  TestConsole t({"a", "b"});
  t.keyboard.add_after_discard({"z"});
  TextScreen& screen = t.console.screen;
  screen.clear();  // every cell 7 on 0
  screen.set_colours(14, 4);
  screen.locate(6, 1);
  screen.write(std::string(40, ' '));  // the first half of row 6 in 14 on 4
  screen.set_colours(10, 1);
  screen.locate(5, 20);
  t.console.printer.print_line("x");
  fatal_error_stop(t.console, error_raised_here(IllegalFunctionCall));

  const TextScreen& s = t.console.screen;
  EXPECT_EQ(s.row_text(6).substr(0, 36), "Illegal function call in module KVDE");
  // No colours are set: the report takes the colours of the cells it lands on.
  EXPECT_EQ(s.cell(6, 1).attribute, make_attribute(14, 4));
  EXPECT_EQ(s.cell(6, 40).attribute, make_attribute(14, 4));
  EXPECT_EQ(s.cell(6, 41).attribute, make_attribute(7, 0));
  EXPECT_EQ(s.cell(8, 1).attribute, make_attribute(7, 0));
  EXPECT_EQ(s.foreground(), 10);
  EXPECT_EQ(s.background(), 1);
  EXPECT_EQ(s.row_text(7), std::string(80, ' '));
  EXPECT_EQ(s.row_text(8).substr(0, 31), "Hit any key to return to system");
  EXPECT_EQ(s.cursor_row(), 9);
  EXPECT_EQ(s.cursor_column(), 1);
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

TEST(FatalError, ReportAtTheBottomScrollsTheWholeScreen) {
  TestConsole t;
  t.keyboard.add_after_discard({"k"});
  TextScreen& screen = t.console.screen;
  screen.clear();
  screen.write("first row");
  screen.set_colours(12, 2);
  screen.locate(25, 1);
  screen.write(std::string(80, ' '));  // row 25 all in 12 on 2
  screen.set_colours(10, 1);
  screen.locate(24, 1);
  screen.write("last row");
  fatal_error_stop(t.console, error_raised_here(DeviceFault));

  // The line end on row 24 reaches row 25, and every line end on row 25
  // scrolls all 25 rows: three scrolls in all.
  const TextScreen& s = t.console.screen;
  EXPECT_EQ(s.row_text(21).substr(0, 9), "last row ");
  EXPECT_EQ(s.row_text(22).substr(0, 16), "Device fault in ");
  EXPECT_EQ(s.row_text(23), std::string(80, ' '));
  EXPECT_EQ(s.row_text(24).substr(0, 32), "Hit any key to return to system ");
  EXPECT_EQ(s.row_text(25), std::string(80, ' '));
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(s.row_text(row).find("first row"), std::string::npos) << row;
  // The report kept row 25's colours, and each new bottom row takes the
  // colours of the cell the cursor stood on.
  for (int row : {22, 23, 24, 25}) {
    EXPECT_EQ(s.cell(row, 1).attribute, make_attribute(12, 2)) << row;
    EXPECT_EQ(s.cell(row, 80).attribute, make_attribute(12, 2)) << row;
  }
  EXPECT_EQ(s.cell(21, 1).attribute, make_attribute(10, 1));
  EXPECT_EQ(s.cursor_row(), 25);
  EXPECT_EQ(s.cursor_column(), 1);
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
