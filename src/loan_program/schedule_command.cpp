/*
 * Turns the arguments after "schedule" into a checked ScheduleCommand, and such a command into the
 * texts the caller writes out. The parser first reads each argument on its own, in whatever order
 * they come, then checks which of them may stand together, and only then fills in the loan's
 * figures. The first problem found ends it, and comes back as a Refuse command with one line of
 * explanation. schedule_output takes a command that passed, works out the schedules its format
 * needs, and returns the output, the warning and the note as separate strings. The two halves
 * share only the constant tables and the command itself.
 */
#include "loan_program/schedule_command.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "command_line/command_line.hpp"
#include "loan_program/balance_chart.hpp"
#include "loan_program/loan_outputs.hpp"
#include "loan_program/loan_summary.hpp"
#include "loan_program/schedule_formats.hpp"

namespace kvdemo {

namespace {

// Ties an option's spelling to the question whose rules read its value, so that read_figure does
// the checking and the parser needs no limits of its own.
struct FigureOption {
  std::string_view name;
  LoanFigure figure;
};
// The order is that of FigureIndex below: the parser stores an answer at its entry's position and
// fetches it by the enum's name. --rate is entry 1 and Rate is 1, so an entry moved in one list
// must be moved in the other too.
constexpr std::array<FigureOption, 7> FigureOptions{{
    {"--balance", LoanFigure::TotalBalance},
    {"--rate", LoanFigure::InterestRate},
    {"--payment", LoanFigure::MonthlyPayment},
    {"--start", LoanFigure::MonthToStart},
    {"--year", LoanFigure::YearToStart},
    {"--years", LoanFigure::TermYears},
    {"--months", LoanFigure::TermMonths},
}};
// The check for missing options walks from Balance to StartYear, so a figure that may be left out
// belongs after StartYear, as Years and Months do.
enum FigureIndex : std::size_t { Balance, Rate, Payment, StartMonth, StartYear, Years, Months };
constexpr std::string_view FormatOption = "--format";
// Payments that fall with the balance: --decreasing, or its older spelling
// --falling.
constexpr std::string_view DecreasingOption = "--decreasing";
constexpr std::string_view FallingOption = "--falling";
constexpr std::string_view CentsOption = "--cents";
constexpr std::string_view ExtraOption = "--extra";
constexpr std::string_view LumpOption = "--lump";

// A value of --format and what it selects; the match is exact, so "CSV" is not taken for "csv".
struct FormatName {
  std::string_view name;
  ScheduleCommand::Format format;
};
// The refusal for an unknown format and the help text spell these names out by hand, so a new
// entry has to be added in both places.
constexpr std::array<FormatName, 4> Formats{{
    {"text", ScheduleCommand::Format::Text},
    {"summary", ScheduleCommand::Format::Summary},
    {"csv", ScheduleCommand::Format::Csv},
    {"json", ScheduleCommand::Format::Json},
}};

// Starts from a fresh command, so nothing that was read before the problem reaches the caller
// along with the refusal.
ScheduleCommand refused(std::string problem) {
  ScheduleCommand command;
  command.action = ScheduleCommand::Action::Refuse;
  command.problem = std::move(problem);
  return command;
}

// Null when the name is no figure's option. The pointer is into FigureOptions itself, not to a
// copy, because the parser subtracts the table's start from it to get the index.
const FigureOption* figure_option(std::string_view name) {
  for (const FigureOption& option : FigureOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// Also decides which names are known at all: the parser refuses a name that is neither a flag nor
// listed here. A new option with a value must be added here and get its own branch in the parser's
// loop, before the figures are looked up.
bool takes_a_value(std::string_view name) {
  return figure_option(name) != nullptr || name == FormatOption || name == ExtraOption || name == LumpOption;
}

std::string option_problem(std::string_view name, std::string_view value, const std::string& problem) {
  return "option " + std::string(name) + " " + quoted(value) + ": " + problem;
}

}  // namespace

// The figures of the result are filled in only when its action is Run; for help, version and a
// refusal they keep their defaults.
ScheduleCommand parse_schedule_command(std::span<const std::string_view> arguments) {
  ScheduleCommand command;
  // One slot for each entry of FigureOptions; an empty one means that the option was not given.
  std::array<std::optional<FigureAnswer>, FigureOptions.size()> values;
  std::vector<std::string_view> seen;
  std::optional<ExtraAnswer> extra;
  std::vector<ExtraAnswer> lumps;
  bool decreasing = false;
  bool help = false;
  bool version = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const OptionArgument option = split_option(argument);
    // --falling is --decreasing by another name, also when it is given twice.
    const std::string_view name = option.name == FallingOption ? DecreasingOption : option.name;
    // Tested on the name after --falling has been replaced, so neither this list nor the later
    // comparisons need to mention it.
    const bool flag = name == DecreasingOption || name == CentsOption || name == HelpOption || name == VersionOption;
    if (!flag && !takes_a_value(name)) {
      // Only a name that is not known gets here. A stray word such as "845" is called an
      // unexpected argument, while anything with a leading dash, "-5" included, is called an
      // unknown option.
      if (!argument.starts_with("-")) return refused("unexpected argument " + quoted(argument));
      return refused("unknown option " + quoted(option.name));
    }
    // Every option but --lump stands once: a second one would silently
    // take the place of the first.
    if (name != LumpOption) {
      // Checked before the value is read, so a repeated option is refused even when both values
      // are the same. --falling after --decreasing counts as a repeat, because both are noted
      // under one name.
      if (std::find(seen.begin(), seen.end(), name) != seen.end()) return refused(given_twice(name));
      seen.push_back(name);
    }
    // The nested choice below picks the bool to set, and version is what remains at its end: a new
    // flag without its own branch there would be taken for --version.
    if (flag) {
      // Uses the name as it was typed, so that "--falling=1" is reported as --falling and not as
      // --decreasing.
      if (option.attached) return refused("option " + std::string(option.name) + " takes no value");
      (name == DecreasingOption ? decreasing : name == CentsOption ? command.cents : name == HelpOption ? help : version) =
          true;
      continue;
    }
    // The index goes in as well, because in "--rate .2184" the value is the next argument: the
    // loop has to go on behind it, or the value would be refused as an unexpected argument.
    const std::optional<std::string_view> value = option_value(option, arguments, i);
    if (!value) return refused("option " + std::string(name) + " needs a value");
    if (name == FormatOption) {
      const FormatName* format = nullptr;
      for (const FormatName& known : Formats) {
        if (known.name == *value) format = &known;
      }
      if (format == nullptr) {
        return refused("option --format " + quoted(*value) + ": the format is text, summary, csv or json");
      }
      command.format = format->format;
      continue;
    }
    if (name == ExtraOption || name == LumpOption) {
      // Only the form of the answer is judged here. Whether its month comes before the first
      // payment has to wait until the loop is over, since --start and --year may stand later on
      // the line.
      ExtraAnswer answer = read_extra(*value);
      if (!answer.amount) return refused(option_problem(name, *value, answer.problem));
      // An --extra without a month has a natural default, the first payment, but a one-off payment
      // has none. This check is also what lets the lumps' months be dereferenced without a test
      // further down.
      if (name == LumpOption && !answer.month) {
        return refused(option_problem(name, *value, std::string(LumpWithoutMonth)));
      }
      (name == ExtraOption ? extra.emplace() : lumps.emplace_back()) = std::move(answer);
      continue;
    }
    // Never null here: the flags, --format, --extra and --lump have all gone on to the next
    // argument, and takes_a_value accepts no other names than the figures'.
    const FigureOption* figure = figure_option(name);
    const FigureAnswer answer = read_figure(figure->figure, *value);
    if (!answer.value) return refused(option_problem(name, *value, answer.problem));
    // The distance from the table's start is the slot: --start is entry 3, so its answer lands in
    // values[3], which is values[StartMonth].
    values[static_cast<std::size_t>(figure - FigureOptions.data())] = answer;
  }
  command.action = action_asked(help, version);
  // Returned before the checks on the whole line, so that "schedule --help" is not refused for its
  // missing figures. A bad value or an unknown option has already been refused by then.
  if (command.action != ScheduleCommand::Action::Run) return command;

  // True when the loan is given by its length. The payment is then worked out from the term, which
  // is why neither --payment nor --decreasing may stand beside it.
  const bool term = values[Years] || values[Months];
  if (values[Years] && values[Months]) return refused("give the term once: --years or --months");
  if (term && decreasing) {
    return refused("a term (--years, --months) is for fixed payments, not with --decreasing");
  }
  if (term && values[Payment]) return refused("give --payment or the term (--years, --months), not both");
  // Visits the balance, rate, payment, start month and start year, and names the first that is
  // missing. The payment is needed only for a fixed loan without a term: "--balance 845 --rate
  // .2184" stops at k = 2 and reports --payment with its alternatives, before it comes to --start.
  for (std::size_t k = 0; k <= StartYear; ++k) {
    const bool needed = k != Payment || (!decreasing && !term);
    if (needed && !values[k]) {
      return refused("option " + std::string(FigureOptions[k].name) + " is missing" +
                     (k == Payment ? " (or give the term, --years or --months, or --decreasing)" : ""));
    }
  }
  // Text is the default format, so --cents without any --format is refused here too.
  if (command.cents && (command.format == ScheduleCommand::Format::Text ||
                        command.format == ScheduleCommand::Format::Summary)) {
    return refused("option --cents is for --format csv or json");
  }

  // From here on the balance, rate, start month and start year are known to be there, so they are
  // dereferenced without a test; the payment and the term still need one.
  LoanFigures& figures = command.figures;
  TypedFigures typed;
  figures.payment_mode = decreasing ? Decreasing : Fixed;
  figures.balance = *values[Balance]->value;
  typed.balance = values[Balance]->decimal;
  figures.annual_rate = *values[Rate]->value;
  typed.annual_rate = values[Rate]->decimal;
  // Can be set together with --decreasing, where it is the first payment. Without it the figure
  // stays unset, for the term or the default first payment to supply.
  if (values[Payment]) {
    figures.monthly_payment = values[Payment]->value;
    typed.monthly_payment = values[Payment]->decimal;
  }
  // Kept in months whichever way it was given: --years 30 becomes 360. At most one of these two
  // lines acts, as giving both was refused above.
  if (values[Years]) figures.term_months = static_cast<int>(*values[Years]->value) * 12;
  if (values[Months]) figures.term_months = static_cast<int>(*values[Months]->value);
  figures.start_month = *values[StartMonth]->value;
  figures.start_year = static_cast<Integer>(*values[StartYear]->value);

  // Needs the start month and year, so it must come after the two assignments above.
  const TableMonth first = first_month(figures);
  // Gives the refusal's text when the answer names a month before the first payment, and nothing
  // when the month is in order or was left out.
  const auto before_start = [&](const ExtraAnswer& answer, std::string_view name) -> std::optional<std::string> {
    if (!answer.month) return std::nullopt;
    const std::string problem = month_before_first_payment(*answer.month, first);
    if (problem.empty()) return std::nullopt;
    return "option " + std::string(name) + ": " + problem;
  };
  if (extra) {
    if (auto problem = before_start(*extra, ExtraOption)) return refused(*problem);
    figures.extras.monthly = *extra->amount;
    // Without a month of its own the extra starts with the first payment: --start 3 --year 2026
    // --extra 100 pays it from March 2026.
    figures.extras.monthly_from = extra->month.value_or(first);
    typed.monthly_extra = extra->decimal;
  }
  // The two lists grow in step, so that entry n of typed.lumps is the decimal of entry n of
  // extras.lumps. Lumps keep the order of the command line, and two for the same month stay two
  // entries.
  for (const ExtraAnswer& lump : lumps) {
    if (auto problem = before_start(lump, LumpOption)) return refused(*problem);
    figures.extras.lumps.push_back({*lump.amount, *lump.month});
    typed.lumps.push_back(lump.decimal);
  }
  figures.typed = std::move(typed);
  return command;
}

std::string schedule_usage_lines(std::string_view program) {
  const std::string name(program);
  // Puts a continuation line under the first option: 7 spaces before the name and 10 characters
  // for " schedule " after it make 17, so a name of 8 letters gives an indent of 25.
  const std::string indent(name.size() + 17, ' ');
  std::string text;
  text += "       " + name + " schedule --balance AMOUNT --rate FRACTION --payment AMOUNT\n";
  text += indent + "--start MONTH --year YEAR [OPTIONS]\n";
  text += "       " + name + " schedule --balance AMOUNT --rate FRACTION --years N|--months N\n";
  text += indent + "--start MONTH --year YEAR [OPTIONS]\n";
  text += "       " + name + " schedule --decreasing --balance AMOUNT --rate FRACTION\n";
  text += indent + "[--payment AMOUNT] --start MONTH --year YEAR [OPTIONS]\n";
  return text;
}

std::string schedule_usage_text(std::string_view program) {
  const std::string name(program);
  // "Usage: " is 7 characters long and takes the place of the 7 spaces cut from the first usage
  // line, so the lines below it stay aligned.
  std::string text = "Usage: " + schedule_usage_lines(program).substr(7);
  text += "\n";
  text += "Writes the whole amortization table of one loan to standard output, month by\n";
  text += "month, as the loan program shows it on the screen, after its summary and a\n";
  text += "chart of the balance.\n";
  text += "\n";
  text += "  --balance AMOUNT   the total balance, without a dollar sign (845, 1250.50)\n";
  text += "  --rate FRACTION    the yearly interest rate as a fraction: 16.5% is .165\n";
  text += "  --payment AMOUNT   the monthly payment; with --decreasing, the first payment\n";
  text += "                     (without it, 2.083% of the balance cut to whole cents)\n";
  text += "  --years N          instead of --payment, the term: 1 to 50 years; the\n";
  text += "  --months N         payment is the smallest whole cent that pays the loan\n";
  text += "                     off within it (1 to 600 months), as the table shows\n";
  text += "  --start MONTH      the month of the first payment, 1 to 12\n";
  text += "  --year YEAR        the year of the first payment, 1900 to 2099\n";
  text += "  --decreasing       payments that fall with the balance (credit cards,\n";
  text += "                     revolving accounts) instead of fixed payments;\n";
  text += "                     --falling is another name for it\n";
  text += "  --extra AMOUNT[@MONTH/YEAR]\n";
  text += "                     an extra payment every month from MONTH/YEAR (3/2027),\n";
  text += "                     by default from the first; the summary shows the saving\n";
  text += "  --lump AMOUNT@MONTH/YEAR\n";
  text += "                     a one-off extra payment in that month; may be repeated\n";
  text += "  --format FORMAT    text (the default): the summary, the chart and the lines\n";
  text += "                     of the screen table; summary: the summary alone;\n";
  // The columns are written out again here, so a change to CsvHeader has to be repeated in this
  // text.
  text += "                     csv: a header line, then one line a month with\n";
  text += "                     number,date,month,year,balance,payment,interest,\n";
  text += "                     principal,new_balance,total_interest; json: the\n";
  text += "                     summary and the months as one JSON object\n";
  text += "  --cents            with csv or json: a lender's schedule in exact cents\n";
  text += "\n";
  text += "The table holds every figure in single precision, as the program always has,\n";
  text += "and rounds it to the cent only when it shows it; so in its CSV a row's\n";
  text += "balance less its principal can differ by a cent from its new balance, and the\n";
  text += "principals need not add up to the loan. With --cents each month's interest is\n";
  text += "rounded to the cent and the last payment takes what is left, so every row and\n";
  text += "every sum adds up exactly; its figures can differ from the table's by cents.\n";
  text += "\n";
  text += "Amounts are above 0 and at most 9999999.99. An option may be given once\n";
  text += "(--lump as often as needed). A loan that 50 years do not pay off ends with the\n";
  text += "last December and a line that says so. A fixed payment that does not cover\n";
  text += "the first month's interest is warned of on standard error first.\n";
  text += "\n";
  text += "Exit status: 0 with the table written (also one that 50 years do not pay\n";
  text += "off), 1 when standard output cannot be written or a figure grows too large\n";
  text += "for the program's arithmetic (\"Overflow\"), 2 for a wrong command line;\n";
  text += "128 and the signal's number when a signal ends it (130 for Ctrl+C).\n";
  return text;
}

namespace {

// The line after a lender's schedule that did not pay off: fifty years
// ran out, or the balance grew past the largest the schedule holds.
std::string cents_end_line(const CentsSchedule& cents) {
  // An empty line leaves the caller's note empty, which means there is nothing to report.
  if (cents.paid_off) return {};
  // Asked first because both endings leave paid_off false, and the general line would wrongly
  // blame the fifty years.
  if (cents.balance_too_large) return "The balance grows past " + cents_text(LargestCentsBalance) + ": the schedule stops here.";
  return not_paid_off_line();
}

}  // namespace

// Does not look at the action, so it is to be called only for Run, when the figures have been
// filled in. It writes nothing itself.
ScheduleOutput schedule_output(const ScheduleCommand& command) {
  const LoanFigures& figures = command.figures;
  ScheduleOutput output;
  if (command.cents && command.format == ScheduleCommand::Format::Csv) {
    // The lender's schedule alone: the table's arithmetic takes no part
    // but in the warning (a term's payment always covers the interest).
    if (!figures.term_months) {
      if (const auto warning = payment_warning(scenario_of(figures))) output.warning = *warning;
    }
    const CentsSchedule cents = cents_schedule(figures);
    output.standard_output = schedule_csv(cents);
    output.note = cents_end_line(cents);
    return output;
  }
  const LoanScenario loan = scenario_of(figures);
  if (const auto warning = payment_warning(loan)) output.warning = *warning;

  // The text and the summary stand for the table that the loan program's
  // screen and print-out show, in its wide columns, where a balance that
  // grows too large stops it; CSV and JSON keep every month of fifty years.
  const bool as_shown = command.format == ScheduleCommand::Format::Text ||
                        command.format == ScheduleCommand::Format::Summary;
  const LoanSchedules schedules =
      as_shown ? loan_schedules(loan, figures.extras, WideTableLayout) : loan_schedules(loan, figures.extras);
  const PlainTable& shown = schedules.shown();
  // Plain CSV carries no summary, so it leaves before one is worked out.
  if (command.format == ScheduleCommand::Format::Csv) {
    output.standard_output = schedule_csv(shown);
    if (!shown.paid_off) output.note = not_paid_off_line();
    return output;
  }

  // The other formats start from the summary.
  const LoanSummary summary = loan_summary(loan, figures.extras, schedules);
  // Ends every line, the last one too, with a line feed; a single '\n' added between two calls
  // therefore makes a blank line.
  const auto add_lines = [&](const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      output.standard_output += line;
      output.standard_output += '\n';
    }
  };
  // Every case returns, so the return after the switch is reached only with a value outside the
  // enum.
  switch (command.format) {
    case ScheduleCommand::Format::Csv:  // written above
      return output;
    case ScheduleCommand::Format::Json:
      // Two schedules meet here: the summary comes from the table in single precision and the rows
      // from the one in cents, so their figures can differ by cents. The note follows the rows,
      // since they are what the reader gets.
      if (command.cents) {
        const CentsSchedule cents = cents_schedule(figures);
        output.standard_output = schedule_json(summary, cents);
        output.note = cents_end_line(cents);
      } else {
        output.standard_output = schedule_json(summary, shown);
        if (!shown.paid_off) output.note = not_paid_off_line();
      }
      return output;
    // The note stays empty for this format and for the text, as both go to a reader and not into a
    // table for another program.
    case ScheduleCommand::Format::Summary:
      add_lines(summary_lines(summary));
      return output;
    case ScheduleCommand::Format::Text:
      add_lines(summary_lines(summary));
      output.standard_output += '\n';
      add_lines(ascii_chart_lines(balance_chart(schedules)));
      output.standard_output += '\n';
      add_lines(schedule_lines(shown));
      return output;
  }
  return output;
}

}  // namespace kvdemo
