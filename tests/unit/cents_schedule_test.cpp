// The lender's schedule in exact cents (--cents): on random loans, fixed and
// decreasing, with and without extras, every CSV row reconciles to the cent
// (balance - principal = new_balance), the principals add up to the loan and
// the interests to the total, and each month's interest is the balance times
// the typed rate over 12, rounded to the cent.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "loan_program/cents_schedule.hpp"
#include "loan_program/schedule_command.hpp"

namespace kvdemo::testing {
namespace {

// Money text as whole cents, read apart from the program's own conversion.
long long cents(const std::string& text) {
  const std::size_t point = text.find('.');
  EXPECT_NE(point, std::string::npos) << text;
  EXPECT_EQ(text.size(), point + 3) << text;
  const bool negative = text[0] == '-';
  const long long whole = std::stoll(text.substr(negative ? 1 : 0, point - (negative ? 1 : 0)));
  const long long value = whole * 100 + std::stoll(text.substr(point + 1));
  return negative ? -value : value;
}

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ',');) out.push_back(field);
  return out;
}

std::string random_money(std::mt19937_64& random, long long lowest, long long highest) {
  const long long value = std::uniform_int_distribution<long long>(lowest, highest)(random);
  return std::to_string(value / 100) + "." + (value % 100 < 10 ? "0" : "") + std::to_string(value % 100);
}

TEST(CentsSchedule, RowsAndSumsReconcileOnRandomLoans) {
  std::mt19937_64 random(20260301);
  int paid_off = 0;
  for (int loan = 0; loan < 300; ++loan) {
    const std::string balance = random_money(random, 1, 999999999);
    // Rates with up to five decimals, from 0 to .99999.
    const long long rate_digits = std::uniform_int_distribution<long long>(0, 99999)(random);
    const std::string digits = std::to_string(rate_digits);
    std::string rate = ".";  // appended to: GCC 12 at -O3 warns falsely of "." + a temporary
    rate.append(5 - digits.size(), '0');
    rate += digits;
    const int kind = static_cast<int>(random() % 3);
    std::vector<std::string> storage{"--balance", balance, "--rate", rate, "--start",
                                     std::to_string(1 + random() % 12), "--year", "2026", "--format", "csv", "--cents"};
    if (kind == 0) {
      storage.insert(storage.end(), {"--months", std::to_string(1 + random() % 360)});
    } else if (kind == 1) {
      storage.insert(storage.end(), {"--decreasing"});
    } else {
      storage.insert(storage.end(), {"--payment", random_money(random, 1, 99999999)});
    }
    if (random() % 2) storage.insert(storage.end(), {"--extra", random_money(random, 1, 50000) + "@6/2027"});
    if (random() % 2) storage.insert(storage.end(), {"--lump", random_money(random, 1, 5000000) + "@1/2028"});
    const std::vector<std::string_view> arguments(storage.begin(), storage.end());
    const ScheduleCommand command = parse_schedule_command(arguments);
    ASSERT_EQ(command.action, ScheduleCommand::Action::Run) << command.problem;

    std::istringstream csv(schedule_output(command).standard_output);
    std::string line;
    std::getline(csv, line);
    long long principals = 0;
    long long interests = 0;
    long long expected_balance = cents(balance);
    long long last_new_balance = -1;
    long long last_total = 0;
    int rows = 0;
    while (std::getline(csv, line)) {
      const auto f = fields(line);
      ASSERT_EQ(f.size(), 10u) << line;
      const long long opening = cents(f[4]), interest = cents(f[6]), principal = cents(f[7]);
      const long long closing = cents(f[8]), total = cents(f[9]);
      SCOPED_TRACE(balance + " at " + rate + ": " + line);
      EXPECT_EQ(opening, expected_balance);
      EXPECT_EQ(opening - principal, closing);
      EXPECT_EQ(cents(f[5]) - interest, principal);
      // The interest to the cent: |interest - balance x rate / 12| <= half a cent.
      const long double exact = static_cast<long double>(opening) * rate_digits / 100000 / 12;
      EXPECT_LE(std::abs(static_cast<long double>(interest) - exact), 0.5L + 1e-9L);
      principals += principal;
      interests += interest;
      EXPECT_EQ(total, interests);
      expected_balance = closing;
      last_new_balance = closing;
      last_total = total;
      ++rows;
    }
    ASSERT_GT(rows, 0);
    if (last_new_balance == 0) {
      ++paid_off;
      EXPECT_EQ(principals, cents(balance)) << balance << " at " << rate;
      EXPECT_EQ(interests, last_total);
    }
    if (kind == 0) {
      // A term's payment pays the schedule off within it.
      EXPECT_EQ(last_new_balance, 0);
      EXPECT_LE(rows, *command.figures.term_months);
    }
  }
  EXPECT_GT(paid_off, 150);
}

TEST(CentsSchedule, TheTermsPaymentIsTheSmallestWholeCentInCents) {
  // 1200 at no interest over 12 months: 100.00, and 99.99 would leave 0.12.
  LoanFigures figures;
  figures.balance = 1200;
  figures.term_months = 12;
  figures.start_month = 1;
  figures.start_year = 2026;
  figures.typed = TypedFigures{{"12", 2}, {"0", 0}, std::nullopt, {}, {}};
  const CentsSchedule schedule = cents_schedule(figures);
  EXPECT_EQ(schedule.payment, 10000);
  ASSERT_EQ(schedule.rows.size(), 12u);
  EXPECT_TRUE(schedule.paid_off);
  EXPECT_EQ(schedule.rows.back().payment, 10000);
}

TEST(CentsSchedule, TypedAmountsInCents) {
  EXPECT_EQ(cents_of({"4166", -3}), 417);  // 4.166 rounds half up at the cent
  EXPECT_EQ(cents_of({"4165", -3}), 417);
  EXPECT_EQ(cents_of({"4164", -3}), 416);
  EXPECT_EQ(cents_of({"5", -3}), 1);  // 0.005
  EXPECT_EQ(cents_of({"5", -5}), 0);  // 0.00005
  EXPECT_EQ(cents_of({"995", -3}), 100);
  EXPECT_EQ(cents_of({"99999999999", -2}), 99999999999);
  EXPECT_EQ(cents_of({"845", 0}), 84500);
  EXPECT_EQ(cents_of({"12", 2}), 120000);
  EXPECT_EQ(cents_text(-5), "-0.05");
  EXPECT_EQ(cents_text(123456789), "1234567.89");
}

}  // namespace
}  // namespace kvdemo::testing
