#include "loan_program/loan_summary_screen.hpp"

#include <algorithm>

#include "amortization/amortization_table.hpp"
#include "console/keys.hpp"
#include "console/pc_character_set.hpp"

namespace kvdemo {

namespace {

constexpr int TextForeground = TableForeground;
constexpr int TextBackground = TableBackground;
constexpr int PromptRow = TextScreen::WindowRows;
// The rows above the prompt that the summary, the blank row and the chart
// share.
constexpr int LastRow = PromptRow - 1;
// The rows of a chart besides its plot: the axis and the years.
constexpr int ChartFrameRows = 2;
constexpr int LowestChartHeight = 2;

constexpr std::string_view Legend = " the regular payments    ";
constexpr std::string_view ExtrasLegend = " with the extra payments";
constexpr char FullBlock = static_cast<char>(pc_characters::FullBlock);

int plan_colour(ChartPlan plan, int otherwise) {
  switch (plan) {
    case ChartPlan::Regular: return RegularPlanColour;
    case ChartPlan::WithExtras: return ExtrasPlanColour;
    case ChartPlan::None: break;
  }
  return otherwise;
}

void write_glyphs(TextScreen& screen, const std::vector<ChartGlyph>& glyphs) {
  for (const ChartGlyph& glyph : glyphs) {
    screen.set_colours(plan_colour(glyph.foreground, TextForeground), plan_colour(glyph.background, TextBackground));
    screen.write_pc_characters(std::string(1, static_cast<char>(glyph.code)));
  }
}

// Which colour is which plan: a block in each plan's colour and its name.
void write_legend(TextScreen& screen) {
  screen.set_colours(RegularPlanColour, TextBackground);
  screen.write_pc_characters(std::string(1, FullBlock));
  screen.set_colours(TextForeground, TextBackground);
  screen.write(Legend);
  screen.set_colours(ExtrasPlanColour, TextBackground);
  screen.write_pc_characters(std::string(1, FullBlock));
  screen.set_colours(TextForeground, TextBackground);
  screen.write(ExtrasLegend);
}

}  // namespace

int summary_chart_height(int summary_rows, bool two_plans) {
  const int rows_left = LastRow - summary_rows - 1 - ChartFrameRows - (two_plans ? 1 : 0);
  return std::clamp(rows_left, LowestChartHeight, ChartHeight);
}

void show_loan_summary(Console& console, const LoanSummary& summary, const LoanSchedules& schedules) {
  TextScreen& screen = console.screen;
  screen.set_colours(TextForeground, TextBackground);
  screen.clear();

  const std::vector<std::string> lines = summary_lines(summary);
  // A summary has fewer lines than leave room for the lowest chart; were
  // there more, the last would not be shown.
  const bool two_plans = schedules.with_extras.has_value();
  const int most_lines = LastRow - 1 - ChartFrameRows - LowestChartHeight - (two_plans ? 1 : 0);
  const int shown = std::min(static_cast<int>(lines.size()), most_lines);
  for (int i = 0; i < shown; ++i) {
    screen.locate(i + 1, 1);
    screen.write(lines[static_cast<std::size_t>(i)]);
  }

  const int height = summary_chart_height(shown, two_plans);
  const BalanceChart chart = balance_chart(schedules, height);
  int row = shown + 2;
  for (const std::vector<ChartGlyph>& line : pc_chart_lines(chart)) {
    screen.locate(row++, 1);
    write_glyphs(screen, line);
  }
  if (chart.two_plans) {
    screen.locate(row, ChartLabelWidth + 2);
    write_legend(screen);
  }

  screen.set_colours(TextForeground, TextBackground);
  screen.locate(PromptRow, 1);
  screen.write(ContinuePrompt);
  wait_for_key(console);
}

}  // namespace kvdemo
