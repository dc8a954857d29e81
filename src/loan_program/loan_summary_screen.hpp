#pragma once
// The loan's summary on the screen, with its balance chart: what the loan
// program shows before every table, and again when ESC leaves the table.
//
// In the table's colours (light cyan on black): the summary's lines from
// row 1 (summary_lines), a blank row, then the chart (balance_chart) in the
// PC's block characters, as tall as the rows left allow (at most
// ChartHeight), the plans in their colours, a line that says which colour
// is which plan when there are two, and "To continue, press any key." on
// row 24.

#include "console/console.hpp"
#include "loan_program/balance_chart.hpp"
#include "loan_program/loan_summary.hpp"

namespace kvdemo {

// The colours of the chart's plans: the regular payments, and with the
// extra payments in front of them. Both are backgrounds too (a cell whose
// halves show both plans), so each is one of the eight colours a
// background can be.
inline constexpr int RegularPlanColour = Cyan;
inline constexpr int ExtrasPlanColour = Green;

// The chart's height on a screen below `summary_rows` lines of summary.
int summary_chart_height(int summary_rows, bool two_plans);

// Draws the summary screen and waits for a key (left in LastKey).
void show_loan_summary(Console& console, const LoanSummary& summary, const LoanSchedules& schedules);

}  // namespace kvdemo
