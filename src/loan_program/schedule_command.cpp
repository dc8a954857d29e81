#include "loan_program/schedule_command.hpp"

#include <array>
#include <optional>

#include "command_line/command_line.hpp"
#include "loan_program/loan_outputs.hpp"

namespace kvdemo {

namespace {

struct FigureOption {
  std::string_view name;
  LoanFigure figure;
};
constexpr std::array<FigureOption, 5> FigureOptions{{
    {"--balance", LoanFigure::TotalBalance},
    {"--rate", LoanFigure::InterestRate},
    {"--payment", LoanFigure::MonthlyPayment},
    {"--start", LoanFigure::MonthToStart},
    {"--year", LoanFigure::YearToStart},
}};
constexpr std::string_view FormatOption = "--format";
// Payments that fall with the balance: --decreasing, or its older spelling
// --falling.
constexpr std::string_view DecreasingOption = "--decreasing";
constexpr std::string_view FallingOption = "--falling";
bool is_decreasing_option(std::string_view name) { return name == DecreasingOption || name == FallingOption; }

ScheduleCommand refused(std::string problem) {
  ScheduleCommand command;
  command.action = ScheduleCommand::Action::Refuse;
  command.problem = std::move(problem);
  return command;
}

const FigureOption* figure_option(std::string_view name) {
  for (const FigureOption& option : FigureOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

}  // namespace

ScheduleCommand parse_schedule_command(std::span<const std::string_view> arguments) {
  ScheduleCommand command;
  std::array<std::optional<Single>, FigureOptions.size()> values;
  bool decreasing = false;
  bool help = false;
  bool version = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const OptionArgument option = split_option(argument);
    const std::string_view name = option.name;

    if (is_decreasing_option(name) || name == HelpOption || name == VersionOption) {
      if (option.attached) return refused("option " + std::string(name) + " takes no value");
      (is_decreasing_option(name) ? decreasing : name == HelpOption ? help : version) = true;
      continue;
    }
    const FigureOption* figure = figure_option(name);
    if (figure == nullptr && name != FormatOption) {
      if (!argument.starts_with("-")) return refused("unexpected argument " + quoted(argument));
      return refused("unknown option " + quoted(name));
    }
    const std::optional<std::string_view> value = option_value(option, arguments, i);
    if (!value) {
      return refused("option " + std::string(name) + " needs a value");
    }
    if (name == FormatOption) {
      if (*value == "text") {
        command.format = ScheduleCommand::Format::Text;
      } else if (*value == "csv") {
        command.format = ScheduleCommand::Format::Csv;
      } else {
        return refused("option --format " + quoted(*value) + ": the format is text or csv");
      }
      continue;
    }
    const FigureAnswer answer = read_figure(figure->figure, *value);
    if (!answer.value) return refused("option " + std::string(name) + " " + quoted(*value) + ": " + answer.problem);
    values[static_cast<std::size_t>(figure - FigureOptions.data())] = answer.value;
  }
  command.action = action_asked(help, version);
  if (command.action != ScheduleCommand::Action::Run) return command;
  for (std::size_t k = 0; k < FigureOptions.size(); ++k) {
    const bool needed = FigureOptions[k].figure != LoanFigure::MonthlyPayment || !decreasing;
    if (needed && !values[k]) {
      return refused("option " + std::string(FigureOptions[k].name) + " is missing" +
                     (FigureOptions[k].figure == LoanFigure::MonthlyPayment ? " (or give --decreasing)" : ""));
    }
  }
  LoanFigures& figures = command.figures;
  figures.payment_mode = decreasing ? Decreasing : Fixed;
  figures.balance = *values[0];
  figures.annual_rate = *values[1];
  figures.monthly_payment = values[2];
  figures.start_month = *values[3];
  figures.start_year = static_cast<Integer>(*values[4]);
  return command;
}

std::string schedule_usage_text(std::string_view program) {
  const std::string name(program);
  std::string text;
  const std::string indent(name.size() + 17, ' ');
  text += "Usage: " + name + " schedule --balance AMOUNT --rate FRACTION --payment AMOUNT\n";
  text += indent + "--start MONTH --year YEAR [--format text|csv]\n";
  text += "       " + name + " schedule --decreasing --balance AMOUNT --rate FRACTION\n";
  text += indent + "[--payment AMOUNT] --start MONTH --year YEAR\n";
  text += indent + "[--format text|csv]\n";
  text += "\n";
  text += "Writes the whole amortization table of one loan to standard output, month by\n";
  text += "month, as the loan program shows it on the screen.\n";
  text += "\n";
  text += "  --balance AMOUNT   the total balance, without a dollar sign (845, 1250.50)\n";
  text += "  --rate FRACTION    the yearly interest rate as a fraction: 16.5% is .165\n";
  text += "  --payment AMOUNT   the monthly payment; with --decreasing, the first payment\n";
  text += "                     (without it, 2.083% of the balance cut to whole cents)\n";
  text += "  --start MONTH      the month of the first payment, 1 to 12\n";
  text += "  --year YEAR        the year of the first payment, 1900 to 2099\n";
  text += "  --decreasing       payments that fall with the balance (credit cards,\n";
  text += "                     revolving accounts) instead of fixed payments;\n";
  text += "                     --falling is another name for it\n";
  text += "  --format text|csv  text (the default): the lines of the screen table;\n";
  text += "                     csv: a header line, then one line a month with\n";
  text += "                     month,year,balance,payment,interest,principal,\n";
  text += "                     new_balance,total_interest\n";
  text += "\n";
  text += "Amounts are above 0 and at most 9999999.99. A loan that 50 years do not pay\n";
  text += "off ends with the last December and a line that says so.\n";
  text += "Exit status: 0 with the table written, 2 for a wrong command line.\n";
  return text;
}

ScheduleOutput schedule_output(const ScheduleCommand& command) {
  const PlainTable table = plain_table(scenario_of(command.figures));
  ScheduleOutput output;
  if (command.format == ScheduleCommand::Format::Csv) {
    output.standard_output = schedule_csv(table);
    if (!table.paid_off) output.note = not_paid_off_line();
    return output;
  }
  for (const std::string& line : schedule_lines(table)) {
    output.standard_output += line;
    output.standard_output += '\n';
  }
  return output;
}

}  // namespace kvdemo
