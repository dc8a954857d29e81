// How the demonstration answers keys: ESC at the page pauses and after the
// credit-card table, ESC where it must not end anything, extended keys,
// keys typed ahead, and the closing order-form question.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "demonstration/demo_frame.hpp"
#include "demonstration/demonstration.hpp"
#include "order_form_fixture.hpp"
#include "whole_run_keys.hpp"

namespace kvdemo {
namespace {

using namespace demo_frame;

using testing::Enter;
using testing::Esc;
using testing::KeyPlan;
using testing::KeysExhausted;
using testing::prompt_on;
using testing::TestConsole;
using testing::WaitKind;

// An extended key is two bytes, a zero and then a code. The length must be given, because a string
// built from the literal alone would stop at the zero and be empty.
const std::string ExtendedEscScan = std::string("\0\x01", 2);  // the ESC key's scan code
const std::string ExtendedCode27 = std::string("\0\x1b", 2);   // second byte equal to ESC's code
const std::string ExtendedUp = std::string("\0\x48", 2);

// Columns count from 1 and string positions from 0, hence the minus one.
std::string panel_row(const TextScreen& screen, int row, int first_column) {
  return screen.row_text(row).substr(static_cast<std::size_t>(first_column - 1), PanelWidth);
}

// Looks at characters only, and only within the two text areas; colours need a check of their own.
bool panels_blank(const TextScreen& screen) {
  const std::string blank(PanelWidth, ' ');
  for (int row = FirstPanelRow; row <= LastPanelRow; ++row) {
    if (panel_row(screen, row, LeftPanelColumn) != blank || panel_row(screen, row, RightPanelColumn) != blank) {
      return false;
    }
  }
  return true;
}

// Compares page 0 alone; the tests check the current colours separately.
bool same_screen(const TextScreen& a, const TextScreen& b) { return a.page(0) == b.page(0); }

// The spare "x" shows that nothing is read after the ESC: one wait is recorded and one key is
// left.
TEST(DemonstrationKeys, EscAtThePauseAfterPageOneEndsAtOnce) {
  TestConsole t({Esc, "x"});
  AmortizationState state;
  state.loan.amount = 123;  // untouched: no example has run
  run_demonstration(t.console, state);

  // The keyboard records a shot at each wait for a key, holding the key and the screen as it stood
  // then. The size is asserted before shots[0] is used.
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

// Each round plays the planned keys up to one pause and puts ESC there. Page 1 has its own test
// above.
TEST(DemonstrationKeys, EscAtEachPagePauseEndsThere) {
  for (const char* pause : {"page 2", "page 3", "page 4", "page 6", "page 7", "page 8"}) {
    KeyPlan plan = KeyPlan::demonstration();
    // press() replaces the key planned for the named wait. through() then gives the number of
    // waits up to and including it, and at() its index among the shots.
    plan.press(pause, Esc);
    TestConsole t(plan.keys());
    AmortizationState state;
    run_demonstration(t.console, state);
    ASSERT_EQ(t.keyboard.shots.size(), plan.through(pause)) << pause;
    EXPECT_EQ(prompt_on(t.keyboard.shots.back().screen), WaitKind::PagePause) << pause;
    EXPECT_TRUE(same_screen(t.console.screen, t.keyboard.shots.back().screen)) << pause;
    EXPECT_EQ(t.console.screen.foreground(), 7) << pause;
    EXPECT_EQ(t.console.screen.background(), 0) << pause;
    EXPECT_EQ(t.printer_port.bytes, "") << pause;
  }
}

TEST(DemonstrationKeys, EscAtAnExamplePromptAndClosingTheFirstTableGoesOn) {
  KeyPlan plan = KeyPlan::demonstration();
  // Three ESCs are pressed, but only the last, at a page pause, may end the run.
  plan.press("example 1 prompt", Esc).press("table 1 close", Esc).press("page 3", Esc);
  TestConsole t(plan.keys());
  AmortizationState state;
  run_demonstration(t.console, state);

  const auto& shots = t.keyboard.shots;
  // Must hold before the lookups below, which index the shots by the plan's positions.
  ASSERT_EQ(shots.size(), plan.through("page 3"));
  // The table ran after the ESC at its prompt.
  EXPECT_EQ(shots[plan.at("table 1 page 1")].screen.row_text(1).substr(27, 23), "Loan Amortization Table");
  // After the ESC that closed it, the outcome was shown and page 3 paused.
  EXPECT_EQ(shots[plan.at("page 3")].screen.row_text(11).substr(41, 15), "          *****");
  // The ESC ending leaves the figures as example 1 set them.
  EXPECT_EQ(state.loan.annual_rate, 0.2184f);
  EXPECT_EQ(state.loan.payment_mode, Fixed);
}

// At a page pause ESC leaves the page standing. Here the table had taken over the screen, so the
// frame must be back, with empty panels, before the run ends.
TEST(DemonstrationKeys, EscClosingTheCreditCardTableEndsWithBlankPanels) {
  KeyPlan plan = KeyPlan::demonstration();
  plan.press("table 3 close", Esc);
  TestConsole t(plan.keys());
  AmortizationState state;
  run_demonstration(t.console, state);

  EXPECT_EQ(t.keyboard.shots.size(), plan.through("table 3 close"));
  EXPECT_EQ(prompt_on(t.keyboard.shots.back().screen), WaitKind::TableClose);
  const TextScreen& screen = t.console.screen;
  EXPECT_TRUE(panels_blank(screen));
  EXPECT_EQ(screen.row_text(4).substr(34, 12), "Instructions");
  EXPECT_EQ(screen.row_text(22).substr(7, 14), "Press any key.");
  EXPECT_EQ(screen.row_text(1), std::string(80, ' ')) << "no trace of the table";
  // panels_blank ignores colours, so one cell inside the left panel is checked for 10 on 1.
  EXPECT_EQ(screen.cell(12, 11).attribute, make_attribute(10, 1));
  EXPECT_EQ(screen.foreground(), 7);
  EXPECT_EQ(screen.background(), 0);
  // Decreasing for the table, Fixed again afterwards.
  EXPECT_EQ(state.loan.payment_mode, Fixed);
  // This ending, too, leaves the figures in place; the closing order question is what clears them.
  EXPECT_EQ(state.loan.annual_rate, 0.18f);
}

// The extended key with ESC's scan code counts as any other key here. The ESC planned for page 6
// only stops the run, and the amount on row 10 shows that the page was drawn.
TEST(DemonstrationKeys, AnyOtherKeyClosingTheCreditCardTableGoesOnToPageSix) {
  for (const std::string& close : {std::string("c"), Enter, ExtendedEscScan}) {
    KeyPlan plan = KeyPlan::demonstration();
    plan.press("table 3 close", close).press("page 6", Esc);
    TestConsole t(plan.keys());
    AmortizationState state;
    run_demonstration(t.console, state);
    ASSERT_EQ(t.keyboard.shots.size(), plan.through("page 6"));
    EXPECT_EQ(t.console.screen.row_text(10).substr(10, 9), "$1202.03!");
  }
}

// One key carries ESC's scan code and the other the value 27 in its second byte, so neither may be
// judged by that byte. No third key is supplied, so the run ends by KeysExhausted at the next
// wait.
TEST(DemonstrationKeys, ExtendedKeysAtThePausesAreNeverEsc) {
  TestConsole t({ExtendedEscScan, ExtendedCode27});
  AmortizationState state;
  EXPECT_THROW(run_demonstration(t.console, state), KeysExhausted);
  // Both pauses turned the page: the run stands at example 1's prompt.
  ASSERT_EQ(t.keyboard.shots.size(), KeyPlan::demonstration().through("example 1 prompt"));
  // Two keys leave three shots, because the wait that finds no key is recorded too.
  EXPECT_EQ(prompt_on(t.keyboard.shots.back().screen), WaitKind::ExamplePrompt);
  EXPECT_EQ(t.console.screen.row_text(11).substr(41, 20), "     (Press any key)");
}

TEST(DemonstrationKeys, KeysTypedAheadTurnThePagesOneByOne) {
  // All keys are waiting before the first page is drawn.
  TestConsole t({"p", Esc, Esc, "x"});
  AmortizationState state;
  run_demonstration(t.console, state);

  // This plan only supplies positions by name; the keys played are the console's own four.
  const KeyPlan plan = KeyPlan::demonstration();
  const auto& shots = t.keyboard.shots;
  // Four keys were ready, yet only two waits took place: "p" turned page 1 and the first ESC ended
  // the run at page 2.
  ASSERT_EQ(shots.size(), plan.through("page 2"));
  EXPECT_EQ(shots[plan.at("page 1")].key, "p");
  EXPECT_EQ(shots[plan.at("page 1")].screen.row_text(6).substr(10, 7), "Welcome");
  EXPECT_EQ(shots[plan.at("page 2")].key, Esc);
  EXPECT_EQ(shots[plan.at("page 2")].screen.row_text(6).substr(10, 6), "moment");
  // The first ESC read ends the run; the keys behind it stay unread.
  EXPECT_EQ(t.keyboard.keys_left(), 2u);
}


// One answer to the closing question. The name becomes part of the test's name, so it must be
// unique and made of letters and digits.
struct Answer {
  const char* name;
  std::string key;
  bool prints;
  // GoogleTest finds this function by the argument's type and shows the name instead of the
  // struct's raw bytes.
  friend void PrintTo(const Answer& answer, std::ostream* out) { *out << answer.name; }
};

class OrderQuestion : public ::testing::TestWithParam<Answer> {};

// Runs the whole demonstration once for each answer. The two outcomes differ in their last wait
// and in what reaches the printer; the cleared figures and the final colours are the same for
// both.
TEST_P(OrderQuestion, PrintsOnlyForYAndAlwaysClearsTheFigures) {
  const Answer a = GetParam();
  // The plan has a last wait at the printer prompt when the answer prints.
  const KeyPlan plan = KeyPlan::demonstration(a.key);
  // Checks the plan itself first, so that a wrong plan is not mistaken for a fault in the run.
  EXPECT_EQ(plan.waits().back().label, a.prints ? "printer prompt" : "order question");
  TestConsole t(plan.keys());
  AmortizationState state;
  state.loan.payment_mode = PaymentMode{7};  // the close leaves the mode alone
  run_demonstration(t.console, state);

  // Every planned key was used, so the run did not end early.
  EXPECT_EQ(t.keyboard.keys_left(), 0u);
  const TextScreen& screen = t.console.screen;
  if (a.prints) {
    EXPECT_EQ(t.printer_port.bytes, testing::order_form_bytes());
    ASSERT_EQ(t.keyboard.shots.size(), plan.through("printer prompt"));
    EXPECT_EQ(prompt_on(t.keyboard.shots.back().screen), WaitKind::PrinterPrompt);
    // The panels were blanked before the printer prompt took the screen.
    EXPECT_EQ(screen.row_text(10).substr(21, 37), "When printer is ready, press any key.");
  } else {
    EXPECT_EQ(t.printer_port.bytes, "");
    // Empty output alone would not show this: for any answer but Y or y the printer is not even
    // opened.
    EXPECT_EQ(t.printer_port.opens, 0);
    ASSERT_EQ(t.keyboard.shots.size(), plan.through("order question"));
    EXPECT_EQ(prompt_on(t.keyboard.shots.back().screen), WaitKind::OrderQuestion);
    EXPECT_TRUE(panels_blank(screen));
    EXPECT_EQ(screen.row_text(22).substr(7, 27), "Print-out order form? (Y/N)");
  }
  // The clearing is checked outside the branch, because it must happen after printing as well as
  // after a refusal.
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

// Both cases of Y print. Enter is no silent yes, ESC counts as no, and an extended key is not
// taken for a letter although its second byte, 0x48, is the code of "H".
INSTANTIATE_TEST_SUITE_P(Answers, OrderQuestion,
                         ::testing::Values(Answer{"UpperY", "Y", true}, Answer{"LowerY", "y", true},
                                           Answer{"N", "N", false}, Answer{"Enter", Enter, false},
                                           Answer{"Esc", Esc, false}, Answer{"ExtendedKey", ExtendedUp, false}),
                         [](const auto& answer) { return std::string(answer.param.name); });

}  // namespace
}  // namespace kvdemo
