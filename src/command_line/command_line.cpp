/*
 * Turns the arguments after the program's name into one CommandLine, and builds the help, version
 * and refusal texts. parse_command_line walks the arguments once from left to right: split_option
 * parts each option at its "=", option_value fetches a value from the same or the next argument,
 * and the first problem ends the walk with a refused result. The action is settled by action_asked
 * after the last argument, so a fault anywhere outweighs --help. Nothing here prints or exits; the
 * texts are returned to the caller.
 */
#include "command_line/command_line.hpp"

#include <algorithm>
#include <utility>

#include "screens/title_screen.hpp"

namespace kvdemo {

namespace {

constexpr std::string_view SettingsOption = "--settings";
constexpr std::string_view PrinterOption = "--printer";

// Starts from a fresh CommandLine, so a settings file, printer or colours read before the fault
// are not passed on.
CommandLine refused(std::string problem) {
  CommandLine command_line;
  command_line.action = CommandLine::Action::Refuse;
  command_line.problem = std::move(problem);
  return command_line;
}

}  // namespace

CommandAction action_asked(bool help, bool version) {
  if (help) return CommandAction::ShowHelp;
  if (version) return CommandAction::ShowVersion;
  return CommandAction::Run;
}

OptionArgument split_option(std::string_view argument) {
  // Only the first "=" parts the text: "--settings=a=b" gives the name "--settings" and the value
  // "a=b", while "--printer=" gives a value that is attached but empty.
  const auto equals = argument.find('=');
  if (equals == std::string_view::npos) return {argument, std::nullopt};
  return {argument.substr(0, equals), argument.substr(equals + 1)};
}

std::optional<std::string_view> option_value(const OptionArgument& option,
                                             std::span<const std::string_view> arguments, std::size_t& at) {
  if (option.attached) return option.attached->empty() ? std::nullopt : option.attached;
  // The bounds test must come first, as the other two read arguments[at + 1]. A single "-" is let
  // through, so "--printer -x" takes "-x" as its value.
  if (at + 1 >= arguments.size() || arguments[at + 1].empty() || arguments[at + 1].starts_with("--")) {
    return std::nullopt;
  }
  return arguments[++at];
}

std::string given_twice(std::string_view name) { return "option " + std::string(name) + " is given twice"; }

std::string quoted(std::string_view text) {
  std::string result(1, '\'');
  result += text;
  result += '\'';
  return result;
}

CommandLine parse_command_line(std::span<const std::string_view> arguments) {
  CommandLine result;
  bool help = false;
  bool version = false;
  bool options_ended = false;
  std::vector<std::string_view> seen;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // After "--" even an option is refused, since no plain arguments are taken. A lone "-" counts
    // as plain too, while "-x" goes on and is refused as an unknown option.
    if (options_ended || !argument.starts_with("-") || argument == "-") {
      return refused("unexpected argument " + quoted(argument));
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    const OptionArgument option = split_option(argument);
    const std::string_view name = option.name;
    if (name == HelpOption || name == VersionOption || name == SettingsOption || name == PrinterOption) {
      // Compared by name without the value, so "--printer=a --printer b" is refused too.
      if (std::find(seen.begin(), seen.end(), name) != seen.end()) return refused(given_twice(name));
      seen.push_back(name);
    }

    if (name == HelpOption || name == VersionOption) {
      if (option.attached) return refused("option " + std::string(name) + " takes no value");
      (name == HelpOption ? help : version) = true;
      continue;
    }
    if (name != SettingsOption && name != PrinterOption && name != ColoursOption) {
      return refused("unknown option " + quoted(name));
    }

    // May move i on to the value: with "--printer" at 0 and "lp1" at 1, i becomes 1 and the loop's
    // increment goes on to 2, so "lp1" is not read as an argument of its own.
    const std::optional<std::string_view> value = option_value(option, arguments, i);
    if (!value) {
      return refused("option " + std::string(name) + " needs a value (" +
                     (name == SettingsOption ? "FILE" : name == PrinterOption ? "DEST" : std::string(ColourChoiceNames)) + ")");
    }
    if (name == ColoursOption) {
      result.colours = parse_colour_choice(*value);
      if (!result.colours) {
        return refused("option --colours takes " + std::string(ColourChoiceNames) + ", not " + quoted(*value));
      }
      continue;
    }
    (name == SettingsOption ? result.settings_file : result.printer) = std::string(*value);
  }
  result.action = action_asked(help, version);
  return result;
}

CommandLine parse_command_line(int argc, const char* const* argv) {
  std::vector<std::string_view> arguments;
  // Starts at 1 to pass over the program's name. The views point into argv; what the result keeps
  // of them is copied into strings.
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return parse_command_line(arguments);
}

std::string usage_text(const ProgramIdentity& program) {
  const std::string name(program.name);
  std::string text;
  text += "Usage: " + name + " [--settings FILE] [--printer DEST] [--colours WHICH]\n";
  text += "       " + name + " --help | --version\n";
  text += program.commands;
  text += "\n";
  text += std::string(program.summary) + "\n";
  text += "\n";
  text += "Options:\n";
  text += "  --settings FILE  read the colour settings from FILE alone, instead of the\n";
  text += "                   first CLRVALUE found in the current directory, the user's\n";
  text += "                   configuration folder or the installed data folder\n";
  text += "  --printer DEST   print on DEST: a print queue's name, or a device or a file\n";
  text += "                   (a path with a /, such as ./form.txt, made if missing);\n";
  text += "                   without it, " + std::string(program.default_printer) + "\n";
  text += "  --colours WHICH  draw in these colours: " + std::string(ColourChoiceNames) + "\n";
  text += "                   (as KVDEMO_COLOURS; auto, the default, asks the terminal)\n";
  text += "  --help           show this help and exit\n";
  text += "  --version        show the version and exit\n";
  text += "\n";
  text += "Exit status: 0 at the end, 1 after an error report, 2 for a wrong command\n";
  text += "line or a terminal that cannot be used. See " + name + "(1).\n";
  return text;
}

std::string version_text(const ProgramIdentity& program) {
  std::string text = std::string(program.name) + " " + std::string(program.version);
  if (!program.product.empty()) {
    text += " (" + std::string(program.product) + " version " + std::string(ProductVersionNumber) + ")";
  }
  return text + "\n";
}

std::string refusal_line(const ProgramIdentity& program, const CommandLine& command_line) {
  const std::string name(program.name);
  // Carries no line feed at its end, unlike usage_text and version_text.
  return name + ": " + command_line.problem + "; try '" + name + " --help'";
}

}  // namespace kvdemo
