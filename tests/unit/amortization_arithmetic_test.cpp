// The arithmetic behind the table's figures: stored singles, each expression
// evaluated with a 64-bit significand and rounded once on assignment.
//
// The narrative's figures of the worked examples come out the same if every
// operation is done in single precision, so they cannot catch that fault.
// The loans here can: each is shown once as the table must draw it and once
// through a small computation of the faulty kind (faulty_arithmetic_models.hpp),
// whose rows differ.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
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
// The test's own faulty models against the narrative's figures: they check
// the models above, not the product, and show why the narrative's figures
// alone cannot tell single precision everywhere from the table's arithmetic.
// ---------------------------------------------------------------------------

TEST(FaultyArithmeticModels, TheNarrativesTotalsComeOutOfThemToo) {
  // The credit card's first payment as the example computes it: 17.60.
  const struct {
    const char* name;
    double rate;
    double payment;
    bool decreasing;
    const char* in_single;  // the total of every operation in single precision
    const char* in_double;  // the total of the figures stored in double
  } cases[] = {
      {"$24 a month", 0.2184, 24, false, "517.42", "517.42"},
      {"$48 a month", 0.2184, 48, false, "183.01", "183.01"},
      {"the credit card", 0.18, 17.6, true, "1202.03", "1202.04"},
      {"$30 a month", 0.18, 30, false, "261.33", "261.33"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(every_operation_in_single(845, static_cast<float>(c.rate), static_cast<float>(c.payment), c.decreasing)
                  .back()[5],
              c.in_single);
    EXPECT_EQ(figures_stored_in_double(845, c.rate, c.payment, c.decreasing).back()[5], c.in_double);
  }
  EXPECT_EQ(every_operation_in_single(845, 0.18f, 17.6f, true).size(), 171u);
  const auto card = figures_stored_in_double(845, 0.18, std::floor(845 * 2.083) / 100, true);
  ASSERT_EQ(card.size(), 171u);
  EXPECT_EQ(card.back(), (Figures{"2.40", "2.44", "0.04", "2.40", "0.00", "1202.04"}));
}

TEST(ArithmeticModel, CreditCardTableKeepsTheNarrativesPayoffRow) {
  // The table itself, on the example's first payment, against the model
  // above that stores the figures in double.
  TableRun run(loan_of(845, 0.18f, first_decreasing_payment(845), 8, 1994, Decreasing));
  EXPECT_EQ(run.month_rows().back().text,
            screen_row("October        2.40     2.43      0.04      2.40        0.00    1202.03"));
  EXPECT_EQ(closing_total(run), "Total  Interest =  1202.03");
}

// ---------------------------------------------------------------------------
// Loans that tell the models apart: each as the table must draw it (the
// reference rows, by their place in the table), and through a faulty model
// whose rows agree up to a month and then differ.
// ---------------------------------------------------------------------------

enum class Model { SinglePrecisionEverywhere, StoredInDouble };

struct ModelRows {
  Model model;
  std::size_t last_alike;                                 // the last row the model gets right
  std::vector<std::pair<std::size_t, Figures>> differs;  // rows where it goes wrong
};

struct TellingLoan {
  const char* name;
  // The figures as decimals; the table and the single-precision model take
  // the nearest single of each.
  double amount;
  double rate;
  double payment;
  bool decreasing;
  std::size_t months;
  std::vector<std::pair<std::size_t, std::string>> rows;  // the reference rows
  std::pair<std::size_t, int> dated;                      // a row's index and its year
  const char* total;
  std::vector<ModelRows> caught;
  friend void PrintTo(const TellingLoan& loan, std::ostream* out) { *out << loan.name; }
};

const TellingLoan TellingLoans[] = {
    // $138.21 at 19.90 %, $20 a month: the last month's total interest lies
    // a hair from a half cent, on one side in the table and on the other in
    // both faulty computations.
    {"FixedPaymentCatchesSinglePrecisionAndDoubleStorage",
     138.21,
     0.199,
     20,
     false,
     8,
     {{0, "August       138.21    20.00      2.29     17.71      120.50       2.29"},
      {1, "September    120.50    20.00      2.00     18.00      102.50       4.29"},
      {2, "October      102.50    20.00      1.70     18.30       84.20       5.99"},
      {3, "November      84.20    20.00      1.40     18.60       65.60       7.39"},
      {4, "December      65.60    20.00      1.09     18.91       46.68       8.47"},
      {5, "January       46.68    20.00      0.77     19.23       27.46       9.25"},
      {6, "February      27.46    20.00      0.46     19.54        7.91       9.70"},
      {7, "March          7.91     8.05      0.13      7.91        0.00       9.84"}},
     {7, 1995},
     "Total  Interest =     9.84",
     {{Model::SinglePrecisionEverywhere, 6, {{7, {"7.91", "8.05", "0.13", "7.91", "0.00", "9.83"}}}},
      {Model::StoredInDouble, 6, {{7, {"7.91", "8.04", "0.13", "7.91", "0.00", "9.83"}}}}}},
    // $600.92 at 15 %, falling payments from $12.51: in single precision
    // everywhere the balance of April 2002 comes out a cent lower and the
    // total a cent short.
    {"DecreasingPaymentCatchesSinglePrecisionEverywhere",
     600.92,
     0.15,
     12.51,
     true,
     98,
     {{0, "August       600.92    12.51      7.51      5.00      595.92       7.51"},
      {1, "September    595.92    13.00      7.45      5.55      590.37      14.96"},
      {91, "March         64.32    10.00      0.80      9.20       55.13     417.72"},
      {92, "April         55.13    10.00      0.69      9.31       45.82     418.41"},
      {93, "May           45.82    10.00      0.57      9.43       36.39     418.98"},
      {96, "August        17.18    10.00      0.21      9.79        7.39     419.98"},
      {97, "September      7.39     7.49      0.09      7.39        0.00     420.08"}},
     {92, 2002},
     "Total  Interest =   420.08",
     {{Model::SinglePrecisionEverywhere,
       91,
       {{92, {"55.13", "10.00", "0.69", "9.31", "45.81", "418.40"}},
        {97, {"7.39", "7.48", "0.09", "7.39", "0.00", "420.07"}}}}}},
    // $600.26 at 12 %, falling payments from $12.50: with the figures kept
    // in double the payoff month pays a cent less and the total is a cent
    // short.
    {"DecreasingPaymentCatchesDoubleStorage",
     600.26,
     0.12,
     12.5,
     true,
     85,
     {{0, "August       600.26    12.50      6.00      6.50      593.76       6.00"},
      {1, "September    593.76    13.00      5.94      7.06      586.70      11.94"},
      {83, "July          16.24    10.00      0.16      9.84        6.40     279.64"},
      {84, "August         6.40     6.47      0.06      6.40        0.00     279.71"}},
     {84, 2001},
     "Total  Interest =   279.71",
     {{Model::StoredInDouble, 83, {{84, {"6.40", "6.46", "0.06", "6.40", "0.00", "279.70"}}}}}},
};

class LoanThatTellsTheModelsApart : public ::testing::TestWithParam<TellingLoan> {};

TEST_P(LoanThatTellsTheModelsApart, TheTableHasTheReferenceRowsAndTheModelsDoNot) {
  const TellingLoan& loan = GetParam();
  const auto single = [](double figure) { return static_cast<float>(figure); };
  TableRun run(loan_of(single(loan.amount), single(loan.rate), single(loan.payment), 8, 1994,
                       loan.decreasing ? Decreasing : Fixed));
  const auto rows = run.month_rows();
  ASSERT_EQ(rows.size(), loan.months);
  for (const auto& [index, text] : loan.rows) EXPECT_EQ(rows[index].text, screen_row(text)) << index;
  EXPECT_EQ(rows[loan.dated.first].year, loan.dated.second);
  EXPECT_EQ(closing_total(run), loan.total);

  for (const ModelRows& caught : loan.caught) {
    const bool in_single = caught.model == Model::SinglePrecisionEverywhere;
    SCOPED_TRACE(in_single ? "every operation in single precision" : "the figures stored in double");
    const auto model =
        in_single ? every_operation_in_single(single(loan.amount), single(loan.rate), single(loan.payment), loan.decreasing)
                  : figures_stored_in_double(loan.amount, loan.rate, loan.payment, loan.decreasing);
    ASSERT_EQ(model.size(), loan.months);
    EXPECT_EQ(model[caught.last_alike], figures_of(rows[caught.last_alike].text));
    for (const auto& [index, figures] : caught.differs) EXPECT_EQ(model[index], figures) << index;
  }
}

INSTANTIATE_TEST_SUITE_P(ArithmeticModel, LoanThatTellsTheModelsApart, ::testing::ValuesIn(TellingLoans),
                         [](const ::testing::TestParamInfo<TellingLoan>& param) { return param.param.name; });

}  // namespace
}  // namespace kvdemo::testing
