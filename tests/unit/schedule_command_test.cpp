// "kelvarin schedule": the command line against the narrative's figures of
// the four worked examples, in text (the table in the loan program's wide
// columns) and in CSV; loans of its own that tell
// the table's arithmetic from the faulty kinds; and every kind of wrong
// argument.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "amortization/table_lines.hpp"
#include "faulty_arithmetic_models.hpp"
#include "loan_program/schedule_command.hpp"

namespace kvdemo::testing {
namespace {

// Runs the schedule command inside the test process and compares its output, line by line, with
// literal figures. Arguments go through parse, then schedule, which refuses to go on unless the
// command is to run, and the resulting text is cut into lines, from which the table or the CSV
// figures are picked out. Two data tables drive the parameterized tests: one of worked loans with
// their expected rows, one of wrong arguments with their exact messages. The remaining tests build
// their own loans, where a cent, a sign, a limit or a column width decides the result. The tests
// share only constant data, so their order does not matter.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A refused command comes back as an ordinary value, with its action and its problem text, so the
// tests of wrong arguments and of the parsed figures call this directly and not schedule. The
// braces at the call sites hold string literals, whose storage outlives the views.
ScheduleCommand parse(const std::vector<std::string_view>& arguments) { return parse_schedule_command(arguments); }

// The lines of the table in a text output: from its heading on (the
// summary and the chart stand before it).
std::vector<std::string> table_lines(const std::string& text) {
  // The heading has to match as a whole line, its 27 blanks included, so a changed indent counts
  // as no table. The result is then empty, which the callers that check the size first report as a
  // failure before they index.
  const std::vector<std::string> lines = lines_of(text);
  const std::string heading = std::string(27, ' ') + "Loan Amortization Table";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == heading) return {lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end()};
  }
  return {};
}

// The lines of a CSV output without their first two columns (the payment's
// number and its ISO date), which CsvNumbersAndDates checks.
std::vector<std::string> csv_lines(const std::string& text) {
  std::vector<std::string> lines = lines_of(text);
  // The inner find gives the first comma, the outer one the second, and the erase takes everything
  // up to and including it: "1,1994-08,8,1994,845.00" has them at 1 and 9, loses ten characters
  // and becomes "8,1994,845.00". The heading loses "number,date," the same way. With fewer than
  // two commas the outer find gives npos, npos + 1 wraps to 0 and the line stays whole.
  for (std::string& line : lines) line.erase(0, line.find(',', line.find(',') + 1) + 1);
  return lines;
}

// Takes the whole path from arguments to output. The output keeps the text for standard output
// apart from the note and the warning, so a test can check each of them separately.
ScheduleOutput schedule(const std::vector<std::string_view>& arguments) {
  const ScheduleCommand command = parse(arguments);
  // Without this stop a mistyped argument in a test would show up as a puzzling difference in
  // figures. The exception ends that test with the parser's own message. Help and version requests
  // are stopped here too, since their action is not Run.
  if (command.action != ScheduleCommand::Action::Run) throw std::invalid_argument("refused: " + command.problem);
  return schedule_output(command);
}

// The line of the month row for `month` (its name) in `year`, in the text,
// whose table has the loan program's wide columns: the name's first three
// letters and four blanks.
std::string text_row(const std::vector<std::string>& lines, int year, const std::string& month) {
  // A year has a line of its own, with one blank on each side, such as " 1994 ". Comparing the
  // whole line keeps a year that stands inside another line, such as "Year to Start  1994 ", from
  // being taken for the start of that year's rows.
  const std::string year_line = ' ' + std::to_string(year) + ' ';
  const std::string name = month.substr(0, 3) + "    ";
  bool in_year = false;
  for (const std::string& line : lines) {
    // The flag stays set once the year is reached, so the first row of that month from there on is
    // returned. The rows run in date order, which makes it the row of the wanted year as long as
    // that year has the month.
    if (line == year_line) in_year = true;
    if (in_year && line.compare(0, name.size(), name) == 0) return line;
  }
  // A missing row comes back as text and not as an exception, so the EXPECT_EQ that asked for it
  // prints which month was absent and the test goes on to its other rows.
  return "(no row for " + month + " " + std::to_string(year) + ")";
}

// ---------------------------------------------------------------------------
// The narrative's figures: the reference rows of the worked examples
// ---------------------------------------------------------------------------

struct ReferenceRow {
  const char* month;
  int month_number;
  int year;
  const char* text;  // as the table shows it
  const char* csv;
};

// The tests rely on the shape of this data: rows holds four entries, the first two months and the
// last two of the schedule, and the last entry's year gives the number of year blocks. Each loan
// must be of 845.00 and start in August 1994, because the heading checks have those figures
// written in.
struct ReferenceTable {
  const char* name;
  std::vector<std::string_view> arguments;
  const char* monthly_payment;  // the heading's line
  std::size_t month_rows;
  std::vector<ReferenceRow> rows;
  const char* total_line;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. It makes a failure show the loan's name in place of a dump of the struct's bytes.
void PrintTo(const ReferenceTable& table, std::ostream* out) { *out << table.name; }

// The rows show that figures are rounded for display only and carried on unrounded. At 48 a month
// the first interest is 845 x .2184 / 12 = 15.379 and the second 14.785; their sum 30.164 is shown
// as 30.16, though the printed 15.38 and 14.79 add up to 30.17. The last payment is the balance
// left plus its interest: 18.09 + 0.33 = 18.42 and not 24.00. On the card the second payment is
// floor(840.08 x .02083) + 1 = 18, and near the end the payment stands at 10.00 though that rule
// alone would give 1.
const ReferenceTable ReferenceTables[] = {
    {"TwentyFourAMonth",
     {"--balance", "845", "--rate", ".2184", "--payment", "24", "--start", "8", "--year", "1994"},
     "Monthly Payment 24.00",
     57,
     {{"August", 8, 1994, "Aug         845.00       24.00     15.38         8.62       836.38        15.38",
       "8,1994,845.00,24.00,15.38,8.62,836.38,15.38"},
      {"September", 9, 1994, "Sep         836.38       24.00     15.22         8.78       827.60        30.60",
       "9,1994,836.38,24.00,15.22,8.78,827.60,30.60"},
      {"March", 3, 1999, "Mar          41.34       24.00      0.75        23.25        18.09       517.09",
       "3,1999,41.34,24.00,0.75,23.25,18.09,517.09"},
      {"April", 4, 1999, "Apr          18.09       18.42      0.33        18.09         0.00       517.42",
       "4,1999,18.09,18.42,0.33,18.09,0.00,517.42"}},
     "Total  Interest =       517.42"},
    {"FortyEightAMonth",
     {"--balance", "845", "--rate", ".2184", "--payment", "48", "--start", "8", "--year", "1994"},
     "Monthly Payment 48.00",
     22,
     {{"August", 8, 1994, "Aug         845.00       48.00     15.38        32.62       812.38        15.38",
       "8,1994,845.00,48.00,15.38,32.62,812.38,15.38"},
      {"September", 9, 1994, "Sep         812.38       48.00     14.79        33.21       779.16        30.16",
       "9,1994,812.38,48.00,14.79,33.21,779.16,30.16"},
      {"April", 4, 1996, "Apr          66.45       48.00      1.21        46.79        19.66       182.66",
       "4,1996,66.45,48.00,1.21,46.79,19.66,182.66"},
      {"May", 5, 1996, "May          19.66       20.01      0.36        19.66         0.00       183.01",
       "5,1996,19.66,20.01,0.36,19.66,0.00,183.01"}},
     "Total  Interest =       183.01"},
    // The credit card: falling payments, the first one computed from the
    // balance as the example computes it.
    {"CreditCardDecreasingPayment",
     {"--falling", "--balance", "845", "--rate", ".18", "--start", "8", "--year", "1994"},
     "Monthly Payment 17.60",
     171,
     {{"August", 8, 1994, "Aug         845.00       17.60     12.68         4.93       840.08        12.68",
       "8,1994,845.00,17.60,12.68,4.93,840.08,12.68"},
      {"September", 9, 1994, "Sep         840.08       18.00     12.60         5.40       834.68        25.28",
       "9,1994,840.08,18.00,12.60,5.40,834.68,25.28"},
      {"September", 9, 2008, "Sep          12.21       10.00      0.18         9.82         2.40      1202.00",
       "9,2008,12.21,10.00,0.18,9.82,2.40,1202.00"},
      {"October", 10, 2008, "Oct           2.40        2.43      0.04         2.40         0.00      1202.03",
       "10,2008,2.40,2.43,0.04,2.40,0.00,1202.03"}},
     "Total  Interest =      1202.03"},
    {"ThirtyAMonthOnTheCardsRate",
     {"--balance", "845", "--rate", ".18", "--payment", "30", "--start", "8", "--year", "1994"},
     "Monthly Payment 30.00",
     37,
     {{"August", 8, 1994, "Aug         845.00       30.00     12.68        17.33       827.67        12.68",
       "8,1994,845.00,30.00,12.68,17.33,827.67,12.68"},
      {"September", 9, 1994, "Sep         827.67       30.00     12.42        17.58       810.09        25.09",
       "9,1994,827.67,30.00,12.42,17.58,810.09,25.09"},
      {"July", 7, 1997, "Jul          55.12       30.00      0.83        29.17        25.94       260.94",
       "7,1997,55.12,30.00,0.83,29.17,25.94,260.94"},
      {"August", 8, 1997, "Aug          25.94       26.33      0.39        25.94         0.00       261.33",
       "8,1997,25.94,26.33,0.39,25.94,0.00,261.33"}},
     "Total  Interest =       261.33"},
};

class ReferenceSchedule : public ::testing::TestWithParam<ReferenceTable> {};

// The summary and the chart are cut off first, so the indexes below count from the table's
// heading. A loan that is paid off leaves the note empty, and the text has to end with a line
// break.
TEST_P(ReferenceSchedule, TextHasTheScreenTablesLines) {
  const ReferenceTable& table = GetParam();
  const ScheduleOutput output = schedule(table.arguments);
  EXPECT_TRUE(output.note.empty());
  ASSERT_FALSE(output.standard_output.empty());
  EXPECT_EQ(output.standard_output.back(), '\n');
  const auto lines = table_lines(output.standard_output);
  const std::string blanks(27, ' ');
  // Nine heading lines and the first year's two lines make eleven. The check is an ASSERT because
  // the fixed indexes up to 10 would run past the end of a shorter table.
  ASSERT_GE(lines.size(), 11u);
  EXPECT_EQ(lines[0], blanks + "Loan Amortization Table");
  EXPECT_EQ(lines[1], blanks + "~~~~~~~~~~~~~~~~~~~~~~~~");
  EXPECT_EQ(lines[2], blanks + "Amount of Loan 845.00");
  EXPECT_EQ(lines[4], blanks + table.monthly_payment);
  EXPECT_EQ(lines[5], blanks + "Month to Start  8 ");
  EXPECT_EQ(lines[6], blanks + "Year to Start  1994 ");
  EXPECT_EQ(lines[7], "Month  Opening Bal     Payment  Interest    Principal  Closing Bal    Total Int");
  EXPECT_EQ(lines[8], "~~~~~  ~~~~~~~~~~~ ~~~~~~~~~~~ ~~~~~~~~~  ~~~~~~~~~~~  ~~~~~~~~~~~ ~~~~~~~~~~~~");
  EXPECT_EQ(lines[9], " 1994 ");
  EXPECT_EQ(lines[10], "~~~~~");
  // The rows are looked up by year and month and not by position, since the year lines between
  // them shift the positions.
  for (const ReferenceRow& row : table.rows) EXPECT_EQ(text_row(lines, row.year, row.month), row.text);
  EXPECT_EQ(lines.back(), table.total_line);
  // The heading block, the column headings, a year line and a "~~~~~" line
  // for every year, the month rows and the total: nothing else, no prompt.
  const std::size_t years = static_cast<std::size_t>(table.rows.back().year - 1994 + 1);
  // For the loan at 48 a month the years are 1994 to 1996, three blocks of two lines, so the sum
  // is 7 + 2 + 6 + 22 + 1 = 38. A doubled heading or a stray blank line would pass the row checks
  // above but fails this one.
  EXPECT_EQ(lines.size(), 7 + 2 + 2 * years + table.month_rows + 1);
  EXPECT_EQ(output.standard_output.find("press any key"), std::string::npos);
}

TEST_P(ReferenceSchedule, CsvHasOneLineAMonth) {
  const ReferenceTable& table = GetParam();
  // The parameter is constant and shared by the tests of the suite, so the format option is added
  // to a copy.
  std::vector<std::string_view> arguments = table.arguments;
  arguments.insert(arguments.end(), {"--format", "csv"});
  const ScheduleOutput output = schedule(arguments);
  EXPECT_TRUE(output.note.empty());
  const auto lines = csv_lines(output.standard_output);
  // One heading line and one line a month: unlike the text, the CSV has neither year lines nor a
  // total. The exact count also makes the indexes below valid.
  ASSERT_EQ(lines.size(), table.month_rows + 1);
  EXPECT_EQ(lines[0], "month,year,balance,payment,interest,principal,new_balance,total_interest");
  EXPECT_EQ(lines[1], table.rows[0].csv);
  EXPECT_EQ(lines[2], table.rows[1].csv);
  // The third and fourth reference rows are the last two months, so they are counted from the end.
  // The last one shows the final payment, a balance of 0.00 and the total interest that the text
  // gives in its closing line.
  EXPECT_EQ(lines[lines.size() - 2], table.rows[2].csv);
  EXPECT_EQ(lines.back(), table.rows[3].csv);
}

// The name of each loan becomes the suffix of its test's name, so the names must be unique and
// made of letters and digits, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, ReferenceSchedule, ::testing::ValuesIn(ReferenceTables),
                         [](const ::testing::TestParamInfo<ReferenceTable>& param) {
                           return std::string(param.param.name);
                         });

// ---------------------------------------------------------------------------
// Loans that tell the table's arithmetic from the faulty kinds
// ---------------------------------------------------------------------------

// The figures of a CSV line after the month and the year.
Figures csv_figures(const std::string& line) {
  // Expects a line that csv_lines has already shortened: the first two reads drop the month and
  // the year, and the loop fills the figures in order, from the opening balance to the total
  // interest. "1,2003,273.47,17.00,..." therefore starts with "273.47". If number and date were
  // still there, the figures would be off by two. Fields missing at the end stay empty strings.
  Figures figures;
  std::istringstream in(line);
  std::string field;
  std::getline(in, field, ',');
  std::getline(in, field, ',');
  for (std::string& figure : figures) std::getline(in, figure, ',');
  return figures;
}

// $501.12 at 19.99 %, $17 a month from March 2001: in January 2003 both
// faulty computations leave a balance a cent lower, and the payoff month
// pays and totals a cent less. The rows were derived with an exact rational
// model of the table (64-bit evaluation, single storage, the pictures' digit
// rule).
TEST(ScheduleArithmetic, FixedPaymentsTellBothFaultsApart) {
  const std::vector<std::string_view> arguments{"--balance", "501.12", "--rate", ".1999", "--payment", "17",
                                                "--start",   "3",      "--year", "2001"};
  const auto text = table_lines(schedule(arguments).standard_output);
  EXPECT_EQ(text_row(text, 2002, "December"),
            "Dec         285.71       17.00      4.76        12.24       273.47       146.35");
  EXPECT_EQ(text_row(text, 2003, "January"),
            "Jan         273.47       17.00      4.56        12.44       261.03       150.90");
  EXPECT_EQ(text_row(text, 2004, "July"),
            "Jul          14.75       15.00      0.25        14.75         0.00       193.88");
  EXPECT_EQ(text.back(), "Total  Interest =       193.88");

  std::vector<std::string_view> csv_arguments = arguments;
  csv_arguments.insert(csv_arguments.end(), {"--format", "csv"});
  const auto csv = csv_lines(schedule(csv_arguments).standard_output);
  ASSERT_EQ(csv.size(), 42u);
  EXPECT_EQ(csv[23], "1,2003,273.47,17.00,4.56,12.44,261.03,150.90");
  EXPECT_EQ(csv.back(), "7,2004,14.75,15.00,0.25,14.75,0.00,193.88");

  // The models take balance, yearly rate, first payment and whether the payment falls. The first
  // gets its inputs as singles, the second as doubles, so each works in its own precision from the
  // start.
  const auto single = every_operation_in_single(501.12f, 0.1999f, 17, false);
  const auto stored_double = figures_stored_in_double(501.12, 0.1999, 17, false);
  // One loop serves both models because on this loan they go wrong in the same months by the same
  // cents. It shows that the loan tells each of them from the right arithmetic, but not the two
  // from each other; the falling payments below do that.
  for (const auto* faulty : {&single, &stored_double}) {
    ASSERT_EQ(faulty->size(), 41u);
    // The models' rows have no heading, so row n belongs to CSV line n + 1: row 21 is payment 22,
    // December 2002. Its agreement shows that the cent in the next row comes from the arithmetic
    // and not from different input.
    EXPECT_EQ((*faulty)[21], csv_figures(csv[22]));  // alike up to December 2002
    EXPECT_EQ((*faulty)[22], (Figures{"273.47", "17.00", "4.56", "12.44", "261.02", "150.90"}));
    EXPECT_EQ((*faulty)[40], (Figures{"14.75", "14.99", "0.25", "14.75", "0.00", "193.87"}));
  }
}

// $500.07 at 24.5 % on a card whose payment falls with the balance, the
// first payment 2.083 % of it ($10.41), from March 2001: the figures kept in
// double lose a cent of the balance in July 2006, single precision
// everywhere a cent of the total in July 2007, and both end a cent short.
TEST(ScheduleArithmetic, DecreasingPaymentsTellBothFaultsApart) {
  const std::vector<std::string_view> arguments{"--falling", "--balance", "500.07", "--rate",
                                                ".245",      "--start",   "3",      "--year", "2001"};
  const auto text = table_lines(schedule(arguments).standard_output);
  // 500.07 x .02083 is 10.4164..., and the expected payment is 10.41, so the first payment is cut
  // to the cent and not rounded up to 10.42. The models below are given the finished 10.41 for the
  // same reason.
  EXPECT_EQ(text[4], std::string(27, ' ') + "Monthly Payment 10.41");
  EXPECT_EQ(text_row(text, 2006, "July"), "Jul         465.27       10.00      9.50         0.50       464.77       636.11");
  EXPECT_EQ(text_row(text, 2007, "July"), "Jul         458.53       10.00      9.36         0.64       457.89       749.24");
  EXPECT_EQ(text_row(text, 2018, "November"),
            "Nov           1.40        1.43      0.03         1.40         0.00      1642.77");
  EXPECT_EQ(text.back(), "Total  Interest =      1642.77");

  std::vector<std::string_view> csv_arguments = arguments;
  csv_arguments.insert(csv_arguments.end(), {"--format", "csv"});
  const auto csv = csv_lines(schedule(csv_arguments).standard_output);
  // March 2001 to November 2018 is 10 + 16 x 12 + 11 = 213 months, plus the heading. July 2006 is
  // payment 10 + 48 + 7 = 65 and July 2007 payment 77, which gives the two line numbers used
  // below.
  ASSERT_EQ(csv.size(), 214u);
  EXPECT_EQ(csv[1], "3,2001,500.07,10.41,10.21,0.20,499.87,10.21");
  EXPECT_EQ(csv[65], "7,2006,465.27,10.00,9.50,0.50,464.77,636.11");
  EXPECT_EQ(csv[77], "7,2007,458.53,10.00,9.36,0.64,457.89,749.24");
  EXPECT_EQ(csv.back(), "11,2018,1.40,1.43,0.03,1.40,0.00,1642.77");

  const auto stored_double = figures_stored_in_double(500.07, 0.245, 10.41, true);
  ASSERT_EQ(stored_double.size(), 213u);
  // Each model is compared with the right figures in the month before its difference shows, then
  // in the month itself. Here June 2006 agrees, and in July the balance is 464.76 in place of
  // 464.77.
  EXPECT_EQ(stored_double[63], csv_figures(csv[64]));
  EXPECT_EQ(stored_double[64], (Figures{"465.27", "10.00", "9.50", "0.50", "464.76", "636.10"}));
  EXPECT_EQ(stored_double[212], (Figures{"1.40", "1.42", "0.03", "1.40", "0.00", "1642.76"}));

  const auto single = every_operation_in_single(500.07f, 0.245f, 10.41f, true);
  ASSERT_EQ(single.size(), 213u);
  // This model differs a year later than the other and in another column: in July 2007 the balance
  // is still the right 457.89 and only the total falls to 749.23. That is why the two cannot share
  // one loop here.
  EXPECT_EQ(single[75], csv_figures(csv[76]));
  EXPECT_EQ(single[76], (Figures{"458.53", "10.00", "9.36", "0.64", "457.89", "749.23"}));
  EXPECT_EQ(single[212], (Figures{"1.40", "1.42", "0.03", "1.40", "0.00", "1642.76"}));
}

// ---------------------------------------------------------------------------
// The edges of a schedule
// ---------------------------------------------------------------------------

TEST(Schedule, NotPaidOffWithinFiftyYearsEndsWithALineThatSaysSo) {
  // 1 % a month on $1000 is $10: the payment pays only the interest.
  const std::vector<std::string_view> arguments{"--balance", "1000", "--rate", ".12", "--payment", "10",
                                                "--start",   "8",    "--year", "1994"};
  const ScheduleOutput text = schedule(arguments);
  EXPECT_TRUE(text.note.empty());
  const auto lines = table_lines(text.standard_output);
  ASSERT_GE(lines.size(), 2u);
  // The fifty years are calendar years with the starting year as the first, so the table ends in
  // December 2043. That is 5 + 49 x 12 = 593 payments of 10.00 interest, hence the total of
  // 5930.00 on an unchanged balance.
  EXPECT_EQ(lines[lines.size() - 2], "Dec        1000.00       10.00     10.00         0.00      1000.00      5930.00");
  // This line stands in the place of the total. The text carries it in its own output, which is
  // why the note is expected to be empty here.
  EXPECT_EQ(lines.back(), "Not paid off within 50 years.");

  std::vector<std::string_view> csv_arguments = arguments;
  csv_arguments.insert(csv_arguments.end(), {"--format", "csv"});
  const ScheduleOutput csv = schedule(csv_arguments);
  const auto rows = csv_lines(csv.standard_output);
  ASSERT_EQ(rows.size(), 594u);
  EXPECT_EQ(rows.back(), "12,2043,1000.00,10.00,10.00,0.00,1000.00,5930.00");
  // The CSV stays a table: the line goes to standard error.
  EXPECT_EQ(csv.note, "Not paid off within 50 years.");
}

TEST(Schedule, ADecreasingPlanMayBeGivenItsFirstPayment) {
  const auto lines = csv_lines(schedule({"--falling", "--balance", "845", "--rate", ".18", "--payment", "30",
                                        "--start", "8", "--year", "1994", "--format", "csv"})
                                  .standard_output);
  ASSERT_GE(lines.size(), 3u);
  // The given 30.00 replaces the computed 17.60 for the first month only. This row is the same as
  // with fixed payments of 30, and the next one shows the difference: 18.00 in place of 30.00.
  EXPECT_EQ(lines[1], "8,1994,845.00,30.00,12.68,17.33,827.67,12.68");
  // Then the table's own rule: floor(827.67 x .02083) + 1.
  EXPECT_EQ(lines[2], "9,1994,827.67,18.00,12.42,5.58,822.09,25.09");
}

TEST(Schedule, CsvFiguresHaveNoPaddingAndNoOverflowMark) {
  // A payment below the interest makes the principal negative; the largest
  // balance and its interest fit the CSV's figures and the text's wide
  // columns alike, where the demonstration's would overflow; the balance
  // then grows past what the wide columns hold, and the text stops.
  const auto lines = csv_lines(schedule({"--balance", "9999999.99", "--rate", ".99", "--payment", "1", "--start",
                                        "1", "--year", "2000", "--format", "csv"})
                                  .standard_output);
  ASSERT_GE(lines.size(), 2u);
  // The balance is held as a single, and between 8388608 and 16777216 singles are whole numbers,
  // so 9999999.99 becomes 10000000.00. The interest is 10000000 x .99 / 12 = 825000.00, the
  // principal 1 - 825000 = -824999.00, and taking that away raises the balance to 10824999.00.
  EXPECT_EQ(lines[1], "1,2000,10000000.00,1.00,825000.00,-824999.00,10824999.00,825000.00");
  const auto text = table_lines(schedule({"--balance", "9999999.99", "--rate", ".99", "--payment", "1", "--start",
                                       "1", "--year", "2000"})
                                 .standard_output);
  // Eleven characters of opening balance still leave the four blanks after the month's name that
  // text_row searches for. Narrower columns would break both the row and the search.
  EXPECT_EQ(text_row(text, 2000, "January"),
            "Jan    10000000.00        1.00 825000.00   -824999.00  10824999.00    825000.00");
  EXPECT_EQ(text.back(), "The balance grows past 10000000.00: the table stops here.");
}

TEST(Schedule, ABalanceThatGrowsPastTheWideColumnsStopsTheSummaryAndTheChartWithTheTable) {
  // The first month's interest takes the balance past 10000000.00: the
  // table stops after that month, and the summary and the chart above it
  // tell of that one month, as the loan program's screen does.
  const std::vector<std::string_view> loan{"--balance", "9999999.99", "--rate", ".99", "--payment", "1",
                                           "--start",   "1",          "--year", "2000"};
  std::vector<std::string_view> summary_arguments = loan;
  summary_arguments.insert(summary_arguments.end(), {"--format", "summary"});
  const std::vector<std::string> expected{
      "Loan summary",
      "~~~~~~~~~~~~",
      "Monthly payment                           1.00",
      "Number of payments                           1",
      "Paid off                       not in 50 years",
      "Total paid                                1.00",
      "Total interest                       825000.00",
      "Balance left                       10824999.00",
  };
  // The full text and the summary alone must begin with the same lines. Both count one payment,
  // because the summary covers the months that the table shows and not the fifty years.
  for (const auto& arguments : {loan, summary_arguments}) {
    const auto lines = lines_of(schedule(arguments).standard_output);
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
    for (const std::string& line : lines) EXPECT_LE(line.size(), 79u) << line;
  }
  // The chart's scale is the balance the table shows.
  const auto text = lines_of(schedule(loan).standard_output);
  // The summary's lines contain no bar, so the first line with one is the top of the chart. Its
  // label takes ten characters and the bar is the eleventh. The scale is the opening 10000000 and
  // not the 10824999 that the balance grows to.
  const auto top = std::find_if(text.begin(), text.end(), [](const std::string& line) { return line.find('|') != std::string::npos; });
  ASSERT_NE(top, text.end());
  EXPECT_EQ(top->substr(0, 11), "  10000000|");
  // The CSV keeps its fifty years; the lender's schedule says why it ends
  // before them.
  std::vector<std::string_view> cents_arguments = loan;
  cents_arguments.insert(cents_arguments.end(), {"--format", "csv", "--cents"});
  const ScheduleOutput cents = schedule(cents_arguments);
  // The schedule in cents has a limit of its own, far above that of the text. At 8.25 % a month
  // the balance grows ten-thousandfold in about 117 months, so the limit is met long before the
  // 600 months of fifty years.
  EXPECT_EQ(cents.note, "The balance grows past 100000000000.00: the schedule stops here.");
  // The arguments end in "--format", "csv", "--cents", so the last but one is the format's value.
  // Adding a second --format would not do, as an option given twice is refused.
  cents_arguments[cents_arguments.size() - 2] = "json";
  EXPECT_EQ(schedule(cents_arguments).note, "The balance grows past 100000000000.00: the schedule stops here.");
}

// ---------------------------------------------------------------------------
// The command line
// ---------------------------------------------------------------------------

struct WrongArguments {
  const char* name;
  std::vector<std::string_view> arguments;
  const char* problem;
};
void PrintTo(const WrongArguments& test, std::ostream* out) { *out << test.name; }

// Many cases give one bad option and nothing else, yet expect the message about that option:
// values and repetitions are judged before missing options are. The cases about a missing option,
// a clash of options or a lump before the start are therefore otherwise complete. A balance of
// 10000000 is refused while 9999999.99 is accepted, although both become the same single, so the
// limit has to be tested on the figure as typed. Both spellings of the falling plan are reported
// as --decreasing.
const WrongArguments Wrong[] = {
    {"UnknownOption", {"--amount", "845"}, "unknown option '--amount'"},
    {"StrayArgument", {"845"}, "unexpected argument '845'"},
    {"ValueMissingAtTheEnd", {"--rate", ".18", "--start", "8", "--year", "1994", "--balance"},
     "option --balance needs a value"},
    {"ValueThatIsAnOption", {"--balance", "--rate", ".18"}, "option --balance needs a value"},
    {"EmptyValue", {"--balance="}, "option --balance needs a value"},
    {"FlagWithAValue", {"--falling=yes"}, "option --falling takes no value"},
    {"DecreasingWithAValue", {"--decreasing=yes"}, "option --decreasing takes no value"},
    {"UnknownFormat", {"--format", "xml"}, "option --format 'xml': the format is text, summary, csv or json"},
    {"BalanceMissing", {"--rate", ".18", "--payment", "30", "--start", "8", "--year", "1994"},
     "option --balance is missing"},
    {"PaymentMissing", {"--balance", "845", "--rate", ".18", "--start", "8", "--year", "1994"},
     "option --payment is missing (or give the term, --years or --months, or --decreasing)"},
    {"YearMissing", {"--balance", "845", "--rate", ".18", "--payment", "30", "--start", "8"},
     "option --year is missing"},
    {"DollarSign", {"--balance", "$845"},
     "option --balance '$845': No dollar signs, please: type the figure alone, such as 845 or 1250.50."},
    {"PercentSign", {"--rate", "18%"},
     "option --rate '18%': No percent signs, please: type the rate as a fraction, such as .165 for 16.5%."},
    {"Letters", {"--payment", "thirty"},
     "option --payment 'thirty': Figures only, please: the digits 0 to 9 and one decimal point."},
    {"RateOfOne", {"--rate", "1"},
     "option --rate '1': Type the rate as a fraction below 1: 16.5% is .165, 8% is .08."},
    {"MonthThirteen", {"--start", "13"},
     "option --start '13': The month is a whole number from 1 (January) to 12 (December)."},
    {"YearBefore1900", {"--year", "1899"}, "option --year '1899': The year is a whole number from 1900 to 2099."},
    {"BalanceTooLarge", {"--balance", "10000000"},
     "option --balance '10000000': The balance must be more than 0 and at most 9999999.99."},
    {"PaymentOfNothing", {"--payment", "0"},
     "option --payment '0': The payment must be more than 0 and at most 9999999.99."},
    {"DecimalCommaInTheRate", {"--rate", "0,05"},
     "option --rate '0,05': Use a decimal point, not a comma: type 0.05, not 0,05."},
    {"RepeatedOption", {"--balance", "845", "--balance", "900"}, "option --balance is given twice"},
    {"RepeatedFlag", {"--falling", "--falling"}, "option --decreasing is given twice"},
    {"BothSpellingsOfDecreasing", {"--decreasing", "--falling"}, "option --decreasing is given twice"},
    {"RepeatedExtra", {"--extra", "10", "--extra", "20"}, "option --extra is given twice"},
    {"YearsOfNothing", {"--years", "0"}, "option --years '0': The term is a whole number of years from 1 to 50."},
    {"MonthsTooMany", {"--months", "601"},
     "option --months '601': The term is a whole number of months from 1 to 600."},
    {"LumpWithoutMonth", {"--lump", "500"},
     "option --lump '500': A lump sum needs its month: AMOUNT@MONTH/YEAR, such as 2500@12/2030."},
    {"ExtraWithAWrongMonth", {"--extra", "50@2027"},
     "option --extra '50@2027': After the @ comes the month as MONTH/YEAR: 3/2027 is March 2027 (1900 to 2099)."},
    {"PaymentAndTerm",
     {"--balance", "845", "--rate", ".18", "--payment", "30", "--years", "3", "--start", "8", "--year", "1994"},
     "give --payment or the term (--years, --months), not both"},
    {"YearsAndMonths",
     {"--balance", "845", "--rate", ".18", "--years", "3", "--months", "36", "--start", "8", "--year", "1994"},
     "give the term once: --years or --months"},
    {"TermOfADecreasingPlan",
     {"--falling", "--balance", "845", "--rate", ".18", "--years", "3", "--start", "8", "--year", "1994"},
     "a term (--years, --months) is for fixed payments, not with --decreasing"},
    {"LumpBeforeTheStart",
     {"--balance", "845", "--rate", ".18", "--payment", "30", "--start", "8", "--year", "1994", "--lump",
      "100@7/1994"},
     "option --lump: July 1994 is before the first payment, August 1994."},
    {"CentsInText",
     {"--balance", "845", "--rate", ".18", "--payment", "30", "--start", "8", "--year", "1994", "--cents"},
     "option --cents is for --format csv or json"},
};

class ScheduleRefusal : public ::testing::TestWithParam<WrongArguments> {};

// Uses parse because schedule would throw on a refusal. The action is checked as well as the text,
// since a message alone would not show that the command is kept from running.
TEST_P(ScheduleRefusal, NamesTheArgument) {
  const ScheduleCommand command = parse(GetParam().arguments);
  EXPECT_EQ(command.action, ScheduleCommand::Action::Refuse);
  EXPECT_EQ(command.problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(Arguments, ScheduleRefusal, ::testing::ValuesIn(Wrong),
                         [](const ::testing::TestParamInfo<WrongArguments>& param) {
                           return std::string(param.param.name);
                         });

TEST(ScheduleCommandLine, ValuesAttachedOrSeparate) {
  const ScheduleCommand command =
      parse({"--balance=845", "--rate", ".2", "--payment=20", "--start", "2", "--year=2001", "--format=csv"});
  ASSERT_EQ(command.action, ScheduleCommand::Action::Run);
  EXPECT_EQ(command.figures.balance, 845.0f);
  // The comparison is exact and needs the value nearest to .2 in single precision. A rate kept as
  // a double would not equal 0.2f, and neither would one that had picked up an error in the
  // conversion.
  EXPECT_EQ(command.figures.annual_rate, 0.2f);
  EXPECT_EQ(command.figures.monthly_payment, 20.0f);
  EXPECT_EQ(command.figures.start_month, 2.0f);
  EXPECT_EQ(command.figures.start_year, 2001);
  EXPECT_EQ(command.figures.payment_mode, Fixed);
  EXPECT_EQ(command.format, ScheduleCommand::Format::Csv);
}

TEST(ScheduleCommandLine, TermExtrasAndLumps) {
  const ScheduleCommand command =
      parse({"--balance", "250000", "--rate", ".065", "--years", "30", "--start", "3", "--year", "2026", "--extra",
             "100@1/2027", "--lump", "5000@12/2030", "--lump", "2500.50@6/2031", "--format", "json", "--cents"});
  ASSERT_EQ(command.action, ScheduleCommand::Action::Run) << command.problem;
  // Years are turned into months while parsing, 30 x 12 = 360, so --years and --months end in the
  // same field.
  EXPECT_EQ(command.figures.term_months, 360);
  // The parser does not work out the payment that the term calls for. An empty value shows that a
  // term was given and no payment.
  EXPECT_FALSE(command.figures.monthly_payment);
  EXPECT_EQ(command.figures.extras.monthly, 100.0f);
  EXPECT_EQ(command.figures.extras.monthly_from, (TableMonth{1, 2027}));
  // A lump may be given more than once, unlike the other options that take a value, and the lumps
  // keep the order of the command line. A TableMonth is written month first, then year.
  ASSERT_EQ(command.figures.extras.lumps.size(), 2u);
  EXPECT_EQ(command.figures.extras.lumps[1].amount, 2500.5f);
  EXPECT_EQ(command.figures.extras.lumps[1].month, (TableMonth{6, 2031}));
  EXPECT_EQ(command.format, ScheduleCommand::Format::Json);
  EXPECT_TRUE(command.cents);
  // Without a month the extra starts with the first payment.
  const ScheduleCommand from_start = parse({"--balance", "845", "--rate", ".18", "--months", "24", "--start", "8",
                                            "--year", "1994", "--extra", "10"});
  ASSERT_EQ(from_start.action, ScheduleCommand::Action::Run) << from_start.problem;
  EXPECT_EQ(from_start.figures.term_months, 24);
  EXPECT_EQ(from_start.figures.extras.monthly_from, (TableMonth{8, 1994}));
}

TEST(Schedule, CsvNumbersAndDates) {
  const auto lines = lines_of(schedule({"--balance", "845", "--rate", ".2184", "--payment", "24", "--start", "8",
                                        "--year", "1994", "--format", "csv"})
                                  .standard_output);
  // The raw lines are used here, since csv_lines would cut off the two columns under test.
  ASSERT_EQ(lines.size(), 58u);
  EXPECT_EQ(lines[0], "number,date,month,year,balance,payment,interest,principal,new_balance,total_interest");
  EXPECT_EQ(lines[1], "1,1994-08,8,1994,845.00,24.00,15.38,8.62,836.38,15.38");
  // The sixth payment is the first of a new year, August 1994 plus five months. It shows the month
  // with two digits in the date and without a leading zero in its own column.
  EXPECT_EQ(lines[6].substr(0, 17), "6,1995-01,1,1995,");
  EXPECT_EQ(lines[57], "57,1999-04,4,1999,18.09,18.42,0.33,18.09,0.00,517.42");
}

TEST(Schedule, TextStartsWithTheSummaryAndTheChart) {
  const ScheduleOutput output =
      schedule({"--balance", "845", "--rate", ".2184", "--payment", "24", "--start", "8", "--year", "1994"});
  const auto lines = lines_of(output.standard_output);
  ASSERT_GE(lines.size(), 20u);
  EXPECT_EQ(lines[0], "Loan summary");
  EXPECT_EQ(lines[2], "Monthly payment                          24.00");
  EXPECT_EQ(lines[3], "Number of payments                          57");
  EXPECT_EQ(lines[4], "Paid off                            April 1999");
  EXPECT_EQ(lines[6], "Total interest                          517.42");
  // The chart follows: ten rows of bars, the axis and the years.
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "         0+------+-------------+-------------+-------------+-------------+---"),
            lines.end());
  // 1994 to 1999 are six years of two lines each, so the table has 9 + 12 + 57 + 1 = 79 lines. Had
  // the chart or the summary slipped in below the heading, the count would be higher.
  EXPECT_EQ(table_lines(output.standard_output).size(), 79u);
  // The summary alone.
  const auto summary = lines_of(schedule({"--balance", "845", "--rate", ".2184", "--payment", "24", "--start", "8",
                                          "--year", "1994", "--format", "summary"})
                                    .standard_output);
  // The summary format prints exactly the lines that open the full text, so only as many lines as
  // the summary has are compared.
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(summary.size())),
            summary);
}

TEST(Schedule, NoNegativeZero) {
  // 4.166 is held as a single a little below the month's interest of
  // 4.1666...: the principal is a fraction of a cent below zero.
  const std::vector<std::string_view> arguments{"--balance", "1000", "--rate", ".05", "--payment", "4.166",
                                                "--start",   "1",    "--year", "2020"};
  const auto text = table_lines(schedule(arguments).standard_output);
  // The month's interest is 1000 x .05 / 12 = 4.16667, so the principal is 4.166 - 4.16667 =
  // -0.00067. Plain two-decimal formatting would print that as -0.00. The sign may go only where
  // the rounded figure is zero: a principal such as -824999.00 keeps it.
  EXPECT_EQ(text_row(text, 2020, "January"),
            "Jan        1000.00        4.17      4.17         0.00      1000.00         4.17");
  std::vector<std::string_view> csv_arguments = arguments;
  csv_arguments.insert(csv_arguments.end(), {"--format", "csv"});
  EXPECT_EQ(csv_lines(schedule(csv_arguments).standard_output)[1], "1,2020,1000.00,4.17,4.17,0.00,1000.00,4.17");
  // The demonstration's pictures keep the sign, as they always have.
  const PlainTable demonstration = plain_table(scenario_of(parse(arguments).figures));
  // This table is built from the parsed figures by another route than the command's output, with
  // full month names and narrower columns. It pins the sign there, so that the command's treatment
  // of zero is not carried over to it.
  EXPECT_NE(std::find(demonstration.lines.begin(), demonstration.lines.end(),
                      "January     1000.00     4.17      4.17     -0.00     1000.00       4.17"),
            demonstration.lines.end());
}

TEST(Schedule, APaymentBelowTheFirstInterestIsWarnedOfFirst) {
  const ScheduleOutput output = schedule({"--balance", "1000", "--rate", ".12", "--payment", "10", "--start", "8",
                                          "--year", "1994", "--format", "csv"});
  // The first interest is 1000 x .12 / 12 = 10.00, so a payment exactly equal to it is warned of
  // as well. The warning is a field of its own, apart from the note about the schedule's end.
  EXPECT_EQ(output.warning, "The interest alone is 10.00 a month: the table stops after 50 years.");
  // One cent more and the warning is gone, though the loan is still not paid off: the cent a
  // month, growing at 1 %, repays only about 364 of the 1000 in the 593 months. The warning
  // compares the payment with the first month's interest and does not foresee the end of the
  // schedule.
  EXPECT_TRUE(schedule({"--balance", "1000", "--rate", ".12", "--payment", "10.01", "--start", "8", "--year", "1994"})
                  .warning.empty());
}

TEST(ScheduleCommandLine, DecreasingAndFallingAreTwoSpellingsOfOneOption) {
  for (const char* option : {"--decreasing", "--falling"}) {
    const ScheduleCommand command = parse({option, "--balance", "845", "--rate", ".18", "--start", "8", "--year", "1994"});
    ASSERT_EQ(command.action, ScheduleCommand::Action::Run) << option;
    EXPECT_EQ(command.figures.payment_mode, Decreasing) << option;
    // With a falling plan the payment may be left out, and the parser leaves it empty. The first
    // payment, such as the card's 17.60, is worked out after parsing.
    EXPECT_FALSE(command.figures.monthly_payment) << option;
  }
}

TEST(ScheduleCommandLine, HelpAndVersion) {
  EXPECT_EQ(parse({"--help"}).action, ScheduleCommand::Action::ShowHelp);
  // A request for the version is answered although the rate, the payment and the start are
  // missing, so it is settled before the check for missing options.
  EXPECT_EQ(parse({"--balance", "845", "--version"}).action, ScheduleCommand::Action::ShowVersion);
  // Help wins over the version even when it comes later on the command line.
  EXPECT_EQ(parse({"--version", "--help"}).action, ScheduleCommand::Action::ShowHelp);
  // A wrong argument is told even beside --help.
  EXPECT_EQ(parse({"--help", "--rate", "20%"}).action, ScheduleCommand::Action::Refuse);

  const std::string usage = schedule_usage_text("kelvarin");
  EXPECT_TRUE(usage.starts_with("Usage: kelvarin schedule --balance AMOUNT --rate FRACTION --payment AMOUNT\n"));
  for (const char* option : {"--balance", "--rate", "--payment", "--years", "--months", "--start", "--year",
                             "--decreasing", "--extra", "--lump", "--format", "--cents"}) {
    // The two blanks before the name ask for the option's own entry in the list. The usage line at
    // the top has a single blank before its options, so a mention there would not be enough.
    EXPECT_NE(usage.find(std::string("  ") + option), std::string::npos) << option;
  }
  for (const std::string& line : lines_of(usage)) EXPECT_LE(line.size(), 80u) << line;
}

}  // namespace
}  // namespace kvdemo::testing
