// The command line: the options, what is refused and the texts.

#include "command_line/command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace kvdemo {
namespace {

using Action = CommandLine::Action;

// Lets a case be written as a braced list, without the program's name in front. The views point at
// string literals, so they stay valid for as long as a test needs them.
CommandLine parse(std::vector<std::string_view> arguments) { return parse_command_line(arguments); }

// The expected texts below repeat these strings: refusals begin with the name, the version text
// joins name and version, and the last string must follow "without it, " in the usage.
const ProgramIdentity Program{"kvdemo", "1.0.0", "A demonstration.", "the print spooler's default destination"};

// An option that was not given stays nullopt, which a caller can tell apart from a given value.
TEST(CommandLine, NoArgumentsRunsTheProgramAsItIs) {
  const CommandLine c = parse({});
  EXPECT_EQ(c.action, Action::Run);
  EXPECT_EQ(c.settings_file, std::nullopt);
  EXPECT_EQ(c.printer, std::nullopt);
}

// A value may be the next argument or be attached with "=", and one command line may mix the two.
// Only the first "=" splits, so "--settings=a=b" gives "a=b". A lone "--" is accepted and sets
// nothing.
TEST(CommandLine, OptionsWithValues) {
  const struct {
    std::vector<std::string_view> arguments;
    std::optional<std::string> settings;
    std::optional<std::string> printer;
  } cases[] = {
      {{"--settings", "/usr/share/kvdemo/CLRVALUE"}, "/usr/share/kvdemo/CLRVALUE", std::nullopt},
      {{"--settings=colours"}, "colours", std::nullopt},
      {{"--printer", "office"}, std::nullopt, "office"},
      {{"--printer=./form.txt", "--settings", "x"}, "x", "./form.txt"},
      {{"--settings", "-"}, "-", std::nullopt},                   // one dash is a name like any other
      {{"--settings=a=b"}, "a=b", std::nullopt},
      // Attached with "=", a value that starts with "--" is the value.
      {{"--settings=--odd"}, "--odd", std::nullopt},
      {{"--printer=--odd", "--settings=--"}, "--", "--odd"},
      {{"--", }, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    // The check for an empty list must come first, because arguments[0] on an empty vector is
    // undefined.
    SCOPED_TRACE(c.arguments.empty() ? "" : std::string(c.arguments[0]));
    const CommandLine parsed = parse(c.arguments);
    EXPECT_EQ(parsed.action, Action::Run) << parsed.problem;
    EXPECT_EQ(parsed.settings_file, c.settings);
    EXPECT_EQ(parsed.printer, c.printer);
  }
}

// Unlike --settings and --printer, --colours may be repeated, and the last one counts:
// "--colours=16" followed by "--colours=pc" gives Pc.
TEST(CommandLine, ColoursByName) {
  const struct {
    std::vector<std::string_view> arguments;
    ColourChoice choice;
  } cases[] = {
      {{"--colours", "auto"}, ColourChoice::Auto},       {{"--colours=pc"}, ColourChoice::Pc},
      {{"--colours", "truecolor"}, ColourChoice::TrueColour}, {{"--colours=256"}, ColourChoice::Cube256},
      {{"--colours", "16"}, ColourChoice::Ansi16},        {{"--colours=16", "--colours=pc"}, ColourChoice::Pc},
  };
  for (const auto& c : cases) {
    const CommandLine parsed = parse(c.arguments);
    EXPECT_EQ(parsed.action, Action::Run) << parsed.problem;
    EXPECT_EQ(parsed.colours, c.choice) << c.arguments.back();
  }
  // Not given is nullopt, a different result from an explicit "auto".
  EXPECT_EQ(parse({}).colours, std::nullopt);
}

// --help wins over --version even when it comes second, and --version still replaces Run when a
// valid option stands before it.
TEST(CommandLine, HelpAndVersion) {
  EXPECT_EQ(parse({"--help"}).action, Action::ShowHelp);
  EXPECT_EQ(parse({"--version"}).action, Action::ShowVersion);
  EXPECT_EQ(parse({"--version", "--help"}).action, Action::ShowHelp);
  EXPECT_EQ(parse({"--settings", "x", "--version"}).action, Action::ShowVersion);
}

// Pins both the decision and its wording. The value of an unknown option is left out of the text:
// "--bogus=1" is named '--bogus'. A separate value may not start with "--", so "--settings
// --printer x" lacks its FILE, though the attached form would take it. After "--", even "--help"
// is a plain argument.
TEST(CommandLine, WhatIsRefusedAndHowItIsNamed) {
  const struct {
    std::vector<std::string_view> arguments;
    const char* line;
  } cases[] = {
      {{"--bogus"}, "kvdemo: unknown option '--bogus'; try 'kvdemo --help'"},
      {{"-h"}, "kvdemo: unknown option '-h'; try 'kvdemo --help'"},
      {{"--bogus=1"}, "kvdemo: unknown option '--bogus'; try 'kvdemo --help'"},
      {{"--settings"}, "kvdemo: option --settings needs a value (FILE); try 'kvdemo --help'"},
      {{"--printer"}, "kvdemo: option --printer needs a value (DEST); try 'kvdemo --help'"},
      {{"--printer="}, "kvdemo: option --printer needs a value (DEST); try 'kvdemo --help'"},
      {{"--settings", "--printer", "x"}, "kvdemo: option --settings needs a value (FILE); try 'kvdemo --help'"},
      {{"--help=yes"}, "kvdemo: option --help takes no value; try 'kvdemo --help'"},
      // An option stands once: a second would silently take its place.
      {{"--printer", "a", "--printer", "b"}, "kvdemo: option --printer is given twice; try 'kvdemo --help'"},
      {{"--settings=a", "--settings", "a"}, "kvdemo: option --settings is given twice; try 'kvdemo --help'"},
      {{"--help", "--help"}, "kvdemo: option --help is given twice; try 'kvdemo --help'"},
      {{"CLRVALUE"}, "kvdemo: unexpected argument 'CLRVALUE'; try 'kvdemo --help'"},
      {{"--", "--help"}, "kvdemo: unexpected argument '--help'; try 'kvdemo --help'"},
      // A wrong argument is refused even beside --help.
      {{"--help", "--bogus"}, "kvdemo: unknown option '--bogus'; try 'kvdemo --help'"},
      {{"--colours"}, "kvdemo: option --colours needs a value (auto|pc|truecolor|256|16); try 'kvdemo --help'"},
      {{"--colours=24bit"},
       "kvdemo: option --colours takes auto|pc|truecolor|256|16, not '24bit'; try 'kvdemo --help'"},
  };
  for (const auto& c : cases) {
    const CommandLine parsed = parse(c.arguments);
    EXPECT_EQ(parsed.action, Action::Refuse) << c.line;
    // The whole line is compared, so the prefix, the quotes and the closing hint all count.
    EXPECT_EQ(refusal_line(Program, parsed), c.line);
  }
}

TEST(CommandLine, ArgcAndArgvSkipTheProgramsName) {
  // The count passed is 3, so the closing nullptr is not read as an argument. Were argv[0] not
  // skipped, "kvdemo" would be refused as an unexpected argument.
  const char* argv[] = {"kvdemo", "--printer", "office", nullptr};
  const CommandLine c = parse_command_line(3, argv);
  EXPECT_EQ(c.action, Action::Run);
  EXPECT_EQ(c.printer, "office");
}

TEST(CommandLine, UsageNamesEveryOptionAndTheDefaultPrinter) {
  const std::string usage = usage_text(Program);
  EXPECT_TRUE(usage.starts_with("Usage: kvdemo [--settings FILE] [--printer DEST] [--colours WHICH]\n")) << usage;
  // Only these pieces are fixed; the wording around them may change without breaking the test.
  for (const char* text : {"--settings FILE", "--printer DEST", "--colours WHICH", "auto|pc|truecolor|256|16",
                           "KVDEMO_COLOURS", "--help", "--version", "CLRVALUE",
                           "without it, the print spooler's default destination", "kvdemo(1)", "A demonstration."}) {
    EXPECT_NE(usage.find(text), std::string::npos) << text;
  }
  // Measures each line without its newline, so exactly 80 characters still pass. The walk relies
  // on the text ending in a newline, since each step looks for the next one from start.
  for (std::size_t start = 0, end; start < usage.size(); start = end + 1) {
    end = usage.find('\n', start);
    EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
  }
  EXPECT_EQ(version_text(Program), "kvdemo 1.0.0\n");
}

}  // namespace
}  // namespace kvdemo
