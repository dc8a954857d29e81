#pragma once
// "kelvarin schedule": the whole table of one loan on standard output, as
// plain text or as CSV, for scripts and spreadsheets. Plain code: the caller
// hands in the arguments and writes out what comes back.
//
//   kelvarin schedule --balance 845 --rate .2184 --payment 24 --start 8 --year 1994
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
  enum class Format { Text, Csv };
  Action action = Action::Run;
  LoanFigures figures;
  Format format = Format::Text;
  // For Refuse: one line that names the argument and what is wrong with it.
  std::string problem;
};

// The arguments after "schedule": --balance, --rate, --payment, --start
// (the month) and --year with their values ("--rate .2184" or
// "--rate=.2184"; a later one wins), --decreasing (or --falling), --format
// text|csv, --help,
// --version. --balance, --rate, --start and --year must be there, and
// --payment unless --decreasing is (with --decreasing a payment given is the
// first one). --help wins over --version, and either over running, as long
// as every argument is one of these.
ScheduleCommand parse_schedule_command(std::span<const std::string_view> arguments);

// The help text of the command.
std::string schedule_usage_text(std::string_view program);

struct ScheduleOutput {
  std::string standard_output;
  // For CSV, the line that says fifty years were not enough: it goes to
  // standard error, so that the CSV stays a table. Empty otherwise.
  std::string note;
};

// The table of the loan. As text: the lines the screen table shows, each
// ended by a line feed, and the fifty-year line when it is needed. As CSV:
// schedule_csv.
ScheduleOutput schedule_output(const ScheduleCommand& command);

}  // namespace kvdemo
