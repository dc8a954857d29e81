// What the loan program makes of a loan: its wide table (figures of a
// mortgage's size without the overflow mark, rows within 79 columns), the
// table on the screen page by page with its keys, and the print-out in
// pages of at most 60 lines, each page after the first starting with the
// column headings again, each page ended by a form feed.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "amortization_fixtures.hpp"
#include "loan_program/loan_outputs.hpp"
#include "loan_program_run.hpp"

namespace kvdemo::testing {
namespace {

const std::string Heading = "Month  Opening Bal     Payment  Interest    Principal  Closing Bal    Total Int";
const std::string Rule = "~~~~~  ~~~~~~~~~~~ ~~~~~~~~~~~ ~~~~~~~~~  ~~~~~~~~~~~  ~~~~~~~~~~~ ~~~~~~~~~~~~";
const std::string FormFeed = "\f";
const std::string HeadingBlock(27, ' ');

// Every line within 79 columns (a line of 80 would take two lines of
// paper), and no figure with the overflow mark.
void expect_fits(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 79u) << line;
    EXPECT_EQ(line.find('%'), std::string::npos) << line;
  }
}

// ---------------------------------------------------------------------------
// The wide table
// ---------------------------------------------------------------------------

TEST(WideTable, AMillionAtSixAndAHalfPercentOverThirtyYears) {
  const std::vector<std::string> lines =
      schedule_lines(plain_table(loan_of(1000000, 0.065f, 6320.68f, 1, 2026), WideTableLayout));
  ASSERT_EQ(lines.size(), 430u);  // 9 heading lines, 30 years of 2 year lines and 12 rows, the total
  expect_fits(lines);
  const std::vector<std::string> head{
      HeadingBlock + "Loan Amortization Table",
      HeadingBlock + "~~~~~~~~~~~~~~~~~~~~~~~~",
      HeadingBlock + "Amount of Loan 1000000.00",
      HeadingBlock + "Interest Rate  .065 ",
      HeadingBlock + "Monthly Payment 6320.68",
      HeadingBlock + "Month to Start  1 ",
      HeadingBlock + "Year to Start  2026 ",
      Heading,
      Rule,
      " 2026 ",
      "~~~~~",
      // 1000000 x .065 / 12 = 5416.67 of interest, 904.01 of principal; the
      // new balance is held as the single nearest 999095.99.
      "Jan     1000000.00     6320.68   5416.67       904.01    999096.00      5416.67",
      "Feb      999096.00     6320.68   5411.77       908.91    998187.06     10828.44",
  };
  for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[i], head[i]) << i;
  // The last December pays the balance and its interest.
  EXPECT_EQ(lines[427], "Nov       12540.21     6320.68     67.93      6252.75      6287.45   1275411.13");
  EXPECT_EQ(lines[428], "Dec        6287.45     6321.51     34.06      6287.45         0.00   1275445.13");
  EXPECT_EQ(lines[429], "Total  Interest =   1275445.13");
}

struct LargestCase {
  const char* name;
  LoanScenario loan;
  std::vector<std::string> first_rows;  // from the first year's "~~~~~" on
  std::vector<std::string> last_lines;
};
void PrintTo(const LargestCase& test, std::ostream* out) { *out << test.name; }

class WideTableLargest : public ::testing::TestWithParam<LargestCase> {};

TEST_P(WideTableLargest, ShowsEveryFigureInFull) {
  const LargestCase& test = GetParam();
  const std::vector<std::string> lines = schedule_lines(plain_table(test.loan, WideTableLayout));
  expect_fits(lines);
  // 9999999.99 is held as the single 10000000, and shown so.
  EXPECT_EQ(lines[2], HeadingBlock + "Amount of Loan 10000000.00");
  for (std::size_t i = 0; i < test.first_rows.size(); ++i) EXPECT_EQ(lines[11 + i], test.first_rows[i]) << i;
  ASSERT_GE(lines.size(), test.last_lines.size());
  const std::size_t from = lines.size() - test.last_lines.size();
  for (std::size_t i = 0; i < test.last_lines.size(); ++i) EXPECT_EQ(lines[from + i], test.last_lines[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Loans, WideTableLargest,
    ::testing::Values(
        // The largest payment: a month of 99 % a year is 825000.00.
        LargestCase{"LargestPayment",
                    loan_of(9999999.99f, 0.99f, 9999999.99f, 9, 2026),
                    {"Sep    10000000.00 10000000.00 825000.00   9175000.00    825000.00    825000.00"},
                    {"Oct      825000.00   893062.50  68062.50    825000.00         0.00    893062.50",
                     "Total  Interest =    893062.50"}},
        // The payment covers the interest only: fifty years of it, the total
        // past a hundred million.
        LargestCase{"InterestOnlyForFiftyYears",
                    loan_of(9999999.99f, 0.99f, 825000, 9, 2026),
                    {"Sep    10000000.00   825000.00 825000.00         0.00  10000000.00    825000.00"},
                    {"Dec    10000000.00   825000.00 825000.00         0.00  10000000.00 488396576.00",
                     "Not paid off within 50 years."}},
        // A balance that grows: the next month would start above the
        // largest balance the table shows.
        LargestCase{"ABalanceThatGrowsStopsTheTable",
                    loan_of(9999999.99f, 0.99f, 1, 9, 2026),
                    {"Sep    10000000.00        1.00 825000.00   -824999.00  10824999.00    825000.00"},
                    {"Sep    10000000.00        1.00 825000.00   -824999.00  10824999.00    825000.00",
                     "The balance grows past 10000000.00: the table stops here."}},
        LargestCase{"ThirtyYearsAtSixAndAHalfPercent",
                    loan_of(9999999.99f, 0.065f, 63206.8f, 9, 2026),
                    {"Sep    10000000.00    63206.80  54166.66      9040.14   9990960.00     54166.66"},
                    {"Aug       62857.35    63197.83    340.48     62857.35         0.00  12754437.00",
                     "Total  Interest =  12754437.00"}}),
    [](const ::testing::TestParamInfo<LargestCase>& param) { return std::string(param.param.name); });

TEST(WideTable, TheDemonstrationsFiguresInTheWideColumns) {
  // The same figures as the demonstration's first table, cent for cent.
  const PlainTable table = plain_table(loan_of(845, 0.2184f, 24, 8, 1994), WideTableLayout);
  const PlainTable demonstration = plain_table(loan_of(845, 0.2184f, 24, 8, 1994), DemonstrationTableLayout);
  ASSERT_EQ(table.rows.size(), demonstration.rows.size());
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    EXPECT_EQ(table.rows[i].new_balance, demonstration.rows[i].new_balance) << i;
    EXPECT_EQ(table.rows[i].total_interest, demonstration.rows[i].total_interest) << i;
  }
  EXPECT_EQ(table.lines.back(), "Total  Interest =       517.42");
}

// ---------------------------------------------------------------------------
// The table on the screen
// ---------------------------------------------------------------------------

const LoanScenario Mortgage = loan_of(1000000, 0.065f, 6320.68f, 1, 2026);

struct ScreenTable {
  explicit ScreenTable(const LoanScenario& loan, const Keys& keys) : t(keys.list) {
    try {
      exit = show_loan_table(t.console, loan);
    } catch (const KeysExhausted&) {
    }
  }
  const std::vector<ScreenShot>& shots() const { return t.keyboard.shots; }
  TestConsole t;
  std::optional<TableExit> exit;
};

// The rows of a page as the screen shows them, 1 to 23.
std::vector<std::string> rows_of(const TextScreen& screen) {
  std::vector<std::string> rows;
  for (int row = 1; row <= 23; ++row) rows.push_back(screen.row_text(row));
  return rows;
}

TEST(LoanTableOnScreen, PagesLikeTheScreenTableWithItsKeysOnTheLastRow) {
  const std::vector<std::string> lines = schedule_lines(plain_table(Mortgage, WideTableLayout));
  const std::vector<TablePage> pages = table_pages(Mortgage);
  // 19 lines on the first page, 21 on each later one: 430 lines on 21 pages.
  ASSERT_EQ(pages.size(), 21u);

  ScreenTable table(Mortgage, Keys{}.press("k", 21));
  ASSERT_TRUE(table.exit);
  EXPECT_EQ(*table.exit, TableExit::Closed);
  ASSERT_EQ(table.shots().size(), 21u);
  const TextScreen& first = table.shots()[0].screen;
  const auto line = [&lines](int index) { return screen_row(lines[static_cast<std::size_t>(index)]); };
  for (int row = 1; row <= 19; ++row) EXPECT_EQ(first.row_text(row), line(row - 1)) << row;
  for (int row = 20; row <= 23; ++row) EXPECT_EQ(trimmed_row(first, row), "") << row;
  EXPECT_EQ(first.row_text(24), screen_row(std::string(TablePagePrompt)));
  EXPECT_EQ(trimmed_row(first, 25), "");
  for (int column = 1; column <= 80; ++column) {
    for (int row : {1, 12, 24, 25}) EXPECT_EQ(first.cell(row, column).attribute, TableColours) << row << "," << column;
  }

  // The second page: the headings, then the 21 lines after the first 19.
  const TextScreen& second = table.shots()[1].screen;
  EXPECT_EQ(second.row_text(1), screen_row(Heading));
  EXPECT_EQ(second.row_text(2), screen_row(Rule));
  for (int row = 3; row <= 23; ++row) EXPECT_EQ(second.row_text(row), line(19 + row - 3)) << row;
  EXPECT_EQ(rows_of(second), pages[1].rows);

  // The last page: the last rows and the total, and a prompt without End.
  const TextScreen& last = table.shots()[20].screen;
  EXPECT_EQ(rows_of(last), pages[20].rows);
  EXPECT_EQ(trimmed_row(last, 14), "Total  Interest =   1275445.13");
  EXPECT_EQ(trimmed_row(last, 24), LastTablePagePrompt);
}

TEST(LoanTableOnScreen, EscLeavesAtAnyPage) {
  for (std::size_t page : {0u, 5u, 20u}) {
    ScreenTable table(Mortgage, Keys{}.press("k", page).press(Esc).press("k"));
    ASSERT_TRUE(table.exit) << page;
    EXPECT_EQ(*table.exit, TableExit::Escaped) << page;
    EXPECT_EQ(table.shots().size(), page + 1);
    EXPECT_EQ(table.t.console.LastKey, Esc);
  }
}

TEST(LoanTableOnScreen, EndGoesToTheLastPageAndPageUpBackOneAtATime) {
  const std::vector<TablePage> pages = table_pages(Mortgage);
  // End, then Page Up three times, End again (already there), a key that
  // closes it.
  ScreenTable table(Mortgage, Keys{}.press(EndKey).press(PageUp, 3).press(EndKey).press(EndKey).press("k"));
  ASSERT_TRUE(table.exit);
  EXPECT_EQ(*table.exit, TableExit::Closed);
  const std::vector<std::size_t> shown{0, 20, 19, 18, 17, 20, 20};
  ASSERT_EQ(table.shots().size(), shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(rows_of(table.shots()[i].screen), pages[shown[i]].rows) << i;
  }
}

TEST(LoanTableOnScreen, PageUpOnTheFirstPageStaysAndAnyKeyGoesOn) {
  const std::vector<TablePage> pages = table_pages(Mortgage);
  const std::string f1 = extended_key(scan_code::F1);
  ScreenTable table(Mortgage, Keys{}.press(PageUp).press(Enter).press(f1).press(PageUp));
  const std::vector<std::size_t> shown{0, 0, 1, 2, 1};
  ASSERT_EQ(table.shots().size(), shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(rows_of(table.shots()[i].screen), pages[shown[i]].rows) << i;
  }
}

TEST(LoanTableOnScreen, TheLargestBalanceShowsInFullOnTheScreen) {
  const LoanScenario loan = loan_of(9999999.99f, 0.99f, 825000, 9, 2026);
  ScreenTable table(loan, Keys{}.press(EndKey));
  ASSERT_EQ(table.shots().size(), 2u);
  const TextScreen& first = table.shots()[0].screen;
  EXPECT_EQ(trimmed_row(first, 3), HeadingBlock + "Amount of Loan 10000000.00");
  EXPECT_EQ(trimmed_row(first, 12), "Sep    10000000.00   825000.00 825000.00         0.00  10000000.00    825000.00");
  const TextScreen& last = table.shots()[1].screen;
  bool found = false;
  for (int row = 3; row <= 23; ++row) {
    const std::string text = trimmed_row(last, row);
    EXPECT_EQ(text.find('%'), std::string::npos) << text;
    found = found || text == "Dec    10000000.00   825000.00 825000.00         0.00  10000000.00 488396576.00";
  }
  EXPECT_TRUE(found);
}

TEST(LoanTableOnScreen, ATableThatDoesNotPayOffEndsWithTheLineThatSaysSo) {
  // 1 % a month of $1000 is $10: the payment pays only the interest.
  ScreenTable table(loan_of(1000, 0.12f, 10, 8, 1994), Keys{}.press(EndKey));
  ASSERT_EQ(table.shots().size(), 2u);
  const TextScreen& last = table.shots()[1].screen;
  EXPECT_EQ(trimmed_row(last, 13), "Dec        1000.00       10.00     10.00         0.00      1000.00      5930.00");
  EXPECT_EQ(trimmed_row(last, 14), "Not paid off within 50 years.");
  EXPECT_EQ(trimmed_row(last, 24), LastTablePagePrompt);
}

// ---------------------------------------------------------------------------
// The print-out
// ---------------------------------------------------------------------------

std::string printed(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

struct Printout {
  explicit Printout(const LoanScenario& loan) : lines(schedule_lines(plain_table(loan, WideTableLayout))) {
    pages = print_pages(t.console.printer, lines);
  }
  TestConsole t;
  std::vector<std::string> lines;
  int pages = 0;
  const std::string& bytes() const { return t.printer_port.bytes; }
};

TEST(LoanPrintout, TwoPagesOfTheFirstExamplesTable) {
  // 79 lines: the heading block (7), the column headings (2), six years of
  // a year line and a "~~~~~" line (12), 57 month rows and the total.
  Printout printout(loan_of(845, 0.2184f, 24, 8, 1994));
  const auto& lines = printout.lines;
  ASSERT_EQ(lines.size(), 79u);
  EXPECT_EQ(printout.pages, 2);

  // Page 1: lines 1 to 60, which end with the row for December 1997 and
  // the year line of 1998 with its "~~~~~"; January 1998 starts page 2.
  ASSERT_EQ(lines[57], "Dec         344.12       24.00      6.26        17.74       326.38       465.38");
  EXPECT_EQ(lines[58], " 1998 ");
  EXPECT_EQ(lines[59], "~~~~~");
  EXPECT_EQ(lines[60], "Jan         326.38       24.00      5.94        18.06       308.32       471.32");
  const std::vector<std::string> first(lines.begin(), lines.begin() + 60);
  // Page 2: the column headings, then lines 61 to 79, then the form feed.
  const std::vector<std::string> second(lines.begin() + 60, lines.end());
  const std::string expected = printed(first) + FormFeed + printed({Heading, Rule}) + printed(second) + FormFeed;
  EXPECT_EQ(printout.bytes(), expected);

  // Seen byte by byte at its seams.
  const std::string& bytes = printout.bytes();
  EXPECT_TRUE(bytes.starts_with(std::string(27, ' ') + "Loan Amortization Table\r\n"));
  const std::string seam = " 1998 \r\n~~~~~\r\n\f" + Heading + "\r\n" + Rule + "\r\nJan         326.38";
  EXPECT_NE(bytes.find(seam), std::string::npos);
  EXPECT_TRUE(bytes.ends_with("\r\nTotal  Interest =       517.42\r\n\f"));
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 2);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 79 + 2);
  // Opened once with its first byte; the caller closes the channel.
  EXPECT_EQ(printout.t.printer_port.opens, 1);
}

TEST(LoanPrintout, EveryPageAfterTheFirstHoldsTheHeadingsAnd58Lines) {
  // The credit card: 171 month rows over fifteen years, 211 lines.
  Printout printout(loan_of(845, 0.18f, first_decreasing_payment(845), 8, 1994, Decreasing));
  ASSERT_EQ(printout.lines.size(), 211u);
  EXPECT_EQ(printout.pages, 4);  // 60 + 58 + 58 + 35

  std::vector<std::string> pages;
  const std::string& bytes = printout.bytes();
  for (std::size_t start = 0, end; start < bytes.size(); start = end + 1) {
    end = bytes.find('\f', start);
    ASSERT_NE(end, std::string::npos);
    pages.push_back(bytes.substr(start, end - start));
  }
  ASSERT_EQ(pages.size(), 4u);
  const std::size_t counts[] = {60, 60, 60, 37};
  for (std::size_t p = 0; p < pages.size(); ++p) {
    EXPECT_EQ(static_cast<std::size_t>(std::count(pages[p].begin(), pages[p].end(), '\n')), counts[p]) << p;
    if (p > 0) {
      EXPECT_TRUE(pages[p].starts_with(Heading + "\r\n" + Rule + "\r\n")) << p;
    }
  }
  EXPECT_TRUE(pages[3].ends_with("Total  Interest =      1202.03\r\n"));
}

TEST(LoanPrintout, ALoanNotPaidOffEndsWithTheLineThatSaysSo) {
  Printout printout(loan_of(1000, 0.12f, 10, 8, 1994));
  EXPECT_EQ(printout.lines.back(), "Not paid off within 50 years.");
  EXPECT_TRUE(printout.bytes().ends_with(
      "Dec        1000.00       10.00     10.00         0.00      1000.00      5930.00\r\n"
      "Not paid off within 50 years.\r\n\f"));
  // 7 + 2 + 100 + 593 + 1 lines: 60 on the first page, 58 on each later one.
  EXPECT_EQ(printout.pages, 13);
}

TEST(LoanPrintout, AMillionAtSixAndAHalfPercentInPrint) {
  Printout printout(Mortgage);
  expect_fits(printout.lines);
  // 430 lines, each one line of paper: 60, then 58 after the headings on
  // each later page.
  ASSERT_EQ(printout.lines.size(), 430u);
  EXPECT_EQ(printout.pages, 8);
  const std::string& bytes = printout.bytes();
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 430 + 2 * 7);
  EXPECT_NE(bytes.find("\r\nJan     1000000.00     6320.68   5416.67       904.01    999096.00      5416.67\r\n"),
            std::string::npos);
  EXPECT_TRUE(bytes.ends_with("Dec        6287.45     6321.51     34.06      6287.45         0.00   1275445.13\r\n"
                              "Total  Interest =   1275445.13\r\n\f"));
}

TEST(LoanPrintout, TheLargestBalanceInPrint) {
  Printout printout(loan_of(9999999.99f, 0.99f, 825000, 9, 2026));
  expect_fits(printout.lines);
  // 702 lines, each one line of paper: 60 on the first page, 58 on each
  // later one after the headings.
  ASSERT_EQ(printout.lines.size(), 702u);
  EXPECT_EQ(printout.pages, 13);
  const std::string& bytes = printout.bytes();
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 702 + 2 * 12);
  EXPECT_NE(bytes.find("\r\nSep    10000000.00   825000.00 825000.00         0.00  10000000.00    825000.00\r\n"),
            std::string::npos);
  EXPECT_TRUE(bytes.ends_with(
      "Dec    10000000.00   825000.00 825000.00         0.00  10000000.00 488396576.00\r\n"
      "Not paid off within 50 years.\r\n\f"));
}

TEST(LoanPrintout, ARowWiderThanThePrinterTakesTwoLinesOfPaper) {
  // Every figure too wide for its picture: the month row is 99 columns,
  // which the printer ends at column 80 by itself.
  std::vector<std::string> lines(59, "a line");
  lines.push_back(std::string(99, 'w'));
  TestConsole t;
  EXPECT_EQ(print_pages(t.console.printer, lines), 2);
  const std::string expected = printed(std::vector<std::string>(59, "a line")) + FormFeed +
                               printed({Heading, Rule}) + std::string(80, 'w') + "\r\n" + std::string(19, 'w') +
                               "\r\n" + FormFeed;
  EXPECT_EQ(t.printer_port.bytes, expected);
}

}  // namespace
}  // namespace kvdemo::testing
