// The four tables of the demonstration's worked examples, page by page, as
// the narrative quotes them.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "amortization_fixtures.hpp"
#include "demonstration/worked_examples.hpp"

namespace kvdemo::testing {
namespace {

// Keys "a", "b", "c", ... so a test can tell which wait took which key.
std::vector<std::string> lettered_keys() {
  // Twenty-six keys outlast the longest example, which waits eleven times, so a run never uses up
  // the list and the keys left over can be counted afterwards.
  std::vector<std::string> keys;
  for (char c = 'a'; c <= 'z'; ++c) keys.push_back(key(c));
  return keys;
}

// One record holds the expected result of one loan, and the tests below read different parts of
// it. The records are filled by position, so a field added or moved here must be added or moved in
// Examples too. The texts are stored without padding and go through screen_row before they are
// compared with a screen row.
struct WorkedExampleCase {
  const char* name;
  LoanScenario loan;
  // Index 0 belongs to screen row 1. The 27 blanks in front are left out here and added by the
  // heading test.
  std::array<const char*, 7> heading;  // rows 1 to 7 from column 28
  // Counts months only, not the year lines or the total. August 1994 to April 1999 is 5 + 4 x 12 +
  // 4 = 57.
  std::size_t month_rows;
  const char* first_month;
  int first_year;
  const char* last_month;
  int last_year;
  // Also the number of key waits, since a page ends in one wait. The closing key and the count of
  // unused keys are worked out from it.
  std::size_t pages;
  std::array<const char*, 4> rows;  // first, second, second to last, last
  const char* total_line;
  // This has to be a month: an example whose last page opened with a year line would not fit the
  // check for row 3.
  const char* last_page_first_month;  // on row 3 of the last page
  int last_page_first_year;
  // Follows from the page's first month, with two rows added for a year line and its rule. In the
  // first example February to December 1998 take rows 3 to 13, the 1999 lines rows 14 and 15, and
  // January to April rows 16 to 19. The total and the prompt take the next two rows.
  int last_row;  // of the last month row on the last page
  int total_row;
  int prompt_row;
  // A failing case names itself instead of printing the record's bytes.
  friend void PrintTo(const WorkedExampleCase& example, std::ostream* out) { *out << example.name; }
};

// The credit-card example's first payment comes from the example's own
// rule (first_decreasing_payment), not from the table's.
const WorkedExampleCase Examples[] = {
    {"TwentyFourAMonth",
     loan_of(845, 0.2184f, 24, 8, 1994),
     {"Loan Amortization Table", "~~~~~~~~~~~~~~~~~~~~~~~~", "Amount of Loan  845 ", "Interest Rate  .2184 ",
      "Monthly Payment  24 ", "Month to Start  8 ", "Year to Start  1994 "},
     57,
     "August",
     1994,
     "April",
     1999,
     4,
     {"August       845.00    24.00     15.38      8.62      836.38      15.38",
      "September    836.38    24.00     15.22      8.78      827.60      30.60",
      "March         41.34    24.00      0.75     23.25       18.09     517.09",
      "April         18.09    18.42      0.33     18.09        0.00     517.42"},
     "Total  Interest =   517.42",
     "February",
     1998,
     19,
     20,
     21},
    {"FortyEightAMonth",
     loan_of(845, 0.2184f, 48, 8, 1994),
     {"Loan Amortization Table", "~~~~~~~~~~~~~~~~~~~~~~~~", "Amount of Loan  845 ", "Interest Rate  .2184 ",
      "Monthly Payment  48 ", "Month to Start  8 ", "Year to Start  1994 "},
     22,
     "August",
     1994,
     "May",
     1996,
     2,
     {"August       845.00    48.00     15.38     32.62      812.38      15.38",
      "September    812.38    48.00     14.79     33.21      779.16      30.16",
      "April         66.45    48.00      1.21     46.79       19.66     182.66",
      "May           19.66    20.01      0.36     19.66        0.00     183.01"},
     "Total  Interest =   183.01",
     "February",
     1995,
     20,
     21,
     22},
    {"CreditCardDecreasingPayment",
     loan_of(845, 0.18f, first_decreasing_payment(845), 8, 1994, Decreasing),
     {"Loan Amortization Table", "~~~~~~~~~~~~~~~~~~~~~~~~", "Amount of Loan  845 ", "Interest Rate  .18 ",
      "Monthly Payment  17.6 ", "Month to Start  8 ", "Year to Start  1994 "},
     171,
     "August",
     1994,
     "October",
     2008,
     11,
     {"August       845.00    17.60     12.68      4.93      840.08      12.68",
      "September    840.08    18.00     12.60      5.40      834.68      25.28",
      "September     12.21    10.00      0.18      9.82        2.40    1202.00",
      "October        2.40     2.43      0.04      2.40        0.00    1202.03"},
     "Total  Interest =  1202.03",
     "September",
     2008,
     4,
     5,
     6},
    {"ThirtyAMonthOnTheCardsRate",
     loan_of(845, 0.18f, 30, 8, 1994, Fixed),
     {"Loan Amortization Table", "~~~~~~~~~~~~~~~~~~~~~~~~", "Amount of Loan  845 ", "Interest Rate  .18 ",
      "Monthly Payment  30 ", "Month to Start  8 ", "Year to Start  1994 "},
     37,
     "August",
     1994,
     "August",
     1997,
     3,
     {"August       845.00    30.00     12.68     17.33      827.67      12.68",
      "September    827.67    30.00     12.42     17.58      810.09      25.09",
      "July          55.12    30.00      0.83     29.17       25.94     260.94",
      "August        25.94    26.33      0.39     25.94        0.00     261.33"},
     "Total  Interest =   261.33",
     "September",
     1996,
     16,
     17,
     18},
};

// Carries the parameter and nothing else. Each test builds its own TableRun, because a run changes
// its loan figures and uses up keys.
class WorkedExampleTable : public ::testing::TestWithParam<WorkedExampleCase> {};

// The comparisons with single literals are exact, so a result that is off by one step of a single
// fails as well as one that is off by a cent.
TEST(WorkedExampleFigures, CreditCardFirstPaymentIsCutToWholeCents) {
  // 845 x 2.083 = 1760.135: 1760 cents.
  EXPECT_EQ(first_decreasing_payment(845), 17.6f);
  // 100 x 2.083 = 208.3 and 999 x 2.083 = 2080.917: the cents are cut, not rounded.
  EXPECT_EQ(first_decreasing_payment(100), 2.08f);
  EXPECT_EQ(first_decreasing_payment(999), 20.8f);
  // The example loads it as the table's first payment.
  AmortizationState state;
  // Index 2 is the third example, the one with the falling payment; changing the order of the
  // worked examples breaks this test.
  load_worked_example(state, worked_examples()[2]);
  EXPECT_EQ(state.loan.monthly_payment, 17.6f);
  EXPECT_EQ(state.loan.payment_mode, Decreasing);
}

// The heading block stands on the first page alone, as later pages start with the column headings
// on row 1, so the first shot is the one to look at.
TEST_P(WorkedExampleTable, HeadingBlockFromColumn28OfRows1To7) {
  const WorkedExampleCase& example = GetParam();
  TableRun run(example.loan, lettered_keys());
  ASSERT_FALSE(run.shots().empty());
  const TextScreen& first = run.shots()[0].screen;
  for (int row = 1; row <= 7; ++row) {
    EXPECT_EQ(first.row_text(row), screen_row(std::string(27, ' ') + example.heading[static_cast<std::size_t>(row - 1)]))
        << "row " << row;
  }
}

TEST_P(WorkedExampleTable, MonthRowsFirstAndLastMonthAndPages) {
  const WorkedExampleCase& example = GetParam();
  TableRun run(example.loan, lettered_keys());
  const auto rows = run.month_rows();
  // This must stop the test on a mismatch, since front() and back() below are undefined on an
  // empty list.
  ASSERT_EQ(rows.size(), example.month_rows);
  EXPECT_EQ(rows.front().month, example.first_month);
  EXPECT_EQ(rows.front().year, example.first_year);
  EXPECT_EQ(rows.back().month, example.last_month);
  EXPECT_EQ(rows.back().year, example.last_year);
  // One page-break key for every page but the last, then the closing key.
  EXPECT_EQ(run.shots().size(), example.pages);
  EXPECT_EQ(run.pages().size(), example.pages);
}

TEST_P(WorkedExampleTable, ReferenceFirstAndLastRows) {
  const WorkedExampleCase& example = GetParam();
  TableRun run(example.loan, lettered_keys());
  const auto rows = run.month_rows();
  // Guards the subtraction below: the size is unsigned, so with a single row size - 2 would wrap
  // to a huge index.
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[0].text, screen_row(example.rows[0]));
  EXPECT_EQ(rows[1].text, screen_row(example.rows[1]));
  EXPECT_EQ(rows[rows.size() - 2].text, screen_row(example.rows[2]));
  // The last month pays the remaining balance and its interest: 18.09 + 0.33 = 18.42 in the first
  // example. The printed figures are rounded one by one, so they may miss by a cent, as 19.66 +
  // 0.36 beside 20.01 does in the second.
  EXPECT_EQ(rows[rows.size() - 1].text, screen_row(example.rows[3]));
}

TEST_P(WorkedExampleTable, LastPageEndsWithTotalAndPrompt) {
  const WorkedExampleCase& example = GetParam();
  TableRun run(example.loan, lettered_keys());
  const auto rows = run.month_rows();
  ASSERT_FALSE(rows.empty());
  // Page numbers in the rows count from 0, while the example's figure is a count.
  const int last_page = static_cast<int>(example.pages) - 1;

  // Points into rows, which is not changed afterwards, so the pointer stays valid for the checks
  // below.
  const TableRow* first_on_last_page = nullptr;
  for (const auto& row : rows) {
    if (row.page == last_page) {
      first_on_last_page = &row;
      break;
    }
  }
  ASSERT_NE(first_on_last_page, nullptr);
  EXPECT_EQ(first_on_last_page->row, 3);
  EXPECT_EQ(first_on_last_page->month, example.last_page_first_month);
  EXPECT_EQ(first_on_last_page->year, example.last_page_first_year);
  EXPECT_EQ(rows.back().page, last_page);
  EXPECT_EQ(rows.back().row, example.last_row);

  const TextScreen& page = run.shots().back().screen;
  EXPECT_EQ(page.row_text(1), screen_row("Month     Balance    Payment  Interest  Principal  Balance    Tot.Int"));
  EXPECT_EQ(page.row_text(2),
            screen_row("~~~~~~~~~ ~~~~~~~~~  ~~~~~~~  ~~~~~~~~  ~~~~~~~~~  ~~~~~~~~~  ~~~~~~~~~"));
  EXPECT_EQ(page.row_text(example.total_row), screen_row(example.total_line));
  EXPECT_EQ(page.row_text(example.prompt_row), screen_row("To continue, press any key."));
  // The page before was filled down to its prompt on row 24, so blank rows here show that its text
  // was cleared away.
  for (int row = example.prompt_row + 1; row <= 25; ++row) {
    EXPECT_EQ(page.row_text(row), std::string(80, ' ')) << "row " << row;
  }
  // The closing wait finds the cursor below the prompt.
  EXPECT_EQ(page.cursor_row(), example.prompt_row + 1);
  // Column 1 shows that the closing prompt ends its line, unlike the page-break prompt, which
  // leaves the cursor behind its last character.
  EXPECT_EQ(page.cursor_column(), 1);
}

TEST_P(WorkedExampleTable, EveryCellInLightCyanOnBlack) {
  const WorkedExampleCase& example = GetParam();
  TableRun run(example.loan, lettered_keys());
  for (std::size_t p = 0; p < run.shots().size(); ++p) {
    const TextScreen& page = run.shots()[p].screen;
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        // Blank cells count too, so the colour has to cover the whole screen and not just the
        // printed text. Stopping at the first wrong cell keeps a wrong colour from reporting 2000
        // failures a page.
        ASSERT_EQ(page.cell(row, column).attribute, make_attribute(11, 0))
            << "page " << p << " row " << row << " column " << column;
      }
    }
  }
}

TEST_P(WorkedExampleTable, ReturnsAfterTheClosingKeyWithTheTableShowing) {
  const WorkedExampleCase& example = GetParam();
  TableRun run(example.loan, lettered_keys());
  // The keys are used in order, one for each page: four pages end with "d", eleven with "k".
  const std::string closing_key = key(static_cast<char>('a' + example.pages - 1));
  EXPECT_EQ(run.t.console.LastKey, closing_key);
  EXPECT_EQ(run.shots().back().key, closing_key);
  // With four pages 22 keys remain; a smaller number would mean that the table waited once more
  // than it has pages.
  EXPECT_EQ(run.t.keyboard.keys_left(), 26 - example.pages);
  EXPECT_EQ(run.screen().foreground(), 11);
  EXPECT_EQ(run.screen().background(), 0);
  // The screen after the return equals the one at the closing wait, so nothing is printed or
  // cleared once the last key is taken.
  EXPECT_EQ(run.screen().page(0), run.shots().back().screen.page(0));
  // The working figures are spent: the balance is paid off.
  EXPECT_EQ(run.state.loan.amount, 0.0f);
  // The table counts its years in the loan record itself, so the start year ends at the year of
  // the last month, for example 1999 instead of 1994. A caller who wants the table again has to
  // load the loan again.
  EXPECT_EQ(run.state.loan.start_year, example.last_year);
}

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(FourPlans, WorkedExampleTable, ::testing::ValuesIn(Examples),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The first page is laid out alike in every example; the twenty-four dollar
// plan shows it.
TEST(WorkedExampleFirstPage, Rows8To19ThenThePrompt) {
  TableRun run(loan_of(845, 0.2184f, 24, 8, 1994), lettered_keys());
  const TextScreen& page = run.shots()[0].screen;
  EXPECT_EQ(run.shots()[0].key, "a");
  const std::vector<std::string> expected = {
      "Month     Balance    Payment  Interest  Principal  Balance    Tot.Int",
      "~~~~~~~~~ ~~~~~~~~~  ~~~~~~~  ~~~~~~~~  ~~~~~~~~~  ~~~~~~~~~  ~~~~~~~~~",
      " 1994 ",
      "~~~~~",
      "August       845.00    24.00     15.38      8.62      836.38      15.38",
      "September    836.38    24.00     15.22      8.78      827.60      30.60",
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // The heading block takes rows 1 to 7, so the column headings start on row 8 and August, the
    // fifth entry, lands on row 12.
    const int row = 8 + static_cast<int>(i);
    EXPECT_EQ(page.row_text(row), screen_row(expected[i])) << "row " << row;
  }
  // Just the nine characters of the month column are compared here, so the entries are padded to
  // that width.
  const std::vector<std::string> starts = {"October  ", "November ", "December ", " 1995    ", "~~~~~    ",
                                           "January  "};
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const int row = 14 + static_cast<int>(i);
    EXPECT_EQ(page.row_text(row).substr(0, 9), starts[i]) << "row " << row;
  }
  EXPECT_EQ(page.row_text(17), screen_row(" 1995 "));
  EXPECT_EQ(page.row_text(18), screen_row("~~~~~"));
  // The page breaks after January although four more rows are free above the prompt; the next page
  // goes on with February.
  for (int row = 20; row <= 23; ++row) EXPECT_EQ(page.row_text(row), std::string(80, ' ')) << "row " << row;
  EXPECT_EQ(page.row_text(24), screen_row("To continue, press any key."));
  EXPECT_EQ(page.row_text(25), std::string(80, ' '));
  // The prompt has no line end: the wait finds the cursor just after it.
  EXPECT_EQ(page.cursor_row(), 24);
  // The prompt is 27 characters long, which leaves the cursor in column 28.
  EXPECT_EQ(page.cursor_column(), 28);
}

// A year line and its rule count towards the 21 lines like months do, so this page holds 19
// months. Over the four pages that makes 6 + 19 + 17 + 15 = 57 months.
TEST(WorkedExampleLaterPage, HeadingsThen21CountedLinesOnRows3To23) {
  TableRun run(loan_of(845, 0.2184f, 24, 8, 1994), lettered_keys());
  ASSERT_GE(run.shots().size(), 2u);
  const TextScreen& page = run.shots()[1].screen;
  EXPECT_EQ(page.row_text(1), screen_row("Month     Balance    Payment  Interest  Principal  Balance    Tot.Int"));
  EXPECT_EQ(page.row_text(2),
            screen_row("~~~~~~~~~ ~~~~~~~~~  ~~~~~~~  ~~~~~~~~  ~~~~~~~~~  ~~~~~~~~~  ~~~~~~~~~"));
  const std::vector<std::string> starts = {
      "February ", "March    ", "April    ", "May      ", "June     ", "July     ", "August   ",
      "September", "October  ", "November ", "December ", " 1996    ", "~~~~~    ", "January  ",
      "February ", "March    ", "April    ", "May      ", "June     ", "July     ", "August   "};
  // Checks the list above and not the program: a month left out there would otherwise leave row 23
  // untested.
  ASSERT_EQ(starts.size(), 21u);
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const int row = 3 + static_cast<int>(i);
    EXPECT_EQ(page.row_text(row).substr(0, 9), starts[i]) << "row " << row;
  }
  EXPECT_EQ(page.row_text(24), screen_row("To continue, press any key."));
  EXPECT_EQ(run.shots()[1].key, "b");
  // The third page picks up with September 1996.
  EXPECT_EQ(run.shots()[2].screen.row_text(3).substr(0, 9), "September");
}

// The falling payment of the credit card, month by month.
TEST(WorkedExampleCreditCard, PaymentScheduleMonthByMonth) {
  TableRun run(loan_of(845, 0.18f, first_decreasing_payment(845), 8, 1994, Decreasing), lettered_keys());
  // A stretch of consecutive months with the same payment, named by the month it starts in.
  struct Run {
    std::string payment;
    int months;
    std::string from_month;
    int from_year;
  };
  std::vector<Run> runs;
  for (const auto& row : run.month_rows()) {
    // Columns 23 to 28 of the row hold the payment, with a blank in front of a two-digit amount.
    // Comparing the printed text groups the months by what the reader sees.
    const std::string payment = row.text.substr(22, 6);
    // The test for an empty list has to come first, because back() may not be called on one.
    if (runs.empty() || runs.back().payment != payment) {
      runs.push_back({payment, 1, row.month, row.year});
    } else {
      ++runs.back().months;
    }
  }
  // The payment first rises, from 17.60 to 18.00: the first one is given in cents, while the later
  // ones are whole dollars, floor(840.08 x .02083) + 1 = 18 in September. It then falls with the
  // balance, stays at 10 for 84 months, and the last month pays what is left. The months add up to
  // the 171 of the example.
  const std::vector<Run> expected = {
      {" 17.60", 1, "August", 1994},   {" 18.00", 5, "September", 1994}, {" 17.00", 9, "February", 1995},
      {" 16.00", 10, "November", 1995}, {" 15.00", 11, "September", 1996}, {" 14.00", 11, "August", 1997},
      {" 13.00", 12, "July", 1998},     {" 12.00", 12, "July", 1999},      {" 11.00", 15, "July", 2000},
      {" 10.00", 84, "October", 2001},  {"  2.43", 1, "October", 2008},
  };
  // A different number of runs ends the test here, before the loop could read past the end of
  // runs.
  ASSERT_EQ(runs.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(runs[i].payment, expected[i].payment) << "run " << i;
    EXPECT_EQ(runs[i].months, expected[i].months) << "run " << i;
    EXPECT_EQ(runs[i].from_month, expected[i].from_month) << "run " << i;
    EXPECT_EQ(runs[i].from_year, expected[i].from_year) << "run " << i;
  }
  // The mode is left as the caller set it.
  EXPECT_EQ(run.state.loan.payment_mode, Decreasing);
}

}  // namespace
}  // namespace kvdemo::testing
