#pragma once
// The month-by-month repayment of one loan, shown as a paged table.

#include <string>

#include "console/console.hpp"
#include "console/types.hpp"

namespace kvdemo {

enum PaymentMode : Integer { Fixed = 0, Decreasing = 1 };

// The one set of loan figures. While a table is drawn, amount is the running
// balance, start_month the position in MonthNames where the current year
// block starts, and start_year the year being shown.
struct LoanScenario {
  Single amount = 0;
  Single annual_rate = 0;  // a fraction: 0.2184 is 21.84 %
  Single monthly_payment = 0;
  Single start_month = 0;
  Integer start_year = 0;
  Integer payment_mode = Fixed;  // 1 is Decreasing; any other value Fixed
};

struct AmortizationState {
  LoanScenario loan;
  Single TotalInterest = 0;
  Integer TableLineCount = 0;
  std::string ColumnHeading;
  std::string ColumnRule;
  std::string MonthNames;
};

void show_amortization_table(Console& console, AmortizationState& state);
void count_table_line(Console& console, AmortizationState& state);

}  // namespace kvdemo
