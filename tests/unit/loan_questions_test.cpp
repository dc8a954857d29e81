// The questions of options 2 to 4: each figure in turn, every kind of bad
// answer with its message, ESC back to the menu at any question.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "loan_program_run.hpp"
#include "whole_run_keys.hpp"

namespace kvdemo::testing {
namespace {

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
    EXPECT_EQ(screen.cell(6, 3).attribute, BoxColours);
    EXPECT_EQ(trimmed_row(screen, 2), std::string(80, '-'));
    EXPECT_EQ(trimmed_row(screen, 8), "  Kind of payments:");
    EXPECT_EQ(trimmed_row(screen, 9), "    F  Fixed: the same every month (mortgage loans, car loans)");
    EXPECT_EQ(trimmed_row(screen, 10), "    D  Decreasing with the balance (credit cards, revolving accounts)");
    EXPECT_EQ(text_at(screen, 11, 3, 38), "Fixed or decreasing payments (F or D)?");
    EXPECT_EQ(screen.cell(11, 3).attribute, NoticeColours);
    EXPECT_EQ(text_at(screen, 11, 50, 21), std::string(21, ' '));
    EXPECT_EQ(screen.cell(11, 50).attribute, BoxColours);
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
  EXPECT_EQ(screen.cell(20, 3).attribute, PromptColours);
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

}  // namespace
}  // namespace kvdemo::testing
