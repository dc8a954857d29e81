// The arithmetic behind the table's figures: stored singles, each expression
// evaluated with a 64-bit significand and rounded once on assignment.
//
// The published figures of the worked examples come out the same if every
// operation is done in single precision, so they cannot catch that fault.
// The loans here can: each is shown once as the table must draw it and once
// through a small computation of the faulty kind (faulty_arithmetic_models.hpp),
// whose rows differ.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "amortization_fixtures.hpp"
#include "faulty_arithmetic_models.hpp"
#include "demonstration/worked_examples.hpp"

namespace kvdemo::testing {
namespace {

Figures figures_of(const std::string& row) {
  auto field = [&](std::size_t from, std::size_t width) {
    const std::string text = row.substr(from, width);
    return text.substr(text.find_first_not_of(' '));
  };
  return {field(10, 9), field(22, 6), field(31, 7), field(41, 7), field(51, 9), field(62, 9)};
}

std::string closing_total(const TableRun& run) {
  const TextScreen& page = run.shots().back().screen;
  for (int row = 1; row <= 24; ++row) {
    const std::string text = page.row_text(row);
    if (text.rfind("Total  Interest = ", 0) == 0) return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  return {};
}

// ---------------------------------------------------------------------------
// The test's own faulty models against the published figures: they check
// the models above, not the product, and show why the published figures
// alone cannot tell single precision everywhere from the table's arithmetic.
// ---------------------------------------------------------------------------

TEST(FaultyArithmeticModels, TheSinglePrecisionModelStillGivesThePublishedTotals) {
  // The credit card's first payment as the example computes it: 17.60.
  const float first_card_payment = 17.6f;
  EXPECT_EQ(every_operation_in_single(845, 0.2184f, 24, false).back()[5], "517.42");
  EXPECT_EQ(every_operation_in_single(845, 0.2184f, 48, false).back()[5], "183.01");
  EXPECT_EQ(every_operation_in_single(845, 0.18f, first_card_payment, true).back()[5], "1202.03");
  EXPECT_EQ(every_operation_in_single(845, 0.18f, 30, false).back()[5], "261.33");
  EXPECT_EQ(every_operation_in_single(845, 0.18f, first_card_payment, true).size(), 171u);
}

TEST(FaultyArithmeticModels, TheDoubleStorageModelChangesOnlyTheCreditCardTotal) {
  const double first_card_payment = std::floor(845 * 2.083) / 100;
  EXPECT_EQ(figures_stored_in_double(845, 0.2184, 24, false).back()[5], "517.42");
  EXPECT_EQ(figures_stored_in_double(845, 0.2184, 48, false).back()[5], "183.01");
  EXPECT_EQ(figures_stored_in_double(845, 0.18, 30, false).back()[5], "261.33");
  const auto card = figures_stored_in_double(845, 0.18, first_card_payment, true);
  ASSERT_EQ(card.size(), 171u);
  EXPECT_EQ(card.back(), (Figures{"2.40", "2.44", "0.04", "2.40", "0.00", "1202.04"}));
}

TEST(ArithmeticModel, CreditCardTableKeepsThePublishedPayoffRow) {
  // The table itself, on the example's first payment, against the model
  // above that stores the figures in double.
  TableRun run(loan_of(845, 0.18f, first_decreasing_payment(845), 8, 1994, Decreasing));
  EXPECT_EQ(run.month_rows().back().text,
            screen_row("October        2.40     2.43      0.04      2.40        0.00    1202.03"));
  EXPECT_EQ(closing_total(run), "Total  Interest =  1202.03");
}

// ---------------------------------------------------------------------------
// Loans that tell the models apart
// ---------------------------------------------------------------------------

// $138.21 at 19.90 %, $20 a month: the last month's total interest lies a
// hair from a half cent, on one side in the table and on the other in both
// faulty computations. Catches single precision everywhere and double storage.
TEST(ArithmeticModel, FixedPaymentCatchesSinglePrecisionAndDoubleStorage) {
  TableRun run(loan_of(138.21f, 0.199f, 20, 8, 1994));
  const std::vector<std::string> expected = {
      "August       138.21    20.00      2.29     17.71      120.50       2.29",
      "September    120.50    20.00      2.00     18.00      102.50       4.29",
      "October      102.50    20.00      1.70     18.30       84.20       5.99",
      "November      84.20    20.00      1.40     18.60       65.60       7.39",
      "December      65.60    20.00      1.09     18.91       46.68       8.47",
      "January       46.68    20.00      0.77     19.23       27.46       9.25",
      "February      27.46    20.00      0.46     19.54        7.91       9.70",
      "March          7.91     8.05      0.13      7.91        0.00       9.84",
  };
  const auto rows = run.month_rows();
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(rows[i].text, screen_row(expected[i])) << i;
  EXPECT_EQ(closing_total(run), "Total  Interest =     9.84");

  const auto single = every_operation_in_single(138.21f, 0.199f, 20, false);
  ASSERT_EQ(single.size(), 8u);
  EXPECT_EQ(single[6], figures_of(expected[6]));  // alike up to the last month
  EXPECT_EQ(single[7], (Figures{"7.91", "8.05", "0.13", "7.91", "0.00", "9.83"}));

  const auto stored_double = figures_stored_in_double(138.21, 0.199, 20, false);
  ASSERT_EQ(stored_double.size(), 8u);
  EXPECT_EQ(stored_double[6], figures_of(expected[6]));
  EXPECT_EQ(stored_double[7], (Figures{"7.91", "8.04", "0.13", "7.91", "0.00", "9.83"}));
}

// $600.92 at 15 %, falling payments from $12.51: in single precision
// everywhere the balance of April 2002 comes out a cent lower and the total a
// cent short. Catches single precision everywhere.
TEST(ArithmeticModel, FallingPaymentCatchesSinglePrecisionEverywhere) {
  TableRun run(loan_of(600.92f, 0.15f, 12.51f, 8, 1994, Decreasing));
  const auto rows = run.month_rows();
  ASSERT_EQ(rows.size(), 98u);
  EXPECT_EQ(rows[0].text, screen_row("August       600.92    12.51      7.51      5.00      595.92       7.51"));
  EXPECT_EQ(rows[1].text, screen_row("September    595.92    13.00      7.45      5.55      590.37      14.96"));
  EXPECT_EQ(rows[92].month, "April");
  EXPECT_EQ(rows[92].year, 2002);
  EXPECT_EQ(rows[91].text, screen_row("March         64.32    10.00      0.80      9.20       55.13     417.72"));
  EXPECT_EQ(rows[92].text, screen_row("April         55.13    10.00      0.69      9.31       45.82     418.41"));
  EXPECT_EQ(rows[93].text, screen_row("May           45.82    10.00      0.57      9.43       36.39     418.98"));
  EXPECT_EQ(rows[96].text, screen_row("August        17.18    10.00      0.21      9.79        7.39     419.98"));
  EXPECT_EQ(rows[97].text, screen_row("September      7.39     7.49      0.09      7.39        0.00     420.08"));
  EXPECT_EQ(closing_total(run), "Total  Interest =   420.08");

  const auto single = every_operation_in_single(600.92f, 0.15f, 12.51f, true);
  ASSERT_EQ(single.size(), 98u);
  EXPECT_EQ(single[91], figures_of(rows[91].text));
  EXPECT_EQ(single[92], (Figures{"55.13", "10.00", "0.69", "9.31", "45.81", "418.40"}));
  EXPECT_EQ(single[97], (Figures{"7.39", "7.48", "0.09", "7.39", "0.00", "420.07"}));
}

// $600.26 at 12 %, falling payments from $12.50: with the figures kept in
// double the payoff month pays a cent less and the total is a cent short.
// Catches double storage.
TEST(ArithmeticModel, FallingPaymentCatchesDoubleStorage) {
  TableRun run(loan_of(600.26f, 0.12f, 12.5f, 8, 1994, Decreasing));
  const auto rows = run.month_rows();
  ASSERT_EQ(rows.size(), 85u);
  EXPECT_EQ(rows[0].text, screen_row("August       600.26    12.50      6.00      6.50      593.76       6.00"));
  EXPECT_EQ(rows[1].text, screen_row("September    593.76    13.00      5.94      7.06      586.70      11.94"));
  EXPECT_EQ(rows[83].text, screen_row("July          16.24    10.00      0.16      9.84        6.40     279.64"));
  EXPECT_EQ(rows[84].month, "August");
  EXPECT_EQ(rows[84].year, 2001);
  EXPECT_EQ(rows[84].text, screen_row("August         6.40     6.47      0.06      6.40        0.00     279.71"));
  EXPECT_EQ(closing_total(run), "Total  Interest =   279.71");

  const auto stored_double = figures_stored_in_double(600.26, 0.12, 12.5, true);
  ASSERT_EQ(stored_double.size(), 85u);
  EXPECT_EQ(stored_double[83], figures_of(rows[83].text));
  EXPECT_EQ(stored_double[84], (Figures{"6.40", "6.46", "0.06", "6.40", "0.00", "279.70"}));
}

}  // namespace
}  // namespace kvdemo::testing
