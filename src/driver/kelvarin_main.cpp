// The loan program's entry: "kelvarin schedule ..." writes a loan's table
// to standard output; anything else is the command line of the interactive
// program on the terminal (driver/program_entry.hpp).
#include <string>
#include <string_view>
#include <vector>

#include "driver/exit_status.hpp"
#include "driver/program_entry.hpp"
#include "loan_program/loan_program.hpp"
#include "loan_program/schedule_command.hpp"
#include "driver/platform_entry.hpp"

namespace {

using namespace kvdemo;

constexpr std::string_view ScheduleCommandName = "schedule";

// Answers the schedule command without going through run_on_terminal, and returns the exit status
// for main to pass on.
int run_schedule(const ProgramIdentity& program, std::span<const std::string_view> arguments) {
  const std::string name(program.name);
  const ScheduleCommand command = parse_schedule_command(arguments);
  // Three of the actions are answered and return here; Run alone leaves the switch and goes on to
  // the table.
  switch (command.action) {
    case ScheduleCommand::Action::Refuse:
      report_to_standard_error(name + " schedule: " + command.problem + " (see '" + name + " schedule --help')");
      return ExitRefused;
    case ScheduleCommand::Action::ShowHelp:
      return answer_on_standard_output(name + " schedule", schedule_usage_text(program.name));
    case ScheduleCommand::Action::ShowVersion:
      return answer_on_standard_output(name + " schedule", version_text(program));
    case ScheduleCommand::Action::Run:
      break;
  }
  try {
    const ScheduleOutput output = schedule_output(command);
    // Warning and note go to standard error, so redirected standard output receives the table
    // without them. The note comes last and is skipped when writing the table fails.
    if (!output.warning.empty()) report_to_standard_error(name + " schedule: " + output.warning);
    if (answer_on_standard_output(name + " schedule", output.standard_output) != ExitNormal) return ExitAfterError;
    if (!output.note.empty()) report_to_standard_error(name + ": " + output.note);
  } catch (const RunTimeError& error) {
    // A run-time error while the table is worked out becomes one line on standard error and status
    // 1.
    report_to_standard_error(name + " schedule: " + std::string(error_message(error.number())));
    return ExitAfterError;
  }
  return ExitNormal;
}

}  // namespace

int main(int argc, char** argv) {
  ensure_standard_descriptors();
  // The schedule command's usage lines, as its own help shows them (its
  // OPTIONS there).
  const std::string schedule_lines =
      schedule_usage_lines("kelvarin") + "       (the schedule's OPTIONS: kelvarin schedule --help)\n";
  const ProgramIdentity kelvarin = built_program(
      "kelvarin", "KELVARIN",
      "KELVARIN, the loan amortization program: a loan's table month by month on an\n"
      "80 x 25 colour terminal, on the printer, or (schedule) on standard output.",
      schedule_lines);
  // The count is tested first because argv[1] is null when there are no arguments. The word counts
  // as the command in first place only; after an option it goes to parse_command_line like other
  // arguments.
  if (argc >= 2 && std::string_view(argv[1]) == ScheduleCommandName) {
    // With "kelvarin schedule" alone, argc is 2, both ends are equal and the list is empty.
    const std::vector<std::string_view> arguments(argv + 2, argv + argc);
    return run_schedule(kelvarin, arguments);
  }
  return run_on_terminal(kelvarin, parse_command_line(argc, argv), run_loan_program);
}
