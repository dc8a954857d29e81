// How the demonstration answers keys: ESC at the page pauses and after the
// credit-card table, ESC where it must not end anything, extended keys,
// keys typed ahead, and the closing order-form question.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "demonstration/demonstration.hpp"
#include "demonstration_test_keys.hpp"

namespace kvdemo {
namespace {

using testing::Enter;
using testing::Esc;
using testing::KeysExhausted;
using testing::keys_of;
using testing::RunKeys;
using testing::TestConsole;
namespace shot = testing::run_shot;

const std::string ExtendedEscScan = std::string("\0\x01", 2);  // the ESC key's scan code
const std::string ExtendedCode27 = std::string("\0\x1b", 2);   // second byte equal to ESC's code
const std::string ExtendedUp = std::string("\0\x48", 2);

std::string panel_row(const TextScreen& screen, int row, int first_column) {
  return screen.row_text(row).substr(static_cast<std::size_t>(first_column - 1), 29);
}

bool panels_blank(const TextScreen& screen) {
  for (int row = 5; row <= 18; ++row) {
    if (panel_row(screen, row, 10) != std::string(29, ' ') || panel_row(screen, row, 41) != std::string(29, ' ')) {
      return false;
    }
  }
  return true;
}

bool same_screen(const TextScreen& a, const TextScreen& b) { return a.page(0) == b.page(0); }

TEST(DemonstrationKeys, EscAtThePauseAfterPageOneEndsAtOnce) {
  TestConsole t({Esc, "x"});
  AmortizationState state;
  state.loan.amount = 123;  // untouched: no example has run
  run_demonstration(t.console, state);

  ASSERT_EQ(t.keyboard.shots.size(), 1u);
  EXPECT_EQ(t.keyboard.keys_left(), 1u);
  EXPECT_TRUE(same_screen(t.console.screen, t.keyboard.shots[0].screen)) << "the screen is left as it was";
  EXPECT_EQ(t.console.screen.row_text(6).substr(10, 7), "Welcome");
  EXPECT_EQ(t.console.screen.row_text(22).substr(7, 14), "Press any key.");
  EXPECT_EQ(t.console.screen.foreground(), 7);
  EXPECT_EQ(t.console.screen.background(), 0);
  EXPECT_EQ(state.loan.amount, 123.0f);
  EXPECT_EQ(t.printer_port.bytes, "");
}

TEST(DemonstrationKeys, EscAtEachPagePauseEndsThere) {
  const struct {
    const char* pause;
    int shot;
    std::string RunKeys::*key;
  } pauses[] = {
      {"page 2", shot::Page2, &RunKeys::page2}, {"page 3", shot::Page3, &RunKeys::page3},
      {"page 4", shot::Page4, &RunKeys::page4}, {"page 6", shot::Page6, &RunKeys::page6},
      {"page 7", shot::Page7, &RunKeys::page7}, {"page 8", shot::Page8, &RunKeys::page8},
  };
  for (const auto& p : pauses) {
    RunKeys keys;
    keys.*p.key = Esc;
    TestConsole t(keys_of(keys));
    AmortizationState state;
    run_demonstration(t.console, state);
    EXPECT_EQ(t.keyboard.shots.size(), static_cast<std::size_t>(p.shot + 1)) << p.pause;
    EXPECT_TRUE(same_screen(t.console.screen, t.keyboard.shots.back().screen)) << p.pause;
    EXPECT_EQ(t.console.screen.foreground(), 7) << p.pause;
    EXPECT_EQ(t.console.screen.background(), 0) << p.pause;
    EXPECT_EQ(t.printer_port.bytes, "") << p.pause;
  }
}

TEST(DemonstrationKeys, EscAtAnExamplePromptAndClosingTheFirstTableGoesOn) {
  RunKeys keys;
  keys.example1 = Esc;
  keys.table1_close = Esc;
  keys.page3 = Esc;
  TestConsole t(keys_of(keys));
  AmortizationState state;
  run_demonstration(t.console, state);

  const auto& shots = t.keyboard.shots;
  ASSERT_EQ(shots.size(), static_cast<std::size_t>(shot::Page3 + 1));
  // The table ran after the ESC at its prompt.
  EXPECT_EQ(shots[shot::Table1First].screen.row_text(1).substr(27, 23), "Loan Amortization Table");
  // After the ESC that closed it, the outcome was shown and page 3 paused.
  EXPECT_EQ(shots[shot::Page3].screen.row_text(11).substr(41, 15), "          *****");
  // The ESC ending leaves the figures as example 1 set them.
  EXPECT_EQ(state.loan.annual_rate, 0.2184f);
  EXPECT_EQ(state.loan.payment_mode, Fixed);
}

TEST(DemonstrationKeys, EscClosingTheCreditCardTableEndsWithBlankPanels) {
  RunKeys keys;
  keys.table3_close = Esc;
  TestConsole t(keys_of(keys));
  AmortizationState state;
  run_demonstration(t.console, state);

  EXPECT_EQ(t.keyboard.shots.size(), static_cast<std::size_t>(shot::Table3Close + 1));
  const TextScreen& screen = t.console.screen;
  EXPECT_TRUE(panels_blank(screen));
  EXPECT_EQ(screen.row_text(4).substr(34, 12), "Instructions");
  EXPECT_EQ(screen.row_text(22).substr(7, 14), "Press any key.");
  EXPECT_EQ(screen.row_text(1), std::string(80, ' ')) << "no trace of the table";
  EXPECT_EQ(screen.cell(12, 11).attribute, make_attribute(10, 1));
  EXPECT_EQ(screen.foreground(), 7);
  EXPECT_EQ(screen.background(), 0);
  // Decreasing for the table, Fixed again afterwards.
  EXPECT_EQ(state.loan.payment_mode, Fixed);
  EXPECT_EQ(state.loan.annual_rate, 0.18f);
}

TEST(DemonstrationKeys, AnyOtherKeyClosingTheCreditCardTableGoesOnToPageSix) {
  for (const std::string& close : {std::string("c"), Enter, ExtendedEscScan}) {
    RunKeys keys;
    keys.table3_close = close;
    keys.page6 = Esc;
    TestConsole t(keys_of(keys));
    AmortizationState state;
    run_demonstration(t.console, state);
    ASSERT_EQ(t.keyboard.shots.size(), static_cast<std::size_t>(shot::Page6 + 1));
    EXPECT_EQ(t.console.screen.row_text(10).substr(10, 9), "$1202.03!");
  }
}

TEST(DemonstrationKeys, ExtendedKeysAtThePausesAreNeverEsc) {
  TestConsole t({ExtendedEscScan, ExtendedCode27});
  AmortizationState state;
  EXPECT_THROW(run_demonstration(t.console, state), KeysExhausted);
  // Both pauses turned the page: the run stands at example 1's prompt.
  ASSERT_EQ(t.keyboard.shots.size(), static_cast<std::size_t>(shot::Example1Prompt + 1));
  EXPECT_EQ(t.console.screen.row_text(11).substr(41, 20), "     (Press any key)");
}

TEST(DemonstrationKeys, KeysTypedAheadTurnThePagesOneByOne) {
  // All keys are waiting before the first page is drawn.
  TestConsole t({"p", Esc, Esc, "x"});
  AmortizationState state;
  run_demonstration(t.console, state);

  const auto& shots = t.keyboard.shots;
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[shot::Page1].key, "p");
  EXPECT_EQ(shots[shot::Page1].screen.row_text(6).substr(10, 7), "Welcome");
  EXPECT_EQ(shots[shot::Page2].key, Esc);
  EXPECT_EQ(shots[shot::Page2].screen.row_text(6).substr(10, 6), "moment");
  // The first ESC read ends the run; the keys behind it stay unread.
  EXPECT_EQ(t.keyboard.keys_left(), 2u);
}

const std::string OrderForm =
    "       Name_____________________________________\r\n"
    " \r\n"
    "       Street___________________________________\r\n"
    " \r\n"
    "       City___________________State________Zip____________\r\n"
    " \r\n"
    "       Program: KELVARIN   Disk size  ( ) 5 1/4   ( ) 3 1/2\r\n"
    " \r\n"
    "       Amount enclosed: $10.00\r\n"
    " \r\n"
    "       Is there a particular type program you need but cannot\r\n"
    " \r\n"
    "       find? ________________________________________________\r\n"
    " \r\n"
    "       ______________________________________________________\r\n"
    " \r\n"
    "       ______________________________________________________\r\n"
    " \r\n"
    "       ______________________________________________________\r\n"
    "\f\r\n";

struct Answer {
  const char* name;
  std::string key;
  bool prints;
  friend void PrintTo(const Answer& answer, std::ostream* out) { *out << answer.name; }
};

class OrderQuestion : public ::testing::TestWithParam<Answer> {};

TEST_P(OrderQuestion, PrintsOnlyForYAndAlwaysClearsTheFigures) {
  const Answer a = GetParam();
  RunKeys keys;
  keys.answer = a.key;
  std::vector<std::string> script = keys_of(keys);
  if (a.prints) script.push_back("k");  // the printer prompt's key
  TestConsole t(script);
  AmortizationState state;
  state.loan.payment_mode = 7;  // the close leaves the mode alone
  run_demonstration(t.console, state);

  EXPECT_EQ(t.keyboard.keys_left(), 0u);
  const TextScreen& screen = t.console.screen;
  if (a.prints) {
    EXPECT_EQ(t.printer_port.bytes, OrderForm);
    ASSERT_EQ(t.keyboard.shots.size(), static_cast<std::size_t>(shot::PrinterPrompt + 1));
    // The panels were blanked before the printer prompt took the screen.
    EXPECT_EQ(screen.row_text(10).substr(21, 37), "When printer is ready, press any key.");
  } else {
    EXPECT_EQ(t.printer_port.bytes, "");
    EXPECT_EQ(t.printer_port.opens, 0);
    ASSERT_EQ(t.keyboard.shots.size(), static_cast<std::size_t>(shot::OrderQuestion + 1));
    EXPECT_TRUE(panels_blank(screen));
    EXPECT_EQ(screen.row_text(22).substr(7, 27), "Print-out order form? (Y/N)");
  }
  EXPECT_EQ(state.loan.amount, 0.0f);
  EXPECT_EQ(state.loan.annual_rate, 0.0f);
  EXPECT_EQ(state.loan.monthly_payment, 0.0f);
  EXPECT_EQ(state.loan.start_month, 0.0f);
  EXPECT_EQ(state.loan.start_year, 0);
  EXPECT_EQ(state.loan.payment_mode, Fixed) << "example 4 set it; the close does not";
  EXPECT_EQ(state.TotalInterest, 0.0f);
  EXPECT_EQ(state.TableLineCount, 0);
  EXPECT_EQ(screen.foreground(), 7);
  EXPECT_EQ(screen.background(), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, OrderQuestion,
                         ::testing::Values(Answer{"UpperY", "Y", true}, Answer{"LowerY", "y", true},
                                           Answer{"N", "N", false}, Answer{"Enter", Enter, false},
                                           Answer{"Esc", Esc, false}, Answer{"ExtendedKey", ExtendedUp, false}),
                         [](const auto& answer) { return std::string(answer.param.name); });

}  // namespace
}  // namespace kvdemo
