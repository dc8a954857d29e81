// Extra payments in the table: a monthly extra from a month on, on fixed
// and on decreasing payments, and lump sums, against tables worked out
// apart from the program (an exact rational model of its arithmetic: every
// operation rounded to a 64-bit significand, every stored figure to a
// single, the pictures' digit rule).

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "amortization/table_lines.hpp"
#include "amortization_fixtures.hpp"
#include "loan_program/schedule_formats.hpp"

namespace kvdemo::testing {
namespace {

std::vector<std::string> csv_rows(const PlainTable& table) {
  std::vector<std::string> rows;
  std::istringstream in(schedule_csv(table));
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) rows.push_back(line);
  return rows;
}

ExtraPayments lump(Single amount, TableMonth month) {
  ExtraPayments extras;
  extras.lumps.push_back({amount, month});
  return extras;
}

const LoanScenario ThousandAtTwelvePercent = loan_of(1000, 0.12f, 100, 1, 2026);

TEST(ExtraPayments, AMonthlyExtraFromTheThirdMonthOnFixedPayments) {
  const PlainTable table =
      plain_table(ThousandAtTwelvePercent, DemonstrationTableLayout, monthly_extra(50, {3, 2026}));
  EXPECT_EQ(csv_rows(table), (std::vector<std::string>{
                                 "1,2026-01,1,2026,1000.00,100.00,10.00,90.00,910.00,10.00",
                                 "2,2026-02,2,2026,910.00,100.00,9.10,90.90,819.10,19.10",
                                 "3,2026-03,3,2026,819.10,150.00,8.19,141.81,677.29,27.29",
                                 "4,2026-04,4,2026,677.29,150.00,6.77,143.23,534.06,34.06",
                                 "5,2026-05,5,2026,534.06,150.00,5.34,144.66,389.40,39.40",
                                 "6,2026-06,6,2026,389.40,150.00,3.89,146.11,243.30,43.30",
                                 "7,2026-07,7,2026,243.30,150.00,2.43,147.57,95.73,45.73",
                                 // The payoff month pays the balance and its interest.
                                 "8,2026-08,8,2026,95.73,96.69,0.96,95.73,0.00,46.69",
                             }));
  EXPECT_TRUE(table.paid_off);
  EXPECT_EQ(table.rows[1].extra, 0);
  EXPECT_EQ(table.rows[2].extra, 50);
  // The table shows the extra in its payment.
  EXPECT_NE(std::find(table.lines.begin(), table.lines.end(),
                      "March        819.10   150.00      8.19    141.81      677.29      27.29"),
            table.lines.end());
  EXPECT_EQ(table.lines.back(), "Total  Interest =    46.69");
}

TEST(ExtraPayments, AMonthlyExtraOnTopOfTheDecreasingPayment) {
  // The card of the demonstration's third example with 20 a month more: the
  // falling payment still follows its own rule (floor(820.08 x .02083) + 1
  // is 18), the extra comes on top of it, and on top of the floor of 10.
  const PlainTable table = plain_table(loan_of(845, 0.18f, 17.6f, 8, 1994, Decreasing), DemonstrationTableLayout,
                                       monthly_extra(20, {8, 1994}));
  const auto rows = csv_rows(table);
  ASSERT_EQ(rows.size(), 34u);
  EXPECT_EQ(rows[0], "1,1994-08,8,1994,845.00,37.60,12.68,24.92,820.08,12.68");
  EXPECT_EQ(rows[1], "2,1994-09,9,1994,820.08,38.00,12.30,25.70,794.38,24.98");
  EXPECT_EQ(rows[2], "3,1994-10,10,1994,794.38,37.00,11.92,25.08,769.29,36.89");
  EXPECT_EQ(rows[31], "32,1997-03,3,1997,70.64,30.00,1.06,28.94,41.70,223.30");
  EXPECT_EQ(rows[32], "33,1997-04,4,1997,41.70,30.00,0.63,29.37,12.32,223.92");
  EXPECT_EQ(rows[33], "34,1997-05,5,1997,12.32,12.51,0.18,12.32,0.00,224.11");
}

TEST(ExtraPayments, ALumpSumInTheLastMonthPaysOnlyWhatIsLeft) {
  const PlainTable regular = plain_table(ThousandAtTwelvePercent);
  ASSERT_EQ(regular.rows.size(), 11u);
  const PlainTable with_lump = plain_table(ThousandAtTwelvePercent, DemonstrationTableLayout, lump(500, {11, 2026}));
  const auto rows = csv_rows(with_lump);
  EXPECT_EQ(rows, csv_rows(regular));
  EXPECT_EQ(rows.back(), "11,2026-11,11,2026,58.40,58.98,0.58,58.40,0.00,58.98");
  EXPECT_EQ(with_lump.rows.back().extra, 500);
  // A lump that reaches past the balance makes its month the last.
  const auto earlier = csv_rows(plain_table(ThousandAtTwelvePercent, DemonstrationTableLayout, lump(250.5f, {9, 2026})));
  ASSERT_EQ(earlier.size(), 9u);
  EXPECT_EQ(earlier[7], "8,2026-08,8,2026,350.78,100.00,3.51,96.49,254.29,54.29");
  EXPECT_EQ(earlier[8], "9,2026-09,9,2026,254.29,256.83,2.54,254.29,0.00,56.83");
}

TEST(ExtraPayments, NoExtraLeavesTheTableAsItWas) {
  ExtraPayments none;
  none.monthly_from = {1, 1990};
  const LoanScenario card = loan_of(845, 0.18f, 17.6f, 8, 1994, Decreasing);
  EXPECT_EQ(plain_table(card, DemonstrationTableLayout, none).lines, plain_table(card).lines);
}

}  // namespace
}  // namespace kvdemo::testing
