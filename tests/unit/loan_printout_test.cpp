// The loan program's print-out: the screen table's lines without its
// pauses, in pages of at most 60 lines, each page after the first starting
// with the column headings again, each page ended by a form feed.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "amortization_fixtures.hpp"
#include "loan_program/loan_outputs.hpp"

namespace kvdemo::testing {
namespace {

const std::string Heading = "Month     Balance    Payment  Interest  Principal  Balance    Tot.Int";
const std::string Rule = "~~~~~~~~~ ~~~~~~~~~  ~~~~~~~  ~~~~~~~~  ~~~~~~~~~  ~~~~~~~~~  ~~~~~~~~~";
const std::string FormFeed = "\f";

std::string printed(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

struct Printout {
  explicit Printout(const LoanScenario& loan) : lines(schedule_lines(plain_table(loan))) {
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
  ASSERT_EQ(lines[57], "December     344.12    24.00      6.26     17.74      326.38     465.38");
  EXPECT_EQ(lines[58], " 1998 ");
  EXPECT_EQ(lines[59], "~~~~~");
  EXPECT_EQ(lines[60], "January      326.38    24.00      5.94     18.06      308.32     471.32");
  const std::vector<std::string> first(lines.begin(), lines.begin() + 60);
  // Page 2: the column headings, then lines 61 to 79, then the form feed.
  const std::vector<std::string> second(lines.begin() + 60, lines.end());
  const std::string expected = printed(first) + FormFeed + printed({Heading, Rule}) + printed(second) + FormFeed;
  EXPECT_EQ(printout.bytes(), expected);

  // Seen byte by byte at its seams.
  const std::string& bytes = printout.bytes();
  EXPECT_TRUE(bytes.starts_with(std::string(27, ' ') + "Loan Amortization Table\r\n"));
  const std::string seam = " 1998 \r\n~~~~~\r\n\f" + Heading + "\r\n" + Rule + "\r\nJanuary      326.38";
  EXPECT_NE(bytes.find(seam), std::string::npos);
  EXPECT_TRUE(bytes.ends_with("\r\nTotal  Interest =   517.42\r\n\f"));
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
  EXPECT_TRUE(pages[3].ends_with("Total  Interest =  1202.03\r\n"));
}

TEST(LoanPrintout, ALoanNotPaidOffEndsWithTheLineThatSaysSo) {
  Printout printout(loan_of(1000, 0.12f, 10, 8, 1994));
  EXPECT_EQ(printout.lines.back(), "Not paid off within 50 years.");
  EXPECT_TRUE(printout.bytes().ends_with(
      "December    1000.00    10.00     10.00      0.00     1000.00    5930.00\r\nNot paid off within 50 years.\r\n\f"));
  // 7 + 2 + 100 + 593 + 1 lines: 60 on the first page, 58 on each later one.
  EXPECT_EQ(printout.pages, 13);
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
