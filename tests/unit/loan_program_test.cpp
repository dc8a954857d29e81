// The loan program as a whole: the menu's options through the questions to
// the tables on the screen and on the printer and back, the demonstration
// from the menu, and the errors that stop the program.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "amortization_fixtures.hpp"
#include "loan_program/loan_outputs.hpp"
#include "loan_program/loan_summary_screen.hpp"
#include "loan_program_run.hpp"
#include "whole_run_keys.hpp"

namespace kvdemo::testing {
namespace {

// The first example's loan, typed in at option `option`, without extra
// payments.
Keys example_one(const std::string& option) {
  // The answers must agree with ExampleOne below, since the tests compare what these keys lead to
  // with screens and bytes made straight from that loan. The two empty answers at the end pass the
  // extra monthly payment and the lump sums, so the keys stop at the summary's wait.
  return Keys{}
      .press(option)
      .press("f")
      .answer("845")
      .answer(".2184")
      .answer("24")
      .answer("8")
      .answer("1994")
      .answer("")
      .answer("");
}
const LoanScenario ExampleOne = loan_of(845, 0.2184f, 24, 8, 1994);

// The screens of the loan's summary on its own (its key wait answered).
TextScreen summary_screen(const LoanScenario& loan, const ExtraPayments& extras = {}) {
  // The one key lets show_loan_summary return, and shot 0 is the screen as it stood when that key
  // was awaited. The expected screen comes from the program's own functions, so comparing with it
  // checks the way from the menu to the summary, not the wording or the layout.
  TestConsole t({"k"});
  const LoanSchedules schedules = loan_schedules(loan, extras, WideTableLayout);
  show_loan_summary(t.console, loan_summary(loan, extras, schedules), schedules);
  return t.keyboard.shots.at(0).screen;
}

// ---------------------------------------------------------------------------
// The tables on the screen
// ---------------------------------------------------------------------------

// The screens of the loan's table on its own at its key waits, answered
// with `keys`.
std::vector<TextScreen> table_screens(const LoanScenario& loan, const std::vector<std::string>& keys) {
  // One screen comes back for each key wait, not for each page of the table: a page seen again
  // after PageUp is in the list twice.
  TestConsole t(keys);
  show_loan_table(t.console, loan);
  std::vector<TextScreen> screens;
  for (const auto& shot : t.keyboard.shots) screens.push_back(shot.screen);
  return screens;
}

// The questions and the loan give the same loan twice, as keys and as figures, and must be changed
// together. table_keys may not be empty, since the test reads its last key to tell whether the
// table was left with ESC.
struct ScreenTableCase {
  const char* name;
  Keys questions;  // the option and the answers
  LoanScenario loan;
  std::vector<std::string> table_keys;
};
void PrintTo(const ScreenTableCase& test, std::ostream* out) { *out << test.name; }

class LoanTableOnScreenCase : public ::testing::TestWithParam<ScreenTableCase> {};

// The expected number of waits is the sum of its parts: the menu and the questions, the summary,
// one for each table screen, the summary again after ESC, and the menu at the end, which is
// recorded although no key is left for it. For the ESC case with its two table keys that is first
// + 1 + 2 + 1 + 1 = first + 5.
TEST_P(LoanTableOnScreenCase, IsTheSummaryThenTheLoansTablePageByPageThenTheMenu) {
  const ScreenTableCase& test = GetParam();
  const auto pages = table_screens(test.loan, test.table_keys);
  const TextScreen summary = summary_screen(test.loan);
  Keys keys = test.questions;
  keys.press("s").then(test.table_keys);
  const bool escaped = test.table_keys.back() == Esc;
  // After ESC the summary waits once more; without this second s the run would end there instead
  // of at the menu.
  if (escaped) keys.press("s");
  LoanRun run(keys);
  const std::size_t first = test.questions.list.size();  // the waits before the summary's
  ASSERT_EQ(run.shots().size(), first + 1 + pages.size() + (escaped ? 1 : 0) + 1);
  EXPECT_EQ(run.shots()[first].screen.page(0), summary.page(0));
  for (std::size_t page = 0; page < pages.size(); ++page) {
    EXPECT_EQ(run.shots()[first + 1 + page].screen.page(0), pages[page].page(0)) << "page " << page + 1;
  }
  // ESC in the table: the summary again, then the menu.
  if (escaped) {
    EXPECT_EQ(run.shots()[first + 1 + pages.size()].screen.page(0), summary.page(0));
  }
  EXPECT_TRUE(is_menu(run.last()));
}

// The credit card's keys hold no payment, because the program works it out as 2.083% of 845; the
// loan beside them is therefore given 17.6. Its table keys go on a page, jump to the end, step
// back and go on twice: five waits, the last of which leads to the menu.
INSTANTIATE_TEST_SUITE_P(
    OptionTwo, LoanTableOnScreenCase,
    ::testing::Values(
        ScreenTableCase{"FixedPaymentsOfTheFirstExample", example_one("2"), ExampleOne,
                        std::vector<std::string>(4, "k")},
        ScreenTableCase{"DecreasingPaymentsOfTheCreditCard",
                        Keys{}.press("2").press("D").answer("845").answer(".18").answer("8").answer("1994").answer(
                            "").answer(""),
                        loan_of(845, 0.18f, 17.6f, 8, 1994, Decreasing), {"k", EndKey, PageUp, "k", "k"}},
        ScreenTableCase{"EscLeavesTheTableForTheSummary", example_one("2"), ExampleOne, {"k", Esc}}),
    [](const ::testing::TestParamInfo<ScreenTableCase>& param) { return std::string(param.param.name); });

TEST(LoanTableOnScreen, APaymentBelowTheInterestIsTakenWithAWarningAndFiftyYearsShown) {
  // 1 % a month of $1000 is $10: the payment pays only the interest.
  const Keys before_month = Keys{}.press("2").press("f").answer("1000").answer(".12").answer("10");
  LoanRun asked(before_month);
  EXPECT_EQ(trimmed_row(asked.last(), 20), "  The interest alone is 10.00 a month: the table stops after 50 years.");
  EXPECT_EQ(asked.last().cell(20, 3).attribute, PromptColours);
  EXPECT_EQ(text_at(asked.last(), 16, 50, 1), "_");  // the month is asked next

  // The table's last page: the line that says so, and the prompt.
  Keys keys = before_month;
  keys.answer("8").answer("1994").answer("").answer("").press("s").press(EndKey).press("k");
  LoanRun run(keys);
  // The key at index n is taken at shot n, so the last key's index gives the screen on which k was
  // pressed; the shot after it is the menu.
  const TextScreen& last_page = run.shots()[keys.list.size() - 1].screen;
  // The 5930.00 is 593 months of 10.00: five in 1994 from August on, and 49 full years from 1995
  // to 2043.
  EXPECT_EQ(trimmed_row(last_page, 13),
            "Dec        1000.00       10.00     10.00         0.00      1000.00      5930.00");
  EXPECT_EQ(trimmed_row(last_page, 14), "Not paid off within 50 years.");
  EXPECT_EQ(trimmed_row(last_page, 24), LastTablePagePrompt);
  EXPECT_TRUE(is_menu(run.last()));
  EXPECT_EQ(run.shots().size(), keys.list.size() + 1);
}

// ---------------------------------------------------------------------------
// The print-out
// ---------------------------------------------------------------------------

std::string printed_bytes_of(const LoanScenario& loan, const ExtraPayments& extras = {}) {
  // These pages go to a printer of their own, so a run's whole output can be compared with them: a
  // line printed twice, left out or out of order shows up as a difference.
  TestConsole t;
  const LoanSchedules schedules = loan_schedules(loan, extras, WideTableLayout);
  print_pages(t.console.printer, loan_printout_lines(loan_summary(loan, extras, schedules), schedules));
  return t.printer_port.bytes;
}

TEST(LoanPrintoutFromTheMenu, OptionThreeShowsTheSummaryAsksForThePrinterThenPrints) {
  const Keys keys = example_one("3");
  LoanRun summary(keys);
  EXPECT_EQ(summary.last().page(0), summary_screen(ExampleOne).page(0));
  LoanRun waiting(Keys{keys}.press("s"));
  EXPECT_EQ(prompt_on(waiting.last()), WaitKind::PrinterPrompt);
  EXPECT_EQ(trimmed_row(waiting.last(), 10), "                     When printer is ready, press any key.");
  EXPECT_EQ(waiting.t.printer_port.opens, 0);

  Keys printed = keys;
  printed.press("s").press(Esc);  // any key prints, ESC too
  LoanRun run(printed);
  EXPECT_EQ(run.t.printer_port.bytes, printed_bytes_of(ExampleOne));
  // The summary and the chart first, then the table.
  EXPECT_TRUE(run.t.printer_port.bytes.starts_with("Loan summary\r\n~~~~~~~~~~~~\r\nMonthly payment "));
  EXPECT_NE(run.t.printer_port.bytes.find("\r\n\r\n" + std::string(27, ' ') + "Loan Amortization Table\r\n"),
            std::string::npos);
  // One job: opened with the first byte, closed after the last.
  EXPECT_EQ(run.t.printer_port.opens, 1);
  EXPECT_EQ(run.t.printer_port.closes, 1);
  EXPECT_TRUE(is_menu(run.last()));
  EXPECT_EQ(text_at(run.last(), 22, 22, 39), "The table went to the printer: 2 pages.");
  EXPECT_EQ(run.last().cell(22, 22).attribute, PromptColours);
}

TEST(LoanPrintoutFromTheMenu, OptionFourShowsTheTableThenPrintsIt) {
  const Keys keys = example_one("4").press("s").then(std::vector<std::string>(4, "k")).press("p").press(Esc);
  LoanRun run(keys);
  EXPECT_TRUE(run.ended);
  const auto& shots = run.shots();
  // ESC ends the program at the menu, so no further wait follows and there are as many shots as
  // keys. A run left waiting at the menu has one shot more.
  ASSERT_EQ(shots.size(), keys.list.size());
  // Six keys follow the s at the summary: four for the table, one for the printer prompt and ESC
  // at the menu. So size - 6 is the first table page, the shot before it the summary, and the one
  // four after it the printer prompt.
  const std::size_t table = keys.list.size() - 6;
  EXPECT_EQ(shots[table - 1].screen.page(0), summary_screen(ExampleOne).page(0));
  const auto pages = table_screens(ExampleOne, std::vector<std::string>(4, "k"));
  for (std::size_t page = 0; page < pages.size(); ++page) {
    EXPECT_EQ(shots[table + page].screen.page(0), pages[page].page(0)) << page;
  }
  EXPECT_EQ(prompt_on(shots[table + 4].screen), WaitKind::PrinterPrompt);
  EXPECT_EQ(run.t.printer_port.bytes, printed_bytes_of(ExampleOne));
  EXPECT_EQ(text_at(shots.back().screen, 22, 22, 39), "The table went to the printer: 2 pages.");
  // The note is for the menu that follows the print-out only.
  EXPECT_EQ(trimmed_row(run.t.console.screen, 22), "                     The table went to the printer: 2 pages.");
}

TEST(LoanPrintoutFromTheMenu, APrinterFaultStopsTheProgramWithItsReport) {
  // The console is set up by hand because the printer's fault has to be in place before the
  // program starts. The settings must be supplied too, or the run would stop with "File not found"
  // before it came to the menu.
  TestConsole t(example_one("3").press("s").press("p").list);
  t.keyboard.add_after_discard({"z"});
  t.file_system.files["CLRVALUE"] = LoanSettings;
  t.printer_port.fail_after_writes = 10;
  t.printer_port.fail_error = OutOfPaper;
  ProgramState state;
  run_loan_program(t.console, state);
  ASSERT_TRUE(state.stopped_by.has_value());
  EXPECT_EQ(state.stopped_by->number(), OutOfPaper);
  // Ten lines went out before the fault; they stay printed.
  EXPECT_EQ(std::count(t.printer_port.bytes.begin(), t.printer_port.bytes.end(), '\n'), 10);
  bool reported = false;
  // Every row is searched for the start of the report alone, so the test depends neither on the
  // address nor on where the report lands.
  for (int row = 1; row <= 25; ++row) {
    reported = reported || t.console.screen.row_text(row).starts_with("Out of paper in module KELVARIN at address ");
  }
  EXPECT_TRUE(reported);
  EXPECT_EQ(t.printer_port.closes, 1);
}

// ---------------------------------------------------------------------------
// The demonstration from the menu
// ---------------------------------------------------------------------------

TEST(LoanMenuDemonstration, OptionOneRunsTheWholeDemonstrationThenComesBack) {
  const KeyPlan plan = KeyPlan::demonstration("N");
  Keys keys = Keys{}.press("1").then(plan.keys()).press(Esc);
  LoanRun run(keys);
  EXPECT_TRUE(run.ended);
  const auto& shots = run.shots();
  // Two waits come on top of the plan's: the menu before it and the menu after it. The plan's wait
  // i is therefore shot i + 1.
  ASSERT_EQ(shots.size(), plan.size() + 2);
  for (std::size_t i = 0; i < plan.size(); ++i) {
    EXPECT_EQ(prompt_on(shots[i + 1].screen), plan.waits()[i].kind) << plan.waits()[i].label;
  }
  // Around the frame the background the title screen would have left:
  // setting 12.
  const TextScreen& page1 = shots[1 + plan.at("page 1")].screen;
  for (auto [row, column] : {std::pair{1, 1}, {3, 80}, {12, 5}, {20, 40}, {25, 80}}) {
    EXPECT_EQ(page1.cell(row, column), (Cell{' ', make_attribute(7, 3)})) << row << "," << column;
  }
  EXPECT_TRUE(is_menu(shots.back().screen));
  EXPECT_EQ(run.t.printer_port.opens, 0);
}

TEST(LoanMenuDemonstration, EscAtAPageComesBackToTheMenu) {
  LoanRun run(Keys{}.press("1").press(Esc).press(Esc));
  EXPECT_TRUE(run.ended);
  ASSERT_EQ(run.shots().size(), 3u);
  EXPECT_EQ(prompt_on(run.shots()[1].screen), WaitKind::PagePause);
  EXPECT_EQ(run.shots()[2].screen.page(0), run.shots()[0].screen.page(0));
}

TEST(LoanMenuDemonstration, ItsExamplesRunWithFixedPaymentsAfterADecreasingTable) {
  // A credit-card table first, then the demonstration up to its first
  // table's first page.
  const KeyPlan plan = KeyPlan::demonstration();
  // Eleven keys take the credit card's table to its end, so that the 1 below is read by the menu.
  Keys keys = Keys{}.press("2").press("d").answer("845").answer(".18").answer("8").answer("1994").answer("").answer(
      "").press("s").then(std::vector<std::string>(11, "k"));
  keys.press("1");
  keys.list.insert(keys.list.end(), plan.keys().begin(), plan.keys().begin() + static_cast<long>(plan.through(
                                                                                  "example 1 prompt")));
  LoanRun run(keys);
  const TextScreen& table = run.last();
  EXPECT_EQ(prompt_on(table), WaitKind::TablePageBreak);
  // The payment is still 24.00 in the second month, where a decreasing one would have fallen with
  // the balance. A month's interest on 845 at .2184 is 15.38, so 24.00 pays off 8.62 and leaves
  // 836.38.
  EXPECT_EQ(text_at(table, 12, 1, 28), "August       845.00    24.00");
  EXPECT_EQ(text_at(table, 13, 1, 28), "September    836.38    24.00");
}

TEST(LoanMenuDemonstration, APrintedOrderFormGoesOutWhenTheDemonstrationEnds) {
  const KeyPlan plan = KeyPlan::demonstration("y");
  // There is no ESC at the end: the run is left waiting at the menu, which shows that the form's
  // last bytes and the close come with the end of the demonstration, not with that of the program.
  LoanRun run(Keys{}.press("1").then(plan.keys()));
  EXPECT_FALSE(run.ended);
  EXPECT_TRUE(is_menu(run.last()));
  EXPECT_TRUE(run.t.printer_port.bytes.ends_with("\f\r\n"));
  EXPECT_EQ(run.t.printer_port.closes, 1);
}

// ---------------------------------------------------------------------------
// Errors at the start
// ---------------------------------------------------------------------------

TEST(LoanProgramStart, WithoutTheSettingsFileTheReportNamesKelvarin) {
  TestConsole t;
  t.keyboard.add_after_discard({"z"});
  ProgramState state;
  run_loan_program(t.console, state);
  ASSERT_TRUE(state.stopped_by.has_value());
  EXPECT_EQ(state.stopped_by->number(), FileNotFound);
  bool reported = false;
  for (int row = 1; row <= 25; ++row) {
    reported = reported || t.console.screen.row_text(row).starts_with("File not found in module KELVARIN at address ");
  }
  EXPECT_TRUE(reported);
  // The settings are read before the screen is first cleared, so a missing file is reported on the
  // screen as the program found it.
  EXPECT_FALSE(t.console.screen.has_cleared());
}

TEST(LoanProgramStart, AColourTheScreenRefusesStopsAtTheMenu) {
  // Setting 7, the menu's first colour, is 99.
  LoanRun run(Keys{}.press("z"), "0, 7, 0, 0, 0, 0, 99, 14, 15, 11, 0, 3, 0\r\n0, 0, 0, 1, 2, 4, 5, 0, 0, 0, 0\r\n");
  ASSERT_TRUE(run.state.stopped_by.has_value());
  EXPECT_EQ(run.state.stopped_by->number(), IllegalFunctionCall);
}

}  // namespace
}  // namespace kvdemo::testing
