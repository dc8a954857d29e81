// The loan program on the screen: its menu, the questions of options 2 to
// 4 with every kind of bad answer, ESC back to the menu, the tables, the
// print-out, the demonstration from the menu, and the errors that stop it.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "amortization_fixtures.hpp"
#include "loan_program/loan_outputs.hpp"
#include "loan_program/loan_program.hpp"
#include "whole_run_keys.hpp"

namespace kvdemo::testing {
namespace {

// Colour settings whose pairs are easy to tell apart: the title screen 15
// on 1, the middle bars 14 on 2, the title box 15 on 4, the notice lines 11
// on 5, and what the title screen leaves, 7 on 3.
const std::string Settings = "0, 7, 0, 0, 0, 0, 15, 14, 15, 11, 0, 3, 0\r\n0, 0, 0, 1, 2, 4, 5, 0, 0, 0, 0\r\n";
constexpr std::uint8_t Screen = make_attribute(15, 1);
constexpr std::uint8_t MiddleBar = make_attribute(14, 2);
constexpr std::uint8_t Box = make_attribute(15, 4);
constexpr std::uint8_t Notice = make_attribute(11, 5);
constexpr std::uint8_t Prompt = make_attribute(Yellow, 1);

const std::string Backspace{BackspaceKey};

// Keys as a user types them.
struct Keys {
  std::vector<std::string> list;
  Keys& press(const std::string& k) {
    list.push_back(k);
    return *this;
  }
  Keys& type(const std::string& text) {
    for (char c : text) list.push_back(key(c));
    return *this;
  }
  // The text, then Enter.
  Keys& answer(const std::string& text) { return type(text).press(Enter); }
  Keys& then(const std::vector<std::string>& more) {
    list.insert(list.end(), more.begin(), more.end());
    return *this;
  }
};

// The first example's loan, typed in at option `option`.
Keys example_one(const std::string& option) {
  return Keys{}.press(option).press("f").answer("845").answer(".2184").answer("24").answer("8").answer("1994");
}

// The loan program over the test doubles, until its keys run out (the
// last shot is then the screen of the wait that had no key) or it ends.
struct LoanRun {
  explicit LoanRun(const Keys& keys, const std::string& settings = Settings) : t(keys.list) {
    if (!settings.empty()) t.file_system.files["CLRVALUE"] = settings;
    try {
      run_loan_program(t.console, state);
      ended = true;
    } catch (const KeysExhausted&) {
      ended = false;
    }
  }
  const std::vector<ScreenShot>& shots() const { return t.keyboard.shots; }
  const TextScreen& last() const { return shots().back().screen; }

  TestConsole t;
  ProgramState state;
  bool ended = false;
};

std::string text_at(const TextScreen& screen, int row, int column, std::size_t length) {
  return screen.row_text(row).substr(static_cast<std::size_t>(column - 1), length);
}
std::string trimmed_row(const TextScreen& screen, int row) {
  std::string text = screen.row_text(row);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

bool is_menu(const TextScreen& screen) {
  return text_at(screen, 23, 22, 34) == "Press 1, 2, 3 or 4 (ESC to leave).";
}

// ---------------------------------------------------------------------------
// The menu
// ---------------------------------------------------------------------------

TEST(LoanMenu, TheTitleScreensStyleAndColours) {
  LoanRun run(Keys{});
  ASSERT_EQ(run.shots().size(), 1u);
  const TextScreen& menu = run.last();
  const std::vector<std::string> rows{
      "",
      std::string(80, '-'),
      std::string(80, '%'),
      std::string(80, '-'),
      "",
      "",
      "                           KELVARIN Loan Amortization",
      "",
      "",
      "                                 (VERSION 5.0)",
      "",
      "                     1    See the demonstration",
      "                     2    Display on the screen only",
      "                     3    Print-out only",
      "                     4    Both: the screen, then the print-out",
      "                     ESC  Leave KELVARIN",
      "",
      std::string(80, '-'),
      std::string(80, '%'),
      std::string(80, '-'),
      "",
      "",
      "                     Press 1, 2, 3 or 4 (ESC to leave).",
      "",
      "",
  };
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(trimmed_row(menu, row), rows[static_cast<std::size_t>(row - 1)]) << row;

  for (int column = 1; column <= 80; ++column) {
    EXPECT_EQ(menu.cell(2, column).attribute, Screen);
    EXPECT_EQ(menu.cell(3, column).attribute, MiddleBar);
    EXPECT_EQ(menu.cell(19, column).attribute, MiddleBar);
    EXPECT_EQ(menu.cell(20, column).attribute, Screen);
  }
  // The box: three rows of columns 26 to 55 on the box's background.
  for (int row = 6; row <= 8; ++row) {
    EXPECT_EQ(attribute_background(menu.cell(row, 25).attribute), 1) << row;
    for (int column = 26; column <= 55; ++column) {
      EXPECT_EQ(attribute_background(menu.cell(row, column).attribute), 4) << row << "," << column;
    }
    EXPECT_EQ(attribute_background(menu.cell(row, 56).attribute), 1) << row;
  }
  EXPECT_EQ(menu.cell(7, 28).attribute, Box);
  EXPECT_EQ(menu.cell(10, 34).attribute, Screen);
  for (int row = 12; row <= 16; ++row) EXPECT_EQ(menu.cell(row, 22).attribute, Notice) << row;
  EXPECT_EQ(menu.cell(23, 22).attribute, Prompt);
  // Everything else shows the title screen's background.
  for (auto [row, column] : {std::pair{1, 1}, {5, 40}, {12, 21}, {17, 80}, {24, 1}, {25, 80}}) {
    EXPECT_EQ(menu.cell(row, column), (Cell{' ', Screen})) << row << "," << column;
  }
}

TEST(LoanMenu, OtherKeysAreIgnoredAndEscLeaves) {
  const std::string f1{'\0', ';'};
  LoanRun run(Keys{}.press("5").press("0").press("x").press(Enter).press(f1).press(Esc));
  EXPECT_TRUE(run.ended);
  ASSERT_EQ(run.shots().size(), 6u);
  for (const auto& shot : run.shots()) EXPECT_EQ(shot.screen.page(0), run.shots()[0].screen.page(0));
  // The program ends with the menu on the screen, nothing printed, no error.
  EXPECT_EQ(run.t.console.screen.page(0), run.shots()[0].screen.page(0));
  EXPECT_FALSE(run.state.stopped_by);
  EXPECT_EQ(run.t.printer_port.opens, 0);
}

// ---------------------------------------------------------------------------
// The questions
// ---------------------------------------------------------------------------

struct OptionCase {
  const char* key;
  const char* name;
};

TEST(LoanQuestions, EachOptionAsksForTheKindOfPaymentsFirst) {
  for (const OptionCase option : {OptionCase{"2", "Display on the screen only"}, OptionCase{"3", "Print-out only"},
                                  OptionCase{"4", "The screen, then the print-out"}}) {
    LoanRun run(Keys{}.press(option.key));
    ASSERT_EQ(run.shots().size(), 2u);
    const TextScreen& screen = run.last();
    EXPECT_EQ(trimmed_row(screen, 6), std::string("    ") + option.name) << option.key;
    EXPECT_EQ(screen.cell(6, 3).attribute, Box);
    EXPECT_EQ(trimmed_row(screen, 2), std::string(80, '-'));
    EXPECT_EQ(trimmed_row(screen, 8), "  Kind of payments:");
    EXPECT_EQ(trimmed_row(screen, 9), "    F  Fixed: the same every month (mortgage loans, car loans)");
    EXPECT_EQ(trimmed_row(screen, 10), "    D  Decreasing with the balance (credit cards, revolving accounts)");
    EXPECT_EQ(text_at(screen, 11, 3, 38), "Fixed or decreasing payments (F or D)?");
    EXPECT_EQ(screen.cell(11, 3).attribute, Notice);
    EXPECT_EQ(text_at(screen, 11, 50, 21), std::string(21, ' '));
    EXPECT_EQ(screen.cell(11, 50).attribute, Box);
    for (int row = 13; row <= 20; ++row) EXPECT_EQ(trimmed_row(screen, row), "") << row;
    EXPECT_EQ(trimmed_row(screen, 23),
              "  Enter takes an answer, Backspace corrects it, ESC goes back to the menu.");
  }
}

TEST(LoanQuestions, FixedPaymentsAskEveryFigureInTurn) {
  // Stop at each question in turn: the screen shows the answers so far and
  // the field of the question with its mark.
  const std::vector<std::string> answers{"845", ".2184", "24", "8", "1994"};
  const std::vector<std::string> labels{"Total Balance (no dollar signs)", "Interest rate (.nnnn: 16.5% is .165)",
                                        "Monthly payment", "Month to start (1-12)", "Year to start"};
  for (std::size_t asked = 0; asked < labels.size(); ++asked) {
    Keys keys = Keys{}.press("2").press("x").press("f");
    for (std::size_t i = 0; i < asked; ++i) keys.answer(answers[i]);
    LoanRun run(keys);
    const TextScreen& screen = run.last();
    EXPECT_EQ(text_at(screen, 11, 50, 8), "F  Fixed");
    for (std::size_t i = 0; i <= asked; ++i) {
      const int row = 13 + static_cast<int>(i);
      EXPECT_EQ(text_at(screen, row, 3, labels[i].size()), labels[i]) << asked;
      const std::string shown = i < asked ? answers[i] + " " : "_ ";
      EXPECT_EQ(text_at(screen, row, 50, shown.size()), shown) << asked << " " << i;
    }
    for (int row = 14 + static_cast<int>(asked); row <= 17; ++row) EXPECT_EQ(trimmed_row(screen, row), "") << row;
    EXPECT_TRUE(attribute_blinks(screen.cell(13 + static_cast<int>(asked), 50).attribute));
  }
}

TEST(LoanQuestions, FallingPaymentsShowTheFirstPaymentInsteadOfAskingIt) {
  LoanRun run(Keys{}.press("2").press("d").answer("845").answer(".18"));
  const TextScreen& screen = run.last();
  EXPECT_EQ(text_at(screen, 11, 50, 13), "D  Decreasing");
  EXPECT_EQ(trimmed_row(screen, 15), "  First payment (2.083% of the balance)          17.60");
  // The next question is the month.
  EXPECT_EQ(text_at(screen, 16, 3, 21), "Month to start (1-12)");
  EXPECT_EQ(text_at(screen, 16, 50, 1), "_");
}

struct EscCase {
  const char* name;
  Keys keys;
};
void PrintTo(const EscCase& test, std::ostream* out) { *out << test.name; }

class LoanQuestionEsc : public ::testing::TestWithParam<EscCase> {};

TEST_P(LoanQuestionEsc, GoesBackToTheMenu) {
  Keys keys = GetParam().keys;
  keys.press(Esc);
  LoanRun run(keys);
  EXPECT_FALSE(run.ended);
  EXPECT_TRUE(is_menu(run.last()));
  EXPECT_EQ(run.last().page(0), run.shots()[0].screen.page(0));
  EXPECT_EQ(run.t.printer_port.opens, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EachQuestion, LoanQuestionEsc,
    ::testing::Values(EscCase{"KindOfPayments", Keys{}.press("3")},
                      EscCase{"TotalBalance", Keys{}.press("3").press("f").type("84")},
                      EscCase{"InterestRate", Keys{}.press("3").press("f").answer("845")},
                      EscCase{"MonthlyPayment", Keys{}.press("3").press("f").answer("845").answer(".2184")},
                      EscCase{"MonthToStart",
                              Keys{}.press("3").press("f").answer("845").answer(".2184").answer("24").type("1")},
                      EscCase{"YearToStart",
                              Keys{}.press("4").press("d").answer("845").answer(".18").answer("8").type("19")},
                      EscCase{"AfterABadAnswer", Keys{}.press("2").press("f").answer("$845")}),
    [](const ::testing::TestParamInfo<EscCase>& param) { return std::string(param.param.name); });

struct BadAnswer {
  const char* name;
  int row;  // of the question
  Keys before;
  const char* typed;
  const char* message;
  const char* good;
};
void PrintTo(const BadAnswer& test, std::ostream* out) { *out << test.name; }

Keys fixed_up_to(int answered) {
  const char* const answers[] = {"845", ".2184", "24", "8"};
  Keys keys = Keys{}.press("2").press("f");
  for (int i = 0; i < answered; ++i) keys.answer(answers[i]);
  return keys;
}

class LoanQuestionBadAnswer : public ::testing::TestWithParam<BadAnswer> {};

TEST_P(LoanQuestionBadAnswer, GetsItsMessageAndTheSameQuestionAgain) {
  const BadAnswer& test = GetParam();
  Keys keys = test.before;
  keys.answer(test.typed);
  LoanRun refused(keys);
  const TextScreen& screen = refused.last();
  // The message on row 20, in yellow on the screen's background, and the
  // answer still in its field to be put right, the mark after it.
  EXPECT_EQ(trimmed_row(screen, 20), std::string("  ") + test.message);
  EXPECT_EQ(screen.cell(20, 3).attribute, Prompt);
  const std::string field = std::string(test.typed) + "_";
  EXPECT_EQ(text_at(screen, test.row, 50, field.size()), field);
  EXPECT_EQ(trimmed_row(screen, test.row + 1), "");

  // Backspace over it and the right answer: the message goes, the next
  // question comes.
  for (std::size_t i = 0; i < std::string(test.typed).size(); ++i) keys.press(Backspace);
  keys.answer(test.good);
  LoanRun put_right(keys);
  const TextScreen& next = put_right.last();
  if (test.row == 17) {
    // The last answer: the table follows.
    EXPECT_EQ(prompt_on(next), WaitKind::TablePageBreak);
    return;
  }
  EXPECT_EQ(trimmed_row(next, 20), "");
  EXPECT_EQ(text_at(next, test.row, 50, std::string(test.good).size() + 1), std::string(test.good) + " ");
  EXPECT_EQ(text_at(next, test.row + 1, 50, 1), "_");
}

const char* const NoDollars = "No dollar signs, please: type the figure alone, such as 845 or 1250.50.";

INSTANTIATE_TEST_SUITE_P(
    EveryKind, LoanQuestionBadAnswer,
    ::testing::Values(
        BadAnswer{"EmptyAnswer", 13, fixed_up_to(0), "", "Please type a figure, then press Enter.", "845"},
        BadAnswer{"OnlyBlanks", 13, fixed_up_to(0), "  ", "Please type a figure, then press Enter.", "845"},
        BadAnswer{"DollarSign", 13, fixed_up_to(0), "$845", NoDollars, "845"},
        BadAnswer{"Letters", 13, fixed_up_to(0), "845 dollars",
                  "Figures only, please: the digits 0 to 9 and one decimal point.", "845"},
        BadAnswer{"Comma", 13, fixed_up_to(0), "1,845", "No commas, please: type 1250.50, not 1,250.50.", "1845"},
        BadAnswer{"BalanceOfNothing", 13, fixed_up_to(0), "0",
                  "The balance must be more than 0 and at most 9999999.99.", "845"},
        BadAnswer{"BalanceTooLarge", 13, fixed_up_to(0), "12000000",
                  "The balance must be more than 0 and at most 9999999.99.", "845"},
        BadAnswer{"PercentSign", 14, fixed_up_to(1), "21.84%",
                  "No percent signs, please: type the rate as a fraction, such as .165 for 16.5%.", ".2184"},
        BadAnswer{"RateAsAPercentage", 14, fixed_up_to(1), "21.84",
                  "Type the rate as a fraction below 1: 16.5% is .165, 8% is .08.", ".2184"},
        BadAnswer{"RateOfOne", 14, fixed_up_to(1), "1",
                  "Type the rate as a fraction below 1: 16.5% is .165, 8% is .08.", ".2184"},
        BadAnswer{"PaymentWithDollarSign", 15, fixed_up_to(2), "$24", NoDollars, "24"},
        BadAnswer{"NegativePayment", 15, fixed_up_to(2), "-24",
                  "The payment must be more than 0 and at most 9999999.99.", "24"},
        BadAnswer{"MonthThirteen", 16, fixed_up_to(3), "13",
                  "The month is a whole number from 1 (January) to 12 (December).", "8"},
        BadAnswer{"MonthByName", 16, fixed_up_to(3), "August",
                  "Figures only, please: the digits 0 to 9 and one decimal point.", "8"},
        BadAnswer{"YearBefore1900", 17, fixed_up_to(4), "1899", "The year is a whole number from 1900 to 2099.",
                  "1994"},
        BadAnswer{"YearAfter2099", 17, fixed_up_to(4), "2100", "The year is a whole number from 1900 to 2099.",
                  "1994"}),
    [](const ::testing::TestParamInfo<BadAnswer>& param) { return std::string(param.param.name); });

TEST(LoanQuestions, AnotherBadAnswerReplacesTheMessage) {
  LoanRun run(fixed_up_to(0).answer("$845").press(Backspace).press(Backspace).press(Backspace).press(Backspace).answer(
      "0"));
  EXPECT_EQ(trimmed_row(run.last(), 20), "  The balance must be more than 0 and at most 9999999.99.");
}

// ---------------------------------------------------------------------------
// The tables on the screen
// ---------------------------------------------------------------------------

// The screens of a worked example's table at its key waits, as the
// demonstration shows it.
std::vector<TextScreen> example_table_pages(int number) {
  AmortizationState state;
  load_worked_example(state, worked_examples()[static_cast<std::size_t>(number - 1)]);
  TableRun run(state.loan, std::vector<std::string>(20, "k"));
  std::vector<TextScreen> pages;
  for (const auto& shot : run.shots()) pages.push_back(shot.screen);
  return pages;
}

struct ScreenTableCase {
  const char* name;
  Keys questions;  // the option and the answers
  int example;     // the worked example whose table it must show
};
void PrintTo(const ScreenTableCase& test, std::ostream* out) { *out << test.name; }

class LoanTableOnScreenCase : public ::testing::TestWithParam<ScreenTableCase> {};

TEST_P(LoanTableOnScreenCase, IsTheWorkedExamplesTablePageByPageThenTheMenu) {
  const ScreenTableCase& test = GetParam();
  const auto pages = example_table_pages(test.example);
  Keys keys = test.questions;
  keys.then(std::vector<std::string>(pages.size(), "k"));
  LoanRun run(keys);
  const std::size_t first = test.questions.list.size();  // the waits before the table's
  ASSERT_EQ(run.shots().size(), first + pages.size() + 1);
  for (std::size_t page = 0; page < pages.size(); ++page) {
    EXPECT_EQ(run.shots()[first + page].screen.page(0), pages[page].page(0)) << "page " << page + 1;
  }
  EXPECT_TRUE(is_menu(run.last()));
  // Fixed, as the program start has it, after either kind of table.
  EXPECT_EQ(run.state.amortization.loan.payment_mode, Fixed);
}

INSTANTIATE_TEST_SUITE_P(
    OptionTwo, LoanTableOnScreenCase,
    ::testing::Values(
        ScreenTableCase{"FixedPaymentsOfTheFirstExample", example_one("2"), 1},
        ScreenTableCase{"DecreasingPaymentsOfTheCreditCard",
                        Keys{}.press("2").press("D").answer("845").answer(".18").answer("8").answer("1994"), 3}),
    [](const ::testing::TestParamInfo<ScreenTableCase>& param) { return std::string(param.param.name); });

TEST(LoanTableOnScreen, APaymentBelowTheInterestIsTakenWithAWarningAndFiftyYearsShown) {
  // 1 % a month of $1000 is $10: the payment pays only the interest.
  const Keys before_month = Keys{}.press("2").press("f").answer("1000").answer(".12").answer("10");
  LoanRun asked(before_month);
  EXPECT_EQ(trimmed_row(asked.last(), 19), "  The interest alone is 10.00 a month: the table stops after 50 years.");
  EXPECT_EQ(asked.last().cell(19, 3).attribute, Prompt);
  EXPECT_EQ(text_at(asked.last(), 16, 50, 1), "_");  // the month is asked next

  // The table: 33 page breaks, then the last page with the line that says
  // so and the prompt, which waits like a closing prompt.
  Keys keys = before_month;
  keys.answer("8").answer("1994").then(std::vector<std::string>(34, "k"));
  LoanRun run(keys);
  const TextScreen& last_page = run.shots()[keys.list.size() - 1].screen;
  EXPECT_EQ(trimmed_row(last_page, 13), "December    1000.00    10.00     10.00      0.00     1000.00    5930.00");
  EXPECT_EQ(trimmed_row(last_page, 14), "Not paid off within 50 years.");
  EXPECT_EQ(trimmed_row(last_page, 15), "To continue, press any key.");
  EXPECT_TRUE(is_menu(run.last()));
  EXPECT_EQ(run.shots().size(), keys.list.size() + 1);
}

// ---------------------------------------------------------------------------
// The print-out
// ---------------------------------------------------------------------------

std::string printed_bytes_of(const LoanScenario& loan) {
  TestConsole t;
  print_pages(t.console.printer, schedule_lines(plain_table(loan)));
  return t.printer_port.bytes;
}

TEST(LoanPrintoutFromTheMenu, OptionThreeAsksForThePrinterThenPrintsTheTable) {
  const Keys keys = example_one("3");
  LoanRun waiting(keys);
  EXPECT_EQ(prompt_on(waiting.last()), WaitKind::PrinterPrompt);
  EXPECT_EQ(trimmed_row(waiting.last(), 10), "                     When printer is ready, press any key.");
  EXPECT_EQ(waiting.t.printer_port.opens, 0);

  Keys printed = keys;
  printed.press(Esc);  // any key prints, ESC too
  LoanRun run(printed);
  EXPECT_EQ(run.t.printer_port.bytes, printed_bytes_of(loan_of(845, 0.2184f, 24, 8, 1994)));
  // One job: opened with the first byte, closed after the last.
  EXPECT_EQ(run.t.printer_port.opens, 1);
  EXPECT_EQ(run.t.printer_port.closes, 1);
  EXPECT_TRUE(is_menu(run.last()));
  EXPECT_EQ(text_at(run.last(), 22, 22, 39), "The table went to the printer: 2 pages.");
  EXPECT_EQ(run.last().cell(22, 22).attribute, Prompt);
}

TEST(LoanPrintoutFromTheMenu, OptionFourShowsTheTableThenPrintsIt) {
  const Keys keys = example_one("4").then(std::vector<std::string>(4, "k")).press("p").press(Esc);
  LoanRun run(keys);
  EXPECT_TRUE(run.ended);
  const auto& shots = run.shots();
  ASSERT_EQ(shots.size(), keys.list.size());
  const std::size_t table = keys.list.size() - 6;
  EXPECT_EQ(shots[table].screen.page(0), example_table_pages(1)[0].page(0));
  EXPECT_EQ(prompt_on(shots[table + 3].screen), WaitKind::TableClose);
  EXPECT_EQ(prompt_on(shots[table + 4].screen), WaitKind::PrinterPrompt);
  EXPECT_EQ(run.t.printer_port.bytes, printed_bytes_of(loan_of(845, 0.2184f, 24, 8, 1994)));
  EXPECT_EQ(text_at(shots.back().screen, 22, 22, 39), "The table went to the printer: 2 pages.");
  // The note is for the menu that follows the print-out only.
  EXPECT_EQ(trimmed_row(run.t.console.screen, 22), "                     The table went to the printer: 2 pages.");
}

TEST(LoanPrintoutFromTheMenu, APrinterFaultStopsTheProgramWithItsReport) {
  TestConsole t(example_one("3").press("p").list);
  t.keyboard.add_after_discard({"z"});
  t.file_system.files["CLRVALUE"] = Settings;
  t.printer_port.fail_after_writes = 10;
  t.printer_port.fail_error = OutOfPaper;
  ProgramState state;
  run_loan_program(t.console, state);
  ASSERT_TRUE(state.stopped_by.has_value());
  EXPECT_EQ(state.stopped_by->number(), OutOfPaper);
  // Ten lines went out before the fault; they stay printed.
  EXPECT_EQ(std::count(t.printer_port.bytes.begin(), t.printer_port.bytes.end(), '\n'), 10);
  bool reported = false;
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
  Keys keys = Keys{}.press("2").press("d").answer("845").answer(".18").answer("8").answer("1994").then(
      std::vector<std::string>(11, "k"));
  keys.press("1");
  keys.list.insert(keys.list.end(), plan.keys().begin(), plan.keys().begin() + static_cast<long>(plan.through(
                                                                                  "example 1 prompt")));
  LoanRun run(keys);
  const TextScreen& table = run.last();
  EXPECT_EQ(prompt_on(table), WaitKind::TablePageBreak);
  EXPECT_EQ(text_at(table, 12, 1, 28), "August       845.00    24.00");
  EXPECT_EQ(text_at(table, 13, 1, 28), "September    836.38    24.00");
}

TEST(LoanMenuDemonstration, APrintedOrderFormGoesOutWhenTheDemonstrationEnds) {
  const KeyPlan plan = KeyPlan::demonstration("y");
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
