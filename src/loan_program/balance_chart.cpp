/*
 * Turns one or two loan schedules into a chart of half cells, then draws it as ASCII lines or PC
 * glyphs. balance_chart samples both plans at the same months, scales them to one highest balance,
 * fills the plot and picks the years to mark. Both drawing functions only read that chart and rely
 * on labels having one entry more than the plot has rows, the last for the axis. They share the
 * line of years, so its numbers stand in the same columns.
 */
#include "loan_program/balance_chart.hpp"

#include <algorithm>
#include <cmath>

#include "console/pc_character_set.hpp"
#include "loan_program/loan_figures.hpp"

namespace kvdemo {

namespace {

constexpr int YearLabelWidth = 4;
constexpr int YearSteps[] = {1, 2, 5, 10, 25, 50};

using namespace pc_characters;

// The balance at the start of each column's month, 0 once the plan has ended.
std::vector<double> column_balances(const PlainTable& table, std::size_t months, int width) {
  std::vector<double> balances;
  for (int c = 0; c < width; ++c) {
    // Spreads the columns evenly over the months: with 360 months on 66 columns, column 1 takes
    // row 5 and column 65 row 354. With fewer months than columns, neighbouring columns repeat a
    // row.
    const std::size_t m = static_cast<std::size_t>(c) * months / static_cast<std::size_t>(width);
    balances.push_back(m < table.rows.size() ? static_cast<double>(table.rows[m].balance) : 0.0);
  }
  return balances;
}

// The bar's height in half cells: in proportion to the highest balance,
// and at least one half cell for any balance above 0.
int half_cells(double balance, double highest, int height) {
  // The test of highest also keeps the division below from dividing by 0 when no plan has a
  // balance.
  if (balance <= 0 || highest <= 0) return 0;
  const int halves = static_cast<int>(std::lround(balance / highest * 2 * height));
  // With height 10 and a highest balance of 1000, 500 gives 10 halves. A balance of 10 rounds to 0
  // and is raised to 1, so a nearly repaid loan stays visible.
  return std::clamp(halves, 1, 2 * height);
}

std::string label_text(double value) {
  std::string text = std::to_string(std::llround(value));
  if (text.size() < static_cast<std::size_t>(ChartLabelWidth)) {
    text.insert(0, static_cast<std::size_t>(ChartLabelWidth) - text.size(), ' ');
  }
  return text;
}

char ascii_of(ChartPlan plan, bool two_plans) {
  switch (plan) {
    case ChartPlan::None:
      return ' ';
    case ChartPlan::Regular:
      return two_plans ? '+' : '#';
    case ChartPlan::WithExtras:
      return '#';
  }
  return ' ';
}

ChartGlyph pc_glyph_of(const ChartCell& cell) {
  using enum ChartPlan;
  // The order of the tests matters: equal halves mean a full block only once the empty cell has
  // been dealt with.
  if (cell.upper == None && cell.lower == None) return {};
  if (cell.upper == cell.lower) return {FullBlock, cell.lower, None};
  if (cell.upper == None) return {LowerHalfBlock, cell.lower, None};
  if (cell.lower == None) return {UpperHalfBlock, cell.upper, None};
  return {LowerHalfBlock, cell.lower, cell.upper};
}

std::vector<ChartGlyph> text_glyphs(const std::string& text) {
  std::vector<ChartGlyph> glyphs;
  for (char c : text) glyphs.push_back({static_cast<unsigned char>(c), ChartPlan::None, ChartPlan::None});
  return glyphs;
}

// The line of year numbers below the axis.
std::string years_line(const BalanceChart& chart) {
  // The extra column is the one the axis character takes in the lines above.
  std::string line(static_cast<std::size_t>(ChartLabelWidth) + 1, ' ');
  for (const ChartYear& year : chart.years) {
    const std::size_t at = static_cast<std::size_t>(ChartLabelWidth + 1 + year.column);
    if (line.size() < at) line.resize(at, ' ');
    line += std::to_string(year.year);
  }
  return line;
}

}  // namespace

BalanceChart balance_chart(const LoanSchedules& schedules, int height, int width) {
  BalanceChart chart;
  const PlainTable& plan = schedules.plan;
  chart.two_plans = schedules.with_extras.has_value();
  // The longer plan sets the time scale for both. With 360 and 290 rows, the shorter plan's bars
  // end after column 53 of 66. The 1 stands in when there are no rows.
  const std::size_t months = std::max<std::size_t>(
      1, std::max(plan.rows.size(), chart.two_plans ? schedules.with_extras->rows.size() : 0));

  const std::vector<double> regular = column_balances(plan, months, width);
  // Without extras a row of zeros of the same length lets the loop below index both vectors alike.
  const std::vector<double> extra =
      chart.two_plans ? column_balances(*schedules.with_extras, months, width) : std::vector<double>(regular.size());
  double highest = 0;
  // One maximum for both plans keeps their bars comparable.
  for (std::size_t c = 0; c < regular.size(); ++c) highest = std::max({highest, regular[c], extra[c]});

  chart.plot.assign(static_cast<std::size_t>(height), std::vector<ChartCell>(static_cast<std::size_t>(width)));
  for (std::size_t c = 0; c < regular.size(); ++c) {
    const int regular_halves = half_cells(regular[c], highest, height);
    const int extra_halves = chart.two_plans ? half_cells(extra[c], highest, height) : 0;
    const auto plan_at = [&](int half) {
      // Testing the extras first puts that plan in front. With 7 halves for it and 12 for the
      // regular plan, halves 0 to 6 show the extras and 7 to 11 the regular plan.
      if (half < extra_halves) return ChartPlan::WithExtras;
      if (half < regular_halves) return ChartPlan::Regular;
      return ChartPlan::None;
    };
    for (int r = 0; r < height; ++r) {
      // Halves count up from the bottom, rows down from the top: of 10 rows, row 9 holds halves 0
      // and 1, row 0 halves 18 and 19.
      const int lower_half = 2 * (height - 1 - r);
      ChartCell& cell = chart.plot[static_cast<std::size_t>(r)][c];
      cell.lower = plan_at(lower_half);
      cell.upper = plan_at(lower_half + 1);
    }
  }

  for (int r = 0; r < height; ++r) {
    const bool labelled = r == 0 || r == height / 2;
    // The label is the balance at the row's upper edge: of 10 rows, row 0 gets the highest balance
    // and row 5 half of it.
    chart.labels.push_back(labelled ? label_text(highest * (height - r) / height)
                                    : std::string(static_cast<std::size_t>(ChartLabelWidth), ' '));
  }
  chart.labels.push_back(label_text(0));

  // The years: a step that leaves room for each label, then the January of
  // each year on the step (the first year at the first column).
  const PlainTable& longer = chart.two_plans && schedules.with_extras->rows.size() > plan.rows.size()
                                 ? *schedules.with_extras
                                 : plan;
  // The plot and labels are complete by now, so a chart without years can still be drawn.
  if (longer.rows.empty()) return chart;
  const double columns_a_year = 12.0 * width / static_cast<double>(months);
  // The longest step stays if none leaves room. With 360 months on 66 columns a year takes 2.2
  // columns; steps 1 and 2 give less than the 5 needed, so step 5, with 11, is taken.
  int step = YearSteps[std::size(YearSteps) - 1];
  for (int candidate : YearSteps) {
    if (candidate * columns_a_year >= YearLabelWidth + 1) {
      step = candidate;
      break;
    }
  }
  // A year's column is the first that shows one of its months.
  int next_free = 0;
  Integer last_year = -1;
  for (int c = 0; c < width; ++c) {
    const std::size_t m = static_cast<std::size_t>(c) * months / static_cast<std::size_t>(width);
    if (m >= longer.rows.size()) break;
    const Integer year = longer.rows[m].year;
    if (year == last_year) continue;
    // Set for unmarked years too, so that a year is considered only at its first column.
    last_year = year;
    const bool marked = c == 0 || year % step == 0;
    // The first year may lie just before one on the step. From January 1994 with step 5 on that
    // scale, 1995 starts at column 3, before next_free at 5, and is left out; 2000 follows at
    // column 14. The last test keeps a number from running past the plot.
    if (marked && c >= next_free && c + YearLabelWidth <= width) {
      chart.years.push_back({c, year});
      next_free = c + YearLabelWidth + 1;
    }
  }
  return chart;
}

std::vector<std::string> ascii_chart_lines(const BalanceChart& chart) {
  std::vector<std::string> lines;
  for (std::size_t r = 0; r < chart.plot.size(); ++r) {
    std::string line = chart.labels[r] + '|';
    // Bars grow from the bottom, so the lower half is filled first: even a bar of one half cell
    // shows, and an odd half counts as a whole cell.
    for (const ChartCell& cell : chart.plot[r]) line += ascii_of(cell.lower, chart.two_plans);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
  }
  std::string axis = chart.labels.back() + '+';
  const std::size_t width = chart.plot.empty() ? 0 : chart.plot[0].size();
  std::string bottom(width, '-');
  // The corner marks the first column.
  for (const ChartYear& year : chart.years) {
    if (year.column > 0) bottom[static_cast<std::size_t>(year.column)] = '+';
  }
  lines.push_back(axis + bottom);
  lines.push_back(years_line(chart));
  if (chart.two_plans) lines.push_back(std::string(static_cast<std::size_t>(ChartLabelWidth) + 1, ' ') +
                                       "# with the extra payments   + the regular payments");
  return lines;
}

std::vector<std::vector<ChartGlyph>> pc_chart_lines(const BalanceChart& chart) {
  std::vector<std::vector<ChartGlyph>> lines;
  for (std::size_t r = 0; r < chart.plot.size(); ++r) {
    std::vector<ChartGlyph> line = text_glyphs(chart.labels[r]);
    line.push_back({VerticalLine, ChartPlan::None, ChartPlan::None});
    // Blanks at the end are kept here, unlike in the ASCII lines, so each plot line is as wide as
    // the axis line.
    for (const ChartCell& cell : chart.plot[r]) line.push_back(pc_glyph_of(cell));
    lines.push_back(std::move(line));
  }
  std::vector<ChartGlyph> axis = text_glyphs(chart.labels.back());
  axis.push_back({Corner, ChartPlan::None, ChartPlan::None});
  const std::size_t width = chart.plot.empty() ? 0 : chart.plot[0].size();
  std::vector<ChartGlyph> bottom(width, ChartGlyph{HorizontalLine, ChartPlan::None, ChartPlan::None});
  for (const ChartYear& year : chart.years) {
    // Only the character changes; the tick keeps the axis line's colours.
    if (year.column > 0) bottom[static_cast<std::size_t>(year.column)].code = Tick;
  }
  axis.insert(axis.end(), bottom.begin(), bottom.end());
  lines.push_back(std::move(axis));
  lines.push_back(text_glyphs(years_line(chart)));
  return lines;
}

}  // namespace kvdemo
