/*
 * Sends lines through the printer to a port in memory and compares the recorded bytes, opens and
 * closes. The port is opened when the first byte is sent, and a second close does nothing. The
 * printer keeps a column count as bytes pass, and that count decides where it adds a line end of
 * its own.
 */
#include "console/printer.hpp"

#include <gtest/gtest.h>

#include "errors/run_time_error.hpp"
#include "fake_console.hpp"

namespace kvdemo {
namespace {

using testing::MemoryPrinterPort;

TEST(Printer, OpensWithTheFirstByteAndEndsLinesWithCrLf) {
  MemoryPrinterPort port;
  Printer printer(port);
  EXPECT_EQ(port.opens, 0);
  printer.print_line("       Name");
  printer.print_line(" ");
  printer.print_line("\x0c");
  EXPECT_EQ(port.opens, 1);
  EXPECT_EQ(port.bytes, "       Name\r\n \r\n\x0c\r\n");
  EXPECT_EQ(printer.column(), 0);
  printer.close();
  printer.close();
  EXPECT_EQ(port.closes, 1);
}

TEST(Printer, NeverOpenedIsNeverClosed) {
  MemoryPrinterPort port;
  Printer printer(port);
  printer.close();
  EXPECT_EQ(port.opens, 0);
  EXPECT_EQ(port.closes, 0);
}

TEST(Printer, ReachingColumnEightyBreaksTheLineAtOnce) {
  MemoryPrinterPort port;
  Printer printer(port);
  printer.print_line(std::string(85, 'a'));
  EXPECT_EQ(port.bytes, std::string(80, 'a') + "\r\n" + std::string(5, 'a') + "\r\n");
}

TEST(Printer, ExactlyEightyCharactersGiveOneBreakAndThenTheLineEnd) {
  MemoryPrinterPort port;
  Printer printer(port);
  // The eightieth byte itself causes the break, then print_line adds its own line end, which
  // leaves an empty line.
  printer.print_line(std::string(80, 'b'));
  EXPECT_EQ(port.bytes, std::string(80, 'b') + "\r\n\r\n");
}

TEST(Printer, ControlBytesPassUnchangedAndMoveTheColumnAsTheyShould) {
  MemoryPrinterPort port;
  Printer printer(port);
  // 78 printable, a backspace takes one off, so the third letter after it
  // brings the column to 80 and breaks the line.
  printer.print_line(std::string(78, 'c') + "\b" + "ddef");
  // The column goes from 78 to 77 with the backspace, then to 78, 79 and 80 with d, d and e, so f
  // starts a new line.
  EXPECT_EQ(port.bytes, std::string(78, 'c') + "\bdde\r\nf\r\n");
  port.bytes.clear();
  // The carriage return sets the column back to 0; otherwise the tenth g would reach 80 and break
  // the line.
  printer.print_line(std::string(70, 'f') + "\r" + std::string(70, 'g'));
  EXPECT_EQ(port.bytes, std::string(70, 'f') + "\r" + std::string(70, 'g') + "\r\n");
}

TEST(Printer, FaultsComeFromThePortAsRunTimeErrors) {
  MemoryPrinterPort port;
  // One write passes, which is the whole first line with its line end, and the next one fails.
  port.fail_after_writes = 1;
  port.fail_error = OutOfPaper;
  Printer printer(port);
  printer.print_line("first");
  try {
    printer.print_line("second");
    FAIL() << "no error";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.number(), OutOfPaper);
  }
  EXPECT_EQ(port.bytes, "first\r\n") << "the line before the fault stays sent";
}

}  // namespace
}  // namespace kvdemo
