#include "program/fatal_error.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "program/program.hpp"
#include "fake_console.hpp"
#include "sample_settings.hpp"
#include "system_fixtures.hpp"
#include "platform/device_printer_port.hpp"
#include "platform/posix_file_system.hpp"
#include "platform/presenter.hpp"
#include "platform/signal_channel.hpp"
#include "whole_run_keys.hpp"

namespace kvdemo {
namespace {

using testing::TestConsole;

RunTimeError error_raised_here(int number) {
  try {
    raise_run_time_error(number);
  } catch (const RunTimeError& error) {
    return error;
  }
  throw std::logic_error("unreachable");
}

TEST(FatalError, ReportLineHasTheFixedForm) {
  const std::string line = fatal_error_report(error_raised_here(FileNotFound));
  EXPECT_TRUE(std::regex_match(line, std::regex("File not found in module KVDEMO   at address [0-9A-F]{4}:[0-9A-F]{4}")))
      << line;
}

// ---------------------------------------------------------------------------
// What the user sees for each kind of cause: the whole program, its settings
// file and its printer device real files in a scratch directory, stops with
// the report line of the cause's error and waits for a fresh key.
// ---------------------------------------------------------------------------

// The settings file and the printer device of a run, in a directory of its own.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = ::testing::TempDir() + "kvdemo-causes-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch directory");
    path_ = pattern;
  }
  ~ScratchDirectory() {
    for (int fd : descriptors) ::close(fd);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(*this / name, std::ios::binary) << bytes;
  }
  std::vector<int> descriptors;  // closed with the directory

 private:
  std::string path_;
};

// The real file system, names looked up in the scratch directory.
class ScratchFileSystem : public FileSystem {
 public:
  ScratchFileSystem(const ScratchDirectory& directory, SignalChannel& signals) : directory_(directory), files_(signals) {}
  std::unique_ptr<ByteSource> open_for_input(const std::string& name, SourceLocation where) override {
    return files_.open_for_input(directory_ / name, where);
  }
  std::unique_ptr<ByteSource> open_if_present(const std::string& name, SourceLocation where) override {
    return files_.open_if_present(directory_ / name, where);
  }

 private:
  const ScratchDirectory& directory_;
  PosixFileSystem files_;
};

const std::string GoodSettings = testing::SampleSettings;

struct Cause {
  const char* name;
  // Makes the cause happen: the settings file and the printer device "lp".
  void (*prepare)(ScratchDirectory& directory);
  const char* message;
  const char* needs = nullptr;  // a device the case needs, writable
  friend void PrintTo(const Cause& cause, std::ostream* out) { *out << cause.name; }
};

const Cause Causes[] = {
    {"NoSettingsFile", [](ScratchDirectory&) {}, "File not found"},
    {"SettingsFileIsADirectory",
     [](ScratchDirectory& d) { std::filesystem::create_directory(d / "CLRVALUE"); },
     "Path/File access error"},
    {"SettingsFileBehindAPlainFile",
     [](ScratchDirectory& d) {
       d.write("plain", "");
       std::filesystem::create_symlink("plain/CLRVALUE", d / "CLRVALUE");
     },
     "Path not found"},
    {"SettingsFileIsASocket",
     [](ScratchDirectory& d) {
       d.descriptors.push_back(testing::bound_socket(d / "CLRVALUE"));
       ASSERT_GE(d.descriptors.back(), 0);
     },
     "Disk not ready"},
    {"SettingsFileIsALinkToItself",
     [](ScratchDirectory& d) { std::filesystem::create_symlink(d / "CLRVALUE", d / "CLRVALUE"); },
     "Path/File access error"},
    {"SettingsFileTooShort",
     [](ScratchDirectory& d) { d.write("CLRVALUE", "7, 7, 7, 7, 7, 7, 15, 14, 15, 11, 0, 0, 0\r\n0, 0, 0, 1, 1, 4\r\n"); },
     "Input past end of file"},
    {"SettingTooLarge",
     [](ScratchDirectory& d) { d.write("CLRVALUE", "7, 7, 7, 7, 7, 7, 40000, 14, 15, 11, 0, 0, 0\r\n0, 0, 0, 1, 1, 4, 1, 0, 0, 0, 0\r\n"); },
     "Overflow"},
    {"ColourOutOfRange",
     [](ScratchDirectory& d) { d.write("CLRVALUE", "7, 7, 7, 7, 7, 7, 32, 14, 15, 11, 0, 0, 0\r\n0, 0, 0, 1, 1, 4, 1, 0, 0, 0, 0\r\n"); },
     "Illegal function call"},
    {"NoPrinterDevice",
     // A missing file would be made: the device is a link into a folder that is not there.
     [](ScratchDirectory& d) {
       d.write("CLRVALUE", GoodSettings);
       std::filesystem::create_symlink("no-such-folder/lp", d / "lp");
     },
     "Device unavailable"},
    {"PrinterDeviceIsASocket",
     [](ScratchDirectory& d) {
       d.write("CLRVALUE", GoodSettings);
       d.descriptors.push_back(testing::bound_socket(d / "lp"));
       ASSERT_GE(d.descriptors.back(), 0);
     },
     "Device unavailable"},
    {"PrinterDeviceIsADirectory",
     [](ScratchDirectory& d) {
       d.write("CLRVALUE", GoodSettings);
       std::filesystem::create_directory(d / "lp");
     },
     "Device I/O error"},
    {"PrinterThatTakesNothing",
     // A pipe whose reader never reads, already full: no byte goes through.
     [](ScratchDirectory& d) {
       d.write("CLRVALUE", GoodSettings);
       ASSERT_EQ(::mkfifo((d / "lp").c_str(), 0600), 0);
       const int reader = ::open((d / "lp").c_str(), O_RDONLY | O_NONBLOCK);
       const int writer = ::open((d / "lp").c_str(), O_WRONLY | O_NONBLOCK);
       d.descriptors.insert(d.descriptors.end(), {reader, writer});
       const std::string block(4096, 'x');
       while (::write(writer, block.data(), block.size()) > 0) {
       }
     },
     "Device timeout"},
    {"PrinterOutOfPaper",
     [](ScratchDirectory& d) {
       d.write("CLRVALUE", GoodSettings);
       std::filesystem::create_symlink("/dev/full", d / "lp");  // a device with no room
     },
     "Out of paper", "/dev/full"},
};

// What the program showed: its plain lines before the first clear (as a
// display shows them), or else the screen's rows without their trailing
// blanks, one a line.
std::string report_seen(const TextScreen& screen) {
  if (!screen.has_cleared()) {
    Presenter display(ColourMode::Ansi16, false);
    display.show(screen);
    return display.frame(Presenter::Clock::now());
  }
  std::string rows;
  for (int row = 1; row <= TextScreen::Rows; ++row) {
    std::string text = screen.row_text(row);
    text.erase(text.find_last_not_of(' ') + 1);
    rows += text + "\n";
  }
  return rows;
}

class FatalErrorReport : public ::testing::TestWithParam<Cause> {};

TEST_P(FatalErrorReport, EachCauseStopsTheProgramWithItsMessage) {
  const Cause& cause = GetParam();
  if (cause.needs != nullptr && ::access(cause.needs, W_OK) != 0) GTEST_SKIP() << "no " << cause.needs << " here";
  ScratchDirectory directory;
  cause.prepare(directory);
  if (::testing::Test::HasFatalFailure()) return;

  // Keys for a whole run that prints the form, then a fresh key for the report.
  testing::ScriptedKeyboard keys(testing::KeyPlan::program("Y").keys());
  keys.add_after_discard({"z"});
  SignalChannel signals;
  DevicePrinterPort printer(directory / "lp", signals, std::chrono::milliseconds(200));
  ScratchFileSystem files(directory, signals);
  Console console(keys, keys, printer, files);
  ProgramState state;
  run_program(console, state);

  // The report line, a blank line and the prompt: on the screen, or as plain
  // lines when the program stopped before the title screen cleared it.
  EXPECT_TRUE(std::regex_search(report_seen(console.screen),
                                std::regex(std::string(cause.message) +
                                           " in module KVDEMO   at address [0-9A-F]{4}:[0-9A-F]{4}\n\n"
                                           "Hit any key to return to system")))
      << cause.message << " not reported; the screen:\n"
      << report_seen(console.screen);
  EXPECT_EQ(keys.discards, 1) << "the report waits for a fresh key";
  EXPECT_EQ(keys.shots.back().key, "z");
}

INSTANTIATE_TEST_SUITE_P(Causes, FatalErrorReport, ::testing::ValuesIn(Causes),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(FatalError, DifferentPlacesGiveDifferentAddresses) {
  const RunTimeError a = error_raised_here(FileNotFound);
  const RunTimeError b(FileNotFound, SourceLocation::current());
  EXPECT_NE(a.address(), b.address());
}

TEST(FatalError, ReportGoesBelowTheCursorThenWaitsForAFreshKey) {
  TestConsole t({"a", "b"});
  t.keyboard.add_after_discard({"z"});
  TextScreen& screen = t.console.screen;
  screen.clear();  // every cell 7 on 0
  screen.set_colours(14, 4);
  screen.locate(6, 1);
  screen.write(std::string(40, ' '));  // the first half of row 6 in 14 on 4
  screen.set_colours(10, 1);
  screen.locate(5, 20);
  t.console.printer.print_line("x");
  fatal_error_stop(t.console, error_raised_here(IllegalFunctionCall));

  const TextScreen& s = t.console.screen;
  EXPECT_EQ(s.row_text(6).substr(0, 36), "Illegal function call in module KVDE");
  // No colours are set: the report takes the colours of the cells it lands on.
  EXPECT_EQ(s.cell(6, 1).attribute, make_attribute(14, 4));
  EXPECT_EQ(s.cell(6, 40).attribute, make_attribute(14, 4));
  EXPECT_EQ(s.cell(6, 41).attribute, make_attribute(7, 0));
  EXPECT_EQ(s.cell(8, 1).attribute, make_attribute(7, 0));
  EXPECT_EQ(s.foreground(), 10);
  EXPECT_EQ(s.background(), 1);
  EXPECT_EQ(s.row_text(7), std::string(80, ' '));
  EXPECT_EQ(s.row_text(8).substr(0, 31), "Hit any key to return to system");
  EXPECT_EQ(s.cursor_row(), 9);
  EXPECT_EQ(s.cursor_column(), 1);
  EXPECT_EQ(t.keyboard.discarded, 2u) << "keys typed ahead do not end the wait";
  ASSERT_EQ(t.keyboard.shots.size(), 1u);
  EXPECT_EQ(t.keyboard.shots[0].key, "z");
  EXPECT_EQ(t.printer_port.closes, 1);
}

TEST(FatalError, RedirectedOutputDoesNotWait) {
  testing::ScriptedKeyboard keys;
  testing::MemoryPrinterPort port;
  testing::MemoryFileSystem files;
  Console console(keys, keys, port, files, false);
  fatal_error_stop(console, error_raised_here(FileNotFound));
  EXPECT_TRUE(keys.shots.empty());
  EXPECT_EQ(keys.discards, 0);
}

TEST(FatalError, ReportAtTheBottomScrollsTheWholeScreen) {
  TestConsole t;
  t.keyboard.add_after_discard({"k"});
  TextScreen& screen = t.console.screen;
  screen.clear();
  screen.write("first row");
  screen.set_colours(12, 2);
  screen.locate(25, 1);
  screen.write(std::string(80, ' '));  // row 25 all in 12 on 2
  screen.set_colours(10, 1);
  screen.locate(24, 1);
  screen.write("last row");
  fatal_error_stop(t.console, error_raised_here(DeviceFault));

  // The line end on row 24 reaches row 25, and every line end on row 25
  // scrolls all 25 rows: three scrolls in all.
  const TextScreen& s = t.console.screen;
  EXPECT_EQ(s.row_text(21).substr(0, 9), "last row ");
  EXPECT_EQ(s.row_text(22).substr(0, 16), "Device fault in ");
  EXPECT_EQ(s.row_text(23), std::string(80, ' '));
  EXPECT_EQ(s.row_text(24).substr(0, 32), "Hit any key to return to system ");
  EXPECT_EQ(s.row_text(25), std::string(80, ' '));
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(s.row_text(row).find("first row"), std::string::npos) << row;
  // The report kept row 25's colours, and each new bottom row takes the
  // colours of the cell the cursor stood on.
  for (int row : {22, 23, 24, 25}) {
    EXPECT_EQ(s.cell(row, 1).attribute, make_attribute(12, 2)) << row;
    EXPECT_EQ(s.cell(row, 80).attribute, make_attribute(12, 2)) << row;
  }
  EXPECT_EQ(s.cell(21, 1).attribute, make_attribute(10, 1));
  EXPECT_EQ(s.cursor_row(), 25);
  EXPECT_EQ(s.cursor_column(), 1);
}

}  // namespace
}  // namespace kvdemo
