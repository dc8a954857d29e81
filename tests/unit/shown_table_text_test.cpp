// The whole text of a table, offered while the table is on the screen: the
// screen table of the demonstration and the loan program's table hand their
// lines to Console::table_text as they come on and withdraw them as they go.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "amortization/table_lines.hpp"
#include "amortization_fixtures.hpp"
#include "errors/run_time_error.hpp"
#include "loan_program/loan_outputs.hpp"

namespace kvdemo::testing {
namespace {

// What a console's table_text was told, in order, and how many key waits
// had passed at each call.
struct Offers {
  explicit Offers(TestConsole& t) : t_(t) {
    t.console.table_text = [this](const std::vector<std::string>& lines) {
      told.push_back(lines);
      waits.push_back(t_.keyboard.shots.size());
    };
  }
  std::vector<std::vector<std::string>> told;
  std::vector<std::size_t> waits;

 private:
  TestConsole& t_;
};

TEST(ShownTableText, TheDemonstrationTableOffersEveryLineWhileItIsShown) {
  TestConsole t(std::vector<std::string>(10, "x"));
  Offers offers(t);
  AmortizationState state;
  state.loan = loan_of(845, 0.2184f, 24, 8, 1994);
  show_amortization_table(t.console, state);

  const PlainTable table = plain_table(loan_of(845, 0.2184f, 24, 8, 1994));
  ASSERT_EQ(offers.told.size(), 2u);
  EXPECT_EQ(offers.told[0], table.lines);
  EXPECT_TRUE(offers.told[1].empty());
  // Offered before the first page's wait, withdrawn after the closing one.
  EXPECT_EQ(offers.waits[0], 0u);
  EXPECT_EQ(offers.waits[1], t.keyboard.shots.size());
  EXPECT_GT(t.keyboard.shots.size(), 2u);
  EXPECT_EQ(table.lines.back().rfind("Total  Interest =", 0), 0u);
}

TEST(ShownTableText, TheLoanProgramsTableOffersItsScheduleLines) {
  TestConsole t(std::vector<std::string>(10, "x"));
  Offers offers(t);
  const LoanScenario loan = loan_of(5000, 0.12f, 250, 3, 2027);
  EXPECT_EQ(show_loan_table(t.console, loan), TableExit::Closed);

  ASSERT_EQ(offers.told.size(), 2u);
  EXPECT_EQ(offers.told[0], schedule_lines(plain_table(loan, WideTableLayout)));
  EXPECT_TRUE(offers.told[1].empty());
}

TEST(ShownTableText, ATableThatOverflowsOffersNothingAndStillRaises) {
  TestConsole t(std::vector<std::string>(10, "x"));
  Offers offers(t);
  AmortizationState state;
  state.loan = loan_of(3e38f, 20, 1e38f, 8, 1994);
  try {
    show_amortization_table(t.console, state);
    FAIL() << "no Overflow";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.number(), OverflowError);
  }
  // Only the withdrawal, as the table leaves the screen.
  ASSERT_EQ(offers.told.size(), 1u);
  EXPECT_TRUE(offers.told[0].empty());
}

}  // namespace
}  // namespace kvdemo::testing
