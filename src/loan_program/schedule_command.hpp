#pragma once
// "kelvarin schedule": the whole table of one loan on standard output, as
// plain text (the summary, the balance chart, the table), as the summary
// alone, as CSV or as JSON, for scripts and spreadsheets. Plain code: the
// caller hands in the arguments and writes out what comes back.
//
//   kelvarin schedule --balance 845 --rate .2184 --payment 24 --start 8 --year 1994
//   kelvarin schedule --balance 250000 --rate .065 --years 30 --start 3 --year 2026 --extra 100
//
// The figures are read and checked as the loan program's questions read
// them (loan_figures.hpp).

#include <span>
#include <string>
#include <string_view>

#include "command_line/command_line.hpp"
#include "loan_program/loan_figures.hpp"

namespace kvdemo {

struct ScheduleCommand {
  using Action = CommandAction;
  enum class Format { Text, Summary, Csv, Json };
  Action action = Action::Run;
  LoanFigures figures;
  Format format = Format::Text;
  // CSV and JSON: the lender's schedule in exact cents (cents_schedule.hpp)
  // in place of the table's own arithmetic.
  bool cents = false;
  // For Refuse: one line that names the argument and what is wrong with it.
  std::string problem;
};

// The arguments after "schedule": --balance, --rate, --payment, --start
// (the month) and --year with their values ("--rate .2184" or
// "--rate=.2184"), --years N or --months N in place of --payment (a fixed
// loan given by its term), --extra AMOUNT[@MONTH/YEAR] (every month from
// that month, by default the first), --lump AMOUNT@MONTH/YEAR (that month
// only; the one option that may be given more than once), --decreasing
// (or --falling), --cents, --format text|summary|csv|json, --help, --version. An option
// given twice is refused. --balance, --rate, --start and --year must be
// there, and --payment (or the term) unless --decreasing is (with it a
// payment given is the first one). --help wins over --version, and either
// over running, as long as every argument is one of these.
ScheduleCommand parse_schedule_command(std::span<const std::string_view> arguments);

// The help text of the command.
std::string schedule_usage_text(std::string_view program);
// Its usage lines alone, each indented as a usage line after the first
// ("       kelvarin schedule ..."): the schedule's help starts with them, and
// the program's --help lists them among its commands.
std::string schedule_usage_lines(std::string_view program);

struct ScheduleOutput {
  std::string standard_output;
  // Said on standard error before the output: a fixed payment that does not
  // cover the first month's interest. Empty otherwise.
  std::string warning;
  // For CSV and JSON, the line that says fifty years were not enough: it
  // goes to standard error, so that the file stays a table. Empty otherwise.
  std::string note;
};

// The loan's output. Text: the summary, the balance chart in ASCII and the
// lines the loan program's screen table shows, in its wide columns (with
// the extras, where there are any), each ended by a line feed, and the line
// that says why a table that did not pay off stopped.
// Summary: the summary's lines. CSV and JSON: schedule_formats.hpp.
ScheduleOutput schedule_output(const ScheduleCommand& command);

}  // namespace kvdemo
