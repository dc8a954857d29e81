// The questions of options 2 to 4: each figure in turn, the term in place
// of the payment, the extra payments, every kind of bad answer with its
// message, ESC back to the menu at any question, and the last loan's
// answers filled in on the next visit.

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
    // A question is drawn only when its turn comes, so the rows of the later ones and of the
    // message must still be empty.
    for (int row = 12; row <= 21; ++row) EXPECT_EQ(trimmed_row(screen, row), "") << row;
    EXPECT_EQ(trimmed_row(screen, 23),
              "  Enter takes an answer, Backspace corrects it, ESC goes back to the menu.");
  }
}

// The questions of a fixed loan given by its payment: row, label, answer.
struct Asked {
  int row;
  std::string label;
  std::string answer;
};
// The order is the order of asking, and other tests rely on it: fixed_up_to(3) stops at the month
// because three questions stand before it. Row 15 is left out because it belongs to the term,
// which is asked only when the payment is left empty. A question added in the middle shifts the
// counts in the cases below.
const std::vector<Asked> FixedQuestions{
    {12, "Total Balance (no dollar signs)", "845"},
    {13, "Interest rate (.nnnn: 16.5% is .165)", ".2184"},
    {14, "Monthly payment (or Enter to give the term)", "24"},
    {16, "Month to start (1-12)", "8"},
    {17, "Year to start", "1994"},
    {18, "Extra each month (as 100 or 100@3/2027)", "10"},
    {19, "Lump sums (as 2500@12/2030 100@6/2031)", "100@3/1995"},
};

TEST(LoanQuestions, FixedPaymentsAskEveryFigureInTurn) {
  // Stop at each question in turn: the screen shows the answers so far and
  // the field of the question with its mark.
  for (std::size_t asked = 0; asked < FixedQuestions.size(); ++asked) {
    // Each round replays the program from the menu with one more answer. The x is neither F nor D
    // and must be passed over: the f after it is still taken as the kind.
    Keys keys = Keys{}.press("2").press("x").press("f");
    for (std::size_t i = 0; i < asked; ++i) keys.answer(FixedQuestions[i].answer);
    LoanRun run(keys);
    const TextScreen& screen = run.last();
    EXPECT_EQ(text_at(screen, 11, 50, 8), "F  Fixed");
    for (std::size_t i = 0; i <= asked; ++i) {
      const Asked& question = FixedQuestions[i];
      EXPECT_EQ(text_at(screen, question.row, 3, question.label.size()), question.label) << asked;
      // The blank after an answer shows that the mark has left it; the blank after the mark shows
      // that the field is still empty.
      const std::string shown = i < asked ? question.answer + " " : "_ ";
      EXPECT_EQ(text_at(screen, question.row, 50, shown.size()), shown) << asked << " " << i;
      EXPECT_EQ(screen.cell(question.row, 3).attribute, NoticeColours);
      // Bit 7 of a text attribute makes the character blink, as the mark does. It is masked out so
      // that one colour check fits answered and waiting fields alike; the blinking is checked on
      // its own after the loops.
      EXPECT_EQ(screen.cell(question.row, 50).attribute & 0x7F, BoxColours);
    }
    // The term is not asked when the payment is given; later rows are empty.
    EXPECT_EQ(trimmed_row(screen, 15), "") << asked;
    for (std::size_t i = asked + 1; i < FixedQuestions.size(); ++i) {
      EXPECT_EQ(trimmed_row(screen, FixedQuestions[i].row), "") << asked;
    }
    EXPECT_TRUE(attribute_blinks(screen.cell(FixedQuestions[asked].row, 50).attribute));
  }
}

TEST(LoanQuestions, AnEmptyPaymentAsksForTheTermInYearsOrMonths) {
  const Keys before = Keys{}.press("2").press("f").answer("250000").answer(".065").answer("");
  LoanRun asked(before);
  EXPECT_EQ(text_at(asked.last(), 14, 50, 2), "  ");
  EXPECT_EQ(text_at(asked.last(), 15, 1, 35), "  Term in years (or months, as 18m)");
  EXPECT_EQ(text_at(asked.last(), 15, 50, 1), "_");

  // 30 years and 360 months are the same term, and the m may be typed in either case. The field
  // keeps the answer as typed instead of converting it.
  for (const char* term : {"30", "360m", "360M"}) {
    LoanRun run(Keys{before}.answer(term));
    EXPECT_EQ(text_at(run.last(), 15, 50, std::string(term).size()), term);
    EXPECT_EQ(text_at(run.last(), 16, 50, 1), "_") << term;  // the month is asked next
  }
}

TEST(LoanQuestions, DecreasingPaymentsShowTheFirstPaymentInsteadOfAskingIt) {
  LoanRun run(Keys{}.press("2").press("d").answer("845").answer(".18"));
  const TextScreen& screen = run.last();
  EXPECT_EQ(text_at(screen, 11, 50, 13), "D  Decreasing");
  // 845 times 0.02083 is 17.601, shown as 17.60. Since the payment follows from the balance,
  // neither it nor the term is asked.
  EXPECT_EQ(trimmed_row(screen, 14), "  First payment (2.083% of the balance)          17.60");
  EXPECT_EQ(trimmed_row(screen, 15), "");
  // The next question is the month.
  EXPECT_EQ(text_at(screen, 16, 3, 21), "Month to start (1-12)");
  EXPECT_EQ(text_at(screen, 16, 50, 1), "_");
}

struct EscCase {
  const char* name;
  Keys keys;
};
// GoogleTest finds this function by argument-dependent lookup and prints the case's name in a
// failure instead of the bytes of the struct.
void PrintTo(const EscCase& test, std::ostream* out) { *out << test.name; }

class LoanQuestionEsc : public ::testing::TestWithParam<EscCase> {};

TEST_P(LoanQuestionEsc, GoesBackToTheMenu) {
  Keys keys = GetParam().keys;
  keys.press(Esc);
  LoanRun run(keys);
  EXPECT_FALSE(run.ended);
  EXPECT_TRUE(is_menu(run.last()));
  // The menu must look just as it did before the visit, with no answer, mark or message left on
  // it.
  EXPECT_EQ(run.last().page(0), run.shots()[0].screen.page(0));
  // Options 3 and 4 would end in a print-out; leaving their questions early must not open the
  // printer.
  EXPECT_EQ(run.t.printer_port.opens, 0);
}

// Keys added with type have no Enter after them, so ESC must also drop an answer that is only
// begun, such as the 84 at the balance. The last case presses ESC while a refusal is on the
// screen.
INSTANTIATE_TEST_SUITE_P(
    EachQuestion, LoanQuestionEsc,
    ::testing::Values(EscCase{"KindOfPayments", Keys{}.press("3")},
                      EscCase{"TotalBalance", Keys{}.press("3").press("f").type("84")},
                      EscCase{"InterestRate", Keys{}.press("3").press("f").answer("845")},
                      EscCase{"MonthlyPayment", Keys{}.press("3").press("f").answer("845").answer(".2184")},
                      EscCase{"TermInYears", Keys{}.press("3").press("f").answer("845").answer(".2184").answer("")},
                      EscCase{"MonthToStart",
                              Keys{}.press("3").press("f").answer("845").answer(".2184").answer("24").type("1")},
                      EscCase{"YearToStart",
                              Keys{}.press("4").press("d").answer("845").answer(".18").answer("8").type("19")},
                      EscCase{"ExtraEachMonth",
                              Keys{}.press("4").press("d").answer("845").answer(".18").answer("8").answer("1994")},
                      EscCase{"LumpSums", Keys{}
                                              .press("4")
                                              .press("d")
                                              .answer("845")
                                              .answer(".18")
                                              .answer("8")
                                              .answer("1994")
                                              .answer("")},
                      EscCase{"AfterABadAnswer", Keys{}.press("2").press("f").answer("$845")}),
    [](const ::testing::TestParamInfo<EscCase>& param) { return std::string(param.param.name); });

struct BadAnswer {
  const char* name;
  int row;  // of the question
  // This cannot be worked out as row + 1: a payment on row 14 is followed by the month on row 16,
  // because the term on row 15 is skipped.
  int next_row;  // of the question that follows
  Keys before;
  const char* typed;
  const char* message;
  const char* good;
};
void PrintTo(const BadAnswer& test, std::ostream* out) { *out << test.name; }

// The argument is also the index in FixedQuestions of the question at which the keys stop: 0 is
// the balance, 5 the extra payment. With 7 every question is answered and the summary follows; a
// larger number would read past the end of the table.
Keys fixed_up_to(int answered) {
  Keys keys = Keys{}.press("2").press("f");
  for (int i = 0; i < answered; ++i) keys.answer(FixedQuestions[static_cast<std::size_t>(i)].answer);
  return keys;
}
// The empty payment is what brings up the term on row 15.
Keys term_asked() { return Keys{}.press("2").press("f").answer("845").answer(".2184").answer(""); }

class LoanQuestionBadAnswer : public ::testing::TestWithParam<BadAnswer> {};

TEST_P(LoanQuestionBadAnswer, GetsItsMessageAndTheSameQuestionAgain) {
  const BadAnswer& test = GetParam();
  // The keys serve two runs: the first stops at the refusal, then the list is extended and the
  // second replays everything from the menu with the correction added.
  Keys keys = test.before;
  keys.answer(test.typed);
  LoanRun refused(keys);
  const TextScreen& screen = refused.last();
  // The message on row 21, in yellow on the screen's background, and the
  // answer still in its field to be put right, the mark after it.
  // (A message too long for column 3 starts the row.)
  const std::string message = trimmed_row(screen, 21);
  // From column 3 a row has 78 columns left, and the message about the month after the @ has 79
  // characters. Skipping the leading blanks lets both placements compare alike. If row 21 is
  // empty, find_first_not_of gives npos and substr throws, which fails the test as well.
  EXPECT_EQ(message.substr(message.find_first_not_of(' ')), test.message);
  EXPECT_EQ(screen.cell(21, 3).attribute, PromptColours);
  const std::string field = std::string(test.typed) + "_";
  EXPECT_EQ(text_at(screen, test.row, 50, field.size()), field);
  EXPECT_EQ(trimmed_row(screen, test.next_row), "");

  // Backspace over it and the right answer: the message goes, the next
  // question comes.
  for (std::size_t i = 0; i < std::string(test.typed).size(); ++i) keys.press(Backspace);
  keys.answer(test.good);
  LoanRun put_right(keys);
  const TextScreen& next = put_right.last();
  EXPECT_EQ(trimmed_row(next, 21), "");
  // The blank at the end catches the rest of a longer refused text: "845 dollars" must become 845
  // and nothing more.
  EXPECT_EQ(text_at(next, test.row, 50, std::string(test.good).size() + 1), std::string(test.good) + " ");
  EXPECT_EQ(text_at(next, test.next_row, 50, 1), "_");
}

// The balance, the payment and the extra payment refuse a dollar sign in the same words.
const char* const NoDollars = "No dollar signs, please: type the figure alone, such as 845 or 1250.50.";

// Several answers lie just past a limit: 13 for the month, 1899 and 2100 for the year, 601m for
// the term, and 1 for the rate, which must stay below it. A comma gets one of two messages: 1,845
// is read as having a thousands comma, 0,18 a decimal one. The correction 10@8/1994 shows that an
// extra payment may start in the month of the first payment itself. The count given to fixed_up_to
// has to match the row beside it.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, LoanQuestionBadAnswer,
    ::testing::Values(
        BadAnswer{"EmptyAnswer", 12, 13, fixed_up_to(0), "", "Please type a figure, then press Enter.", "845"},
        BadAnswer{"OnlyBlanks", 12, 13, fixed_up_to(0), "  ", "Please type a figure, then press Enter.", "845"},
        BadAnswer{"DollarSign", 12, 13, fixed_up_to(0), "$845", NoDollars, "845"},
        BadAnswer{"Letters", 12, 13, fixed_up_to(0), "845 dollars",
                  "Figures only, please: the digits 0 to 9 and one decimal point.", "845"},
        BadAnswer{"Comma", 12, 13, fixed_up_to(0), "1,845", "No commas, please: type 1250.50, not 1,250.50.", "1845"},
        BadAnswer{"DecimalComma", 13, 14, fixed_up_to(1), "0,18",
                  "Use a decimal point, not a comma: type 0.18, not 0,18.", ".18"},
        BadAnswer{"BalanceOfNothing", 12, 13, fixed_up_to(0), "0",
                  "The balance must be more than 0 and at most 9999999.99.", "845"},
        BadAnswer{"BalanceTooLarge", 12, 13, fixed_up_to(0), "12000000",
                  "The balance must be more than 0 and at most 9999999.99.", "845"},
        BadAnswer{"PercentSign", 13, 14, fixed_up_to(1), "21.84%",
                  "No percent signs, please: type the rate as a fraction, such as .165 for 16.5%.", ".2184"},
        BadAnswer{"RateAsAPercentage", 13, 14, fixed_up_to(1), "21.84",
                  "Type the rate as a fraction below 1: 16.5% is .165, 8% is .08.", ".2184"},
        BadAnswer{"RateOfOne", 13, 14, fixed_up_to(1), "1",
                  "Type the rate as a fraction below 1: 16.5% is .165, 8% is .08.", ".2184"},
        BadAnswer{"PaymentWithDollarSign", 14, 16, fixed_up_to(2), "$24", NoDollars, "24"},
        BadAnswer{"NegativePayment", 14, 16, fixed_up_to(2), "-24",
                  "The payment must be more than 0 and at most 9999999.99.", "24"},
        BadAnswer{"MonthThirteen", 16, 17, fixed_up_to(3), "13",
                  "The month is a whole number from 1 (January) to 12 (December).", "8"},
        BadAnswer{"MonthByName", 16, 17, fixed_up_to(3), "August",
                  "Figures only, please: the digits 0 to 9 and one decimal point.", "8"},
        BadAnswer{"YearBefore1900", 17, 18, fixed_up_to(4), "1899", "The year is a whole number from 1900 to 2099.",
                  "1994"},
        BadAnswer{"YearAfter2099", 17, 18, fixed_up_to(4), "2100", "The year is a whole number from 1900 to 2099.",
                  "1994"},
        BadAnswer{"TermOfNoYears", 15, 16, term_asked(), "0", "The term is a whole number of years from 1 to 50.",
                  "30"},
        BadAnswer{"TermOfSixtyYears", 15, 16, term_asked(), "60", "The term is a whole number of years from 1 to 50.",
                  "30"},
        BadAnswer{"TermOfTooManyMonths", 15, 16, term_asked(), "601m",
                  "The term is a whole number of months from 1 to 600.", "18m"},
        BadAnswer{"ExtraWithAMonthThatIsNot", 18, 19, fixed_up_to(5), "10@13/1995",
                  "After the @ comes the month as MONTH/YEAR: 3/2027 is March 2027 (1900 to 2099).", "10@9/1994"},
        BadAnswer{"ExtraBeforeTheFirstPayment", 18, 19, fixed_up_to(5), "10@7/1994",
                  "July 1994 is before the first payment, August 1994.", "10@8/1994"},
        BadAnswer{"ExtraWithADollarSign", 18, 19, fixed_up_to(5), "$10", NoDollars, "10"}),
    [](const ::testing::TestParamInfo<BadAnswer>& param) { return std::string(param.param.name); });

TEST(LoanQuestions, AnotherBadAnswerReplacesTheMessage) {
  // Four Backspaces clear $845. The first message has 71 characters and the second 55, so
  // comparing the whole row also finds a tail left over from the first.
  LoanRun run(fixed_up_to(0).answer("$845").press(Backspace).press(Backspace).press(Backspace).press(Backspace).answer(
      "0"));
  EXPECT_EQ(trimmed_row(run.last(), 21), "  The balance must be more than 0 and at most 9999999.99.");
}

struct LumpsCase {
  const char* typed;
  const char* message;
};

TEST(LoanQuestions, LumpSumsEachNeedTheirMonthFromTheFirstPaymentOn) {
  for (const LumpsCase test :
       {LumpsCase{"100", "A lump sum needs its month: AMOUNT@MONTH/YEAR, such as 2500@12/2030."},
        LumpsCase{"100@3/1995 50", "A lump sum needs its month: AMOUNT@MONTH/YEAR, such as 2500@12/2030."},
        LumpsCase{"100@3/1995 50@1/1994", "January 1994 is before the first payment, August 1994."},
        LumpsCase{"100@3/1995 5,0@4/1995", "Use a decimal point, not a comma: type 5.0, not 5,0."}}) {
    // Blanks separate the sums, and a good first one does not let a bad second one through. The
    // comma message quotes just the faulty figure, 5,0, while the whole line stays in the field to
    // be corrected.
    LoanRun run(fixed_up_to(6).answer(test.typed));
    EXPECT_EQ(trimmed_row(run.last(), 21), std::string("  ") + test.message) << test.typed;
    EXPECT_EQ(text_at(run.last(), 19, 50, std::string(test.typed).size() + 1), std::string(test.typed) + "_");
  }
  // Two lump sums and the summary follows.
  LoanRun taken(fixed_up_to(6).answer("100@3/1995 50@4/1995"));
  EXPECT_EQ(trimmed_row(taken.last(), 1).substr(0, 12), "Loan summary");
}

TEST(LoanQuestions, TheLastLoansAnswersAreFilledInOnTheNextVisit) {
  // A loan, its summary and its table left with ESC twice, then option 2
  // again: every field shows its last answer, and Enter takes each one.
  const Keys first = fixed_up_to(7).press(Esc).press(Esc).press(Esc);
  Keys again = first;
  again.press("2");
  LoanRun shown(again);
  const TextScreen& screen = shown.last();
  EXPECT_EQ(text_at(screen, 11, 50, 9), "F  Fixed ");
  EXPECT_EQ(text_at(screen, 12, 50, 1), " ");  // not asked yet

  // Enter at the kind, then at the balance: its last answer with the mark.
  LoanRun at_balance(Keys{again}.press(Enter));
  EXPECT_EQ(text_at(at_balance.last(), 12, 50, 4), "845_");

  // A what-if: the rate changed, Enter for the rest; the same questions in
  // the same order, then the summary of the new loan.
  Keys what_if = again;
  // Two Enters take the kind and the balance, five Backspaces remove .2184, and .18 is typed
  // instead. The five Enters of the loop then accept the payment, the month, the year, the extra
  // payment and the lump sums.
  what_if.press(Enter).press(Enter).press(Backspace, 5).answer(".18");
  for (int i = 0; i < 5; ++i) what_if.press(Enter);
  LoanRun run(what_if);
  const TextScreen& summary = run.last();
  EXPECT_EQ(trimmed_row(summary, 1).substr(0, 12), "Loan summary");
  // The last shot is the summary; the one before it is the lump sums question, where all the
  // answers stand on the screen together.
  const TextScreen& lumps = run.shots()[run.shots().size() - 2].screen;
  EXPECT_EQ(text_at(lumps, 13, 50, 4), ".18 ");
  for (const Asked& question : FixedQuestions) {
    if (question.row == 13) continue;
    EXPECT_EQ(text_at(lumps, question.row, 50, question.answer.size()), question.answer) << question.row;
  }
}

TEST(LoanQuestions, AKindChangedOnTheNextVisitKeepsTheOtherAnswers) {
  // A decreasing loan after a fixed one: no payment asked, the rest filled in.
  Keys keys = fixed_up_to(7).press(Esc).press(Esc).press(Esc).press("2").press("d").press(Enter).press(Enter);
  LoanRun run(keys);
  const TextScreen& screen = run.last();
  // The d replaces the remembered F. The first payment is a share of the balance alone, so it is
  // 17.60 here too, although the rate is now .2184 and not .18.
  EXPECT_EQ(trimmed_row(screen, 14), "  First payment (2.083% of the balance)          17.60");
  // The two Enters took the balance and the rate; the old payment of 24 is passed over, and the
  // month comes next with its last answer filled in.
  EXPECT_EQ(text_at(screen, 16, 50, 2), "8_");
}

}  // namespace
}  // namespace kvdemo::testing
