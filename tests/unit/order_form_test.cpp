/*
 * Prints the order form through a console made of fakes and compares what reached the printer and
 * what stood on the screen. Keys are scripted before print_order_form runs, and the recorded bytes
 * and screens are read after it. For printer faults, one error is set up before the run and the
 * caught error goes to fatal_error_stop on the same console, where its report is then looked for.
 */
#include "screens/order_form.hpp"

#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "program/fatal_error.hpp"
#include "errors/run_time_error.hpp"
#include "fake_console.hpp"
#include "order_form_fixture.hpp"

namespace kvdemo {
namespace {

using testing::Esc;
using testing::TestConsole;


// The lines the printer received, each without its line end (CR LF).
std::vector<std::string> printed_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  // The search resumes two bytes past each CR LF, so two line ends in a row give an empty string
  // instead of being skipped.
  for (std::size_t end = bytes.find("\r\n"); end != std::string::npos; end = bytes.find("\r\n", from)) {
    lines.push_back(bytes.substr(from, end - from));
    from = end + 2;
  }
  if (from != bytes.size()) lines.push_back(bytes.substr(from));  // bytes after the last line end
  return lines;
}

TEST(OrderForm, FieldLinesHaveTheirWidths) {
  TestConsole t({"k"});
  print_order_form(t.console);
  const std::vector<std::string> lines = printed_lines(t.printer_port.bytes);
  // Name, Street, City, Program, Amount, the question, find?, three rules,
  // each followed by a spacing line of one blank; the form feed last. None
  // reaches the printer's width of 80, so none is broken.
  const std::size_t widths[] = {48, 1, 48, 1, 58, 1, 59, 1, 30, 1, 61, 1, 61, 1, 61, 1, 61, 1, 61, 1};
  // A wrong count has to stop the test here: the loop runs over the lines and would read past the
  // end of widths.
  ASSERT_EQ(lines.size(), std::size(widths));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].size(), widths[i]) << "line " << i + 1 << ": \"" << lines[i] << "\"";
    if (widths[i] > 1) {
      EXPECT_EQ(lines[i].find_first_not_of(' '), 7u) << "line " << i + 1 << ": 7 blanks, then the text";
    }
  }
}

TEST(OrderForm, PromptThenTheTwentyLinesAndTheFormFeed) {
  TestConsole t({"k"});
  // Colours other than the expected 14 on 0 are set first, so the cells show that the prompt picks
  // its own.
  t.console.screen.set_colours(10, 1);
  print_order_form(t.console);

  ASSERT_EQ(t.keyboard.shots.size(), 1u);
  const TextScreen& prompt = t.keyboard.shots[0].screen;
  const std::string text = "When printer is ready, press any key.";
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // The text has 37 characters, so it fills columns 22 to 58 of row 10; the other cells must
      // be blanks in the same attribute.
      const bool in_text = row == 10 && column >= 22 && column < 22 + static_cast<int>(text.size());
      const char want = in_text ? text[static_cast<std::size_t>(column - 22)] : ' ';
      ASSERT_EQ(prompt.cell(row, column), (Cell{want, make_attribute(14, 0)})) << row << "," << column;
    }
  }

  EXPECT_EQ(t.printer_port.bytes, testing::order_form_lines(20));
  const std::string& bytes = t.printer_port.bytes;
  ASSERT_GE(bytes.size(), 3u);
  EXPECT_EQ(bytes.substr(bytes.size() - 3), std::string({'\x0c', '\x0d', '\x0a'}));
  EXPECT_EQ(t.console.screen.foreground(), 11);
  EXPECT_EQ(t.console.screen.background(), 0);
  EXPECT_EQ(t.console.screen.row_text(10).substr(21, 37), text);
}

TEST(OrderForm, EscAtThePrinterPromptStillPrints) {
  TestConsole t({Esc});
  print_order_form(t.console);
  EXPECT_EQ(t.printer_port.bytes, testing::order_form_lines(20));
}

// One printer fault and the report expected for it. A fault on opening does not use
// lines_before_fault for its setup, but the value must be 0 there because the expected bytes are
// built from it.
struct FaultCase {
  bool on_open;
  int lines_before_fault;
  int error;
  const char* report;
  friend void PrintTo(const FaultCase& fault, std::ostream* out) { *out << fault.report; }
};

class OrderFormFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(OrderFormFault, StopsWithTheReportAndKeepsTheLinesSent) {
  const FaultCase c = GetParam();
  TestConsole t({"k"});
  // The second key is queued for after a discard: k answers the printer prompt, and z ends the
  // wait of the fatal error stop, which leaves no key over.
  t.keyboard.add_after_discard({"z"});
  if (c.on_open) {
    t.printer_port.fail_open = c.error;
  } else {
    t.printer_port.fail_after_writes = c.lines_before_fault;
    t.printer_port.fail_error = c.error;
  }

  int raised = 0;
  try {
    print_order_form(t.console);
  } catch (const RunTimeError& error) {
    raised = error.number();
    fatal_error_stop(t.console, error);
  }
  EXPECT_EQ(raised, c.error);
  EXPECT_EQ(t.printer_port.bytes, testing::order_form_lines(static_cast<std::size_t>(c.lines_before_fault)));

  const std::string wanted = std::string(c.report) + " in module KVDEMO   at address ";
  bool shown = false;
  for (int row = 1; row <= 25; ++row) shown = shown || t.console.screen.row_text(row).starts_with(wanted);
  EXPECT_TRUE(shown) << wanted;
  // The fatal error stop waits for a fresh key.
  EXPECT_EQ(t.keyboard.discards, 1);
  EXPECT_EQ(t.keyboard.keys_left(), 0u);
}

// The counts put the fault at the first line, in the middle and at the end: with 19 of the 20
// lines sent, it hits the final form feed.
INSTANTIATE_TEST_SUITE_P(PrinterFaults, OrderFormFault,
                         ::testing::Values(FaultCase{true, 0, DeviceUnavailable, "Device unavailable"},
                                           FaultCase{false, 0, DeviceTimeout, "Device timeout"},
                                           FaultCase{false, 3, OutOfPaper, "Out of paper"},
                                           FaultCase{false, 12, DeviceFault, "Device fault"},
                                           FaultCase{false, 19, DeviceIOError, "Device I/O error"}));

}  // namespace
}  // namespace kvdemo
