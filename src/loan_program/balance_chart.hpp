#pragma once
// The balance over time as a chart: columns of months, bars as high as the
// balance at the start of each month, the years along the bottom; the
// regular plan and, where there are extra payments, the plan with them in
// front of it. Plain data (balance_chart), drawn two ways: in the PC's
// block characters (code page 437, two plans in two colours, for the
// screen) and in ASCII (for the text output).
//
//       845|#########
//          |###################
//          |...
//         0+-----+-------------+-------------+-------------+-------------+---
//           1994  1995          1996          1997          1998          1999

#include <cstdint>
#include <string>
#include <vector>

#include "loan_program/loan_summary.hpp"

namespace kvdemo {

// Which plan a half of a cell shows.
enum class ChartPlan : std::uint8_t { None, Regular, WithExtras };

// One cell of the plot: its upper and its lower half (a bar grows by half
// cells).
struct ChartCell {
  ChartPlan upper = ChartPlan::None;
  ChartPlan lower = ChartPlan::None;
  friend bool operator==(const ChartCell&, const ChartCell&) = default;
};

struct ChartYear {
  int column = 0;  // in the plot, from 0
  Integer year = 0;
};

struct BalanceChart {
  // The plot's rows, top first, each of the same width.
  std::vector<std::vector<ChartCell>> plot;
  // Beside each plot row (and, last, the axis line), its label: the
  // balance at the row's top on the first and the middle row, 0 on the
  // axis, blanks elsewhere; right-aligned in ChartLabelWidth.
  std::vector<std::string> labels;
  // The years marked along the bottom, at the first column that shows one
  // of their months: the first year, then every year on a step of 1, 2, 5,
  // 10, 25 or 50 years, the smallest that leaves room for each number.
  std::vector<ChartYear> years;
  bool two_plans = false;
};

inline constexpr int ChartHeight = 10;      // plot rows
inline constexpr int ChartPlotWidth = 66;   // plot columns
inline constexpr int ChartLabelWidth = 10;  // label columns, then the axis

// The chart of the schedules (the regular plan, and the plan with the
// extras where there is one): a column stands for month c * n / width of
// the longer plan's n months.
BalanceChart balance_chart(const LoanSchedules& schedules, int height = ChartHeight, int width = ChartPlotWidth);

// The chart in ASCII: the plot rows after their labels and "|", the axis
// ("+", "-" with "+" at each marked year but the first, which the corner
// marks), the years, and for two plans a
// line that says which is which. A cell shows the plan of its lower half:
// "#" (the plan with extras where there are two), "+" the regular plan.
std::vector<std::string> ascii_chart_lines(const BalanceChart& chart);

// One character of the chart on the PC's screen: its code in code page 437
// and the plans whose colours it takes as foreground and background
// (ChartPlan::None: the text's colour and the chart's background).
struct ChartGlyph {
  unsigned char code = ' ';
  ChartPlan foreground = ChartPlan::None;
  ChartPlan background = ChartPlan::None;
  friend bool operator==(const ChartGlyph&, const ChartGlyph&) = default;
};
// The chart's lines as the ASCII ones, in the PC's characters: block
// characters for the bars (219 full, 220 lower half, 223 upper half; a
// cell whose halves show two plans is 220 in the lower plan's colour on
// the upper plan's), 179 for the axis, 192 for its corner, 196 along the
// bottom and 193 at each marked year but the first; labels and years in
// plain text. No line for which plan is which: the screen says it in its
// colours.
std::vector<std::vector<ChartGlyph>> pc_chart_lines(const BalanceChart& chart);

}  // namespace kvdemo
