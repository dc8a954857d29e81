/*
 * Writes files of colour values into a scratch directory and reads them back through the POSIX
 * file system, checking the 24 integers, the error number or the cause line that comes out. Most
 * fixture tests call write_file and then read, which turns a thrown RunTimeError into a number
 * that can be compared. Two tests run the whole program on scripted keys instead, because the
 * report on the screen and the colour range errors arise outside the plain read. Tables of cases
 * share one console and one directory, so each case must replace or remove the file the previous
 * one left.
 */
#include "settings/colour_settings.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "console/numeric_input.hpp"
#include "errors/run_time_error.hpp"
#include "program/cause_line.hpp"
#include "program/program.hpp"
#include "fake_console.hpp"
#include "sample_settings.hpp"
#include "platform/configuration_places.hpp"
#include "platform/posix_file_system.hpp"
#include "system_fixtures.hpp"

namespace kvdemo {
namespace {

namespace fs = std::filesystem;
using Values = std::array<Integer, 24>;

// The example file's values (the sample's): white on blue bars, yellow
// middle bars, a white title on a red box, light cyan notice lines, light
// grey on black.
constexpr Values Example = testing::SampleSettingsValues;

// Each test runs in a fresh temporary directory, which becomes the current
// directory, so "CLRVALUE" is looked up there; the old one comes back after.
class ColourSettingsFile : public ::testing::Test {
 protected:
  // Binary mode keeps CR LF, a lone LF and Ctrl-Z exactly as the case spells them. An existing
  // file of that name is truncated, and the stream closes on return, so the bytes are on disk
  // before read opens the file.
  static void write_file(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary);
    out << bytes;
  }

  // Reads the settings through the real file system; the run-time error
  // number if the read fails.
  std::optional<int> read(ColourSettings& settings) {
    // Only RunTimeError becomes a result; an exception of another type escapes and fails the test.
    // An empty optional means the read succeeded, so a test for success must compare with nullopt,
    // not with 0.
    try {
      read_colour_settings(console, settings);
    } catch (const RunTimeError& error) {
      return error.number();
    }
    return std::nullopt;
  }

  // Declaration order matters from here on: members are built from top to bottom, files takes
  // signals, and console takes the keyboard, the port and the file system, so these must stand
  // above it.
  testing::ScriptedKeyboard keyboard;
  testing::MemoryPrinterPort printer_port;
  SignalChannel signals;
  PosixFileSystem files{signals};
  Console console{keyboard, keyboard, printer_port, files};
  testing::ScratchCurrentDirectory scratch_{"kvdemo-settings"};
  const fs::path& directory_ = scratch_.path();
};

// Counts this process's open descriptors from Linux's /proc. Listing the directory opens a
// descriptor of its own, which is counted as well, so the number means something only when
// compared with another call's.
int open_descriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

// The tests' sample is the one the repository ships and installs.
TEST(SampleSettings, AreTheRepositorysOwnFile) {
  // The macro must expand to a string literal, as it is joined to the relative path at compile
  // time. Binary mode makes the comparison cover the line ends too.
  std::ifstream in(KVDEMO_TEST_SUPPORT_DIR "/../../CLRVALUE", std::ios::binary);
  ASSERT_TRUE(in) << "no CLRVALUE at the top of the repository";
  // istreambuf_iterator takes the raw characters; istream_iterator would skip the blanks and line
  // ends that are part of the comparison.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), testing::SampleSettings);
}

TEST_F(ColourSettingsFile, FilesThatReadAsTheExample) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"two lines, CR LF", testing::SampleSettings},
      {"two lines, LF", "7, 7, 7, 7, 7, 7, 15, 14, 15, 11, 0, 0, 0\n0, 0, 0, 1, 1, 4, 1, 0, 0, 0, 0\n"},
      {"two lines, no final line end", "7, 7, 7, 7, 7, 7, 15, 14, 15, 11, 0, 0, 0\r\n0, 0, 0, 1, 1, 4, 1, 0, 0, 0, 0"},
      {"all 24 on one line", "7,7,7,7,7,7,15,14,15,11,0,0,0,0,0,0,1,1,4,1,0,0,0,0\r\n"},
      {"one per line, CR LF",
       "7\r\n7\r\n7\r\n7\r\n7\r\n7\r\n15\r\n14\r\n15\r\n11\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n4\r\n1\r\n"
       "0\r\n0\r\n0\r\n0\r\n"},
      {"one per line, LF", "7\n7\n7\n7\n7\n7\n15\n14\n15\n11\n0\n0\n0\n0\n0\n0\n1\n1\n4\n1\n0\n0\n0\n0\n"},
      {"blanks only", "  7 7 7 7 7 7 15 14 15 11 0 0 0   0 0 0 1 1 4 1 0 0 0 0  "},
      {"25 values", "7,7,7,7,7,7,15,14,15,11,0,0,0,0,0,0,1,1,4,1,0,0,0,0,99\r\n"},
      {"text after Ctrl-Z past the 24th value", "7,7,7,7,7,7,15,14,15,11,0,0,0,0,0,0,1,1,4,1,0,0,0,0\x1a garbage"},
      {"fractions and other forms", "7,7,7,7,7,7.4,14.6,13.5,&HF,&O13,0,0,-0.4\n0,0,0,0.51,1E0,4.49,&H1,0,0,0,0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_file("CLRVALUE", c.bytes);
    // Fresh settings for each case, so values left by an earlier success cannot make a failed read
    // look right.
    ColourSettings settings;
    EXPECT_EQ(read(settings), std::nullopt);
    EXPECT_EQ(settings.values, Example);
  }
}

// A missing value counts as 0 and pushes the rest along. With a comma after the 13th value, the
// 14th is the empty one before the line end, the first 1 moves from position 17 to 18, and the
// file's last 0 is left unread. &HFFFF is taken as a 16-bit pattern and gives -1. Numbers such as
// 999 pass here because reading checks the 16-bit range, not the colour range.
TEST_F(ColourSettingsFile, ValuesThatReadDifferently) {
  const struct {
    const char* name;
    std::string bytes;
    Values expected;
  } cases[] = {
      {"a comma at the end of line 1 shifts the rest by one",
       "7, 7, 7, 7, 7, 7, 15, 14, 15, 11, 0, 0, 0,\r\n0, 0, 0, 1, 1, 4, 1, 0, 0, 0, 0\r\n",
       {7, 7, 7, 7, 7, 7, 15, 14, 15, 11, 0, 0, 0, 0, 0, 0, 0, 1, 1, 4, 1, 0, 0, 0}},
      {"the same with LF line ends", "7, 7, 7, 7, 7, 7, 15, 14, 15, 11, 0, 0, 0,\n0, 0, 0, 1, 1, 4, 1, 0, 0, 0, 0\n",
       {7, 7, 7, 7, 7, 7, 15, 14, 15, 11, 0, 0, 0, 0, 0, 0, 0, 1, 1, 4, 1, 0, 0, 0}},
      {"an empty line inserts a 0", "1 2 3 4 5 6 7 8 9 10 11 12\n\n13 14 15 16 17 18 19 20 21 22 23 24\n",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}},
      {"a value written as letters reads as 0", "7,7,7,7,7,7,white,14,15,11,0,0,0,0,0,0,blue,1,4,1,0,0,0,0",
       {7, 7, 7, 7, 7, 7, 0, 14, 15, 11, 0, 0, 0, 0, 0, 0, 0, 1, 4, 1, 0, 0, 0, 0}},
      {"ignored positions hold any 16-bit values",
       "-32768,7,32767,-1,999,&HFFFF,15,14,15,11,500,0,-500\n1,2,3,1,1,4,1,-32768,32767,0,0\n",
       {-32768, 7, 32767, -1, 999, -1, 15, 14, 15, 11, 500, 0, -500, 1, 2, 3, 1, 1, 4, 1, -32768, 32767, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_file("CLRVALUE", c.bytes);
    ColourSettings settings;
    EXPECT_EQ(read(settings), std::nullopt);
    EXPECT_EQ(settings.values, c.expected);
  }
}

// Too few values and too large a value are different errors. A Ctrl-Z before the 24th value ends
// the data even though more bytes follow: 13 values on the first line and 4 on the second leave
// 17. The overflow check covers positions whose colour is ignored too, so 32768 as the first value
// fails, one above the largest 16-bit integer.
TEST_F(ColourSettingsFile, FilesThatStopTheProgram) {
  const struct {
    const char* name;
    // In a case's text, the character after \x1a must not be a hexadecimal digit, since the
    // compiler would take it into the escape; the cases here and above follow it with a comma or a
    // blank.
    std::string bytes;
    int error;
  } cases[] = {
      {"23 values", "7,7,7,7,7,7,15,14,15,11,0,0,0\r\n0,0,0,1,1,4,1,0,0,0\r\n", InputPastEndOfFile},
      {"fewer than 13 values", "7,7,7\r\n", InputPastEndOfFile},
      {"an empty file", "", InputPastEndOfFile},
      {"Ctrl-Z in the middle", "7,7,7,7,7,7,15,14,15,11,0,0,0\r\n0,0,0,1\x1a,1,4,1,0,0,0,0\r\n", InputPastEndOfFile},
      {"a value that overflows", "7,7,7,7,7,7,15,14,15,11,0,0,0\r\n0,0,0,1,1,4,1,0,40000,0,0\r\n", OverflowError},
      {"an ignored value that overflows", "32768,7,7,7,7,7,15,14,15,11,0,0,0\r\n0,0,0,1,1,4,1,0,0,0,0\r\n",
       OverflowError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_file("CLRVALUE", c.bytes);
    ColourSettings settings;
    EXPECT_EQ(read(settings), c.error);
  }
}

// One settings object goes through three failed opens, so the last check also shows that a failed
// open leaves the values at their initial zeros.
TEST_F(ColourSettingsFile, OpenFailures) {
  ColourSettings settings;
  EXPECT_EQ(read(settings), FileNotFound);

  // Exactly the upper-case name, with no extension.
  write_file("clrvalue", "7,7,7,7,7,7,15,14,15,11,0,0,0,0,0,0,1,1,4,1,0,0,0,0");
  write_file("CLRVALUE.TXT", "7,7,7,7,7,7,15,14,15,11,0,0,0,0,0,0,1,1,4,1,0,0,0,0");
  // Both decoys hold 24 good values, so a lookup that ignored case or added an extension would
  // succeed here instead of failing.
  EXPECT_EQ(read(settings), FileNotFound);

  // A directory of the right name is found but cannot be read as a file, which is a different
  // error from a missing one.
  fs::create_directory("CLRVALUE");
  EXPECT_EQ(read(settings), PathFileAccessError);
  fs::remove("CLRVALUE");
  EXPECT_EQ(settings.values, Values{});
}

TEST_F(ColourSettingsFile, ANamedPipeWithoutAWriterEndsAtOnce) {
  // A plain blocking open of a pipe for reading waits until a writer appears, which would hang
  // this test. The pipe has to read as an empty file instead.
  ASSERT_EQ(::mkfifo("CLRVALUE", 0600), 0);
  ColourSettings settings;
  EXPECT_EQ(read(settings), InputPastEndOfFile);
}

TEST_F(ColourSettingsFile, ReadsALongFileInBlocks) {
  // 24 values spread over a file of some megabytes of blanks and line ends.
  std::string bytes;
  // Makes about 2.4 million bytes: 24 values, each followed by 100,000 blanks and a line end. The
  // blanks before a line end belong to the value ahead of them; if they counted as an empty value,
  // zeros would appear between the numbers.
  for (int value = 1; value <= 24; ++value) {
    bytes += std::to_string(value);
    bytes += std::string(100'000, ' ');
    bytes += "\n";
  }
  write_file("CLRVALUE", bytes);
  ColourSettings settings;
  EXPECT_EQ(read(settings), std::nullopt);
  EXPECT_EQ(settings.values,
            (Values{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}));
}

TEST_F(ColourSettingsFile, ClosesTheFileAndDrawsNothing) {
  // Taken before the first read, so that a descriptor leaked by either the good read or the failed
  // one below shows as a higher count.
  const int before = open_descriptors();
  write_file("CLRVALUE", testing::SampleSettings);
  ColourSettings settings;
  EXPECT_EQ(read(settings), std::nullopt);
  EXPECT_EQ(open_descriptors(), before);

  // Three values make the read throw with the file already open, which tests closing on the error
  // path.
  write_file("CLRVALUE", "7,7,7");
  EXPECT_EQ(read(settings), InputPastEndOfFile);
  EXPECT_EQ(open_descriptors(), before);

  // The console still has its starting state after both reads: no output, grey (7) on black (0),
  // and no wait for a key.
  const TextScreen& screen = console.screen;
  EXPECT_FALSE(screen.has_cleared());
  EXPECT_EQ(screen.generation(), 0u) << "nothing written";
  EXPECT_EQ(screen.line_ends(), 0u);
  EXPECT_EQ(screen.foreground(), 7);
  EXPECT_EQ(screen.background(), 0);
  EXPECT_TRUE(keyboard.shots.empty());
}

// The file holds 13 + 10 = 23 values, one short.
TEST_F(ColourSettingsFile, TooShortAFileStopsTheProgramBeforeTheTitleScreen) {
  write_file("CLRVALUE", "7,7,7,7,7,7,15,14,15,11,0,0,0\n0,0,0,1,1,4,1,0,0,0\n");
  keyboard.add_after_discard({"x"});
  ProgramState state;
  run_program(console, state);

  EXPECT_FALSE(console.screen.has_cleared());  // the title screen was never drawn
  const std::string report = console.screen.row_text(22);
  // Finding the text at position 0 makes this a test of the row's beginning; the address that
  // follows is left unchecked.
  EXPECT_EQ(report.find("Input past end of file in module KVDEMO   at address "), 0u) << report;
  // ASSERT rather than EXPECT, because the next line indexes the first shot.
  ASSERT_EQ(keyboard.shots.size(), 1u);  // only the fatal error stop's wait
  EXPECT_EQ(keyboard.shots[0].key, "x");
}

// Every way the settings can stop the program, through the real file
// system: the error, and the line that names its cause once the terminal
// is back.
TEST_F(ColourSettingsFile, EveryFailureNamesItsCause) {
  // Read once the scratch directory is current, since the messages for a missing file quote this
  // path.
  const std::string here = fs::current_path().string();
  // The folder and the plain file stay for the whole table: one is opened as if it were a file,
  // the other is used as if it were a directory.
  fs::create_directory("folder");
  write_file("plain", "1");
  const std::string good = "7,7,7,7,7,7,15,14,15,11,0,0,0\r\n0,0,0,1,1,4,1,0,0,0,0\r\n";
  const struct {
    const char* name;
    std::optional<std::string> named;  // --settings
    std::string bytes;                 // the file's bytes; none: no file
    // Needed beside bytes, because empty bytes alone could mean either a missing file or an empty
    // one, and the two give different errors.
    bool make_file;
    int error;
    std::string line;
  } cases[] = {
      {"no file", std::nullopt, "", false, FileNotFound,
       "kvdemo: CLRVALUE: no such file in the current directory (" + here + "); try --settings FILE"},
      {"no file named", "colours", "", false, FileNotFound,
       "kvdemo: colours: no such file in the current directory (" + here + ")"},
      {"no such file in a folder", "folder/colours", "", false, FileNotFound, "kvdemo: folder/colours: no such file"},
      {"no such folder", "missing/CLRVALUE", "", false, PathNotFound,
       "kvdemo: missing/CLRVALUE: no such directory: missing"},
      {"a file as a folder", "plain/CLRVALUE", "", false, PathNotFound,
       "kvdemo: plain/CLRVALUE: no such directory: plain"},
      {"a folder", "folder", "", false, PathFileAccessError, "kvdemo: folder: is a directory, not a file"},
      {"an empty file", std::nullopt, "", true, InputPastEndOfFile, "kvdemo: CLRVALUE: the file ends before value 1"},
      {"23 values", std::nullopt, "7,7,7,7,7,7,15,14,15,11,0,0,0\r\n0,0,0,1,1,4,1,0,0,0\r\n", true,
       InputPastEndOfFile, "kvdemo: CLRVALUE: the file ends before value 24"},
      {"Ctrl-Z", std::nullopt, "7,7,7,7,7,7,15,14,15,11,0,0,0\r\n0,0,0,1\x1a,1,4,1,0,0,0,0\r\n", true,
       InputPastEndOfFile, "kvdemo: CLRVALUE: the file ends before value 18 (at a Ctrl-Z, which ends it)"},
      {"a value too large", std::nullopt, "7,7,7,7,7,7,15,14,15,11,0,0,0\r\n0,0,0,1,1,4,1,0,40000,0,0\r\n", true,
       OverflowError, "kvdemo: CLRVALUE: value 22 does not fit a 16-bit integer (-32768 to 32767)"},
      {"hexadecimal too large", std::nullopt, "&H10000", true, OverflowError,
       "kvdemo: CLRVALUE: value 1 does not fit a 16-bit integer (-32768 to 32767)"},
      {"a foreground", std::nullopt, "7,7,7,7,7,7,15,14,15,99,0,0,0\r\n0,0,0,1,1,4,1,0,0,0,0\r\n", true,
       IllegalFunctionCall, "kvdemo: CLRVALUE: value 10 is 99, not a colour (0-31)"},
      {"a negative foreground", "named", "7,7,7,7,7,7,-1,14,15,11,0,0,0\r\n0,0,0,1,1,4,1,0,0,0,0\r\n", true,
       IllegalFunctionCall, "kvdemo: named: value 7 is -1, not a colour (0-31)"},
      {"a background", std::nullopt, "7,7,7,7,7,7,15,14,15,11,0,0,0\r\n0,0,0,16,1,4,1,0,0,0,0\r\n", true,
       IllegalFunctionCall, "kvdemo: CLRVALUE: value 17 is 16, not a background colour (0-15)"},
      // The title screen sets the box's background (19) before the title's
      // foreground (9): the first colour handed over is the one named.
      {"two bad colours", std::nullopt, "7,7,7,7,7,7,15,14,40,11,0,0,0\r\n0,0,0,1,1,20,1,0,0,0,0\r\n", true,
       IllegalFunctionCall, "kvdemo: CLRVALUE: value 19 is 20, not a background colour (0-15)"},
      {"the demonstration's colours", std::nullopt, "7,32,7,7,7,7,15,14,15,11,0,0,0\r\n0,0,0,1,1,4,1,0,0,0,0\r\n",
       true, IllegalFunctionCall, "kvdemo: CLRVALUE: value 2 is 32, not a colour (0-31)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.make_file) write_file(c.named.value_or("CLRVALUE"), c.bytes);
    keyboard.add({"t"});                // the title screen, where it is shown
    keyboard.add_after_discard({"x"});  // the fatal error stop's key
    // A new state for each case keeps an earlier stopped_by from passing for this one's.
    ProgramState state;
    // Unnamed, the file is looked for in the current directory alone here
    // (the search over more places is in settings_file_test.cpp).
    state.colour_settings.search = c.named ? settings_file_named(*c.named)
                                           : settings_file_in({{"CLRVALUE", current_directory_words(here)}});
    run_program(console, state);
    const std::optional<RunTimeError>& stopped_by = state.stopped_by;
    // Stops the test before the optional is dereferenced below; the remaining cases are then not
    // run.
    ASSERT_TRUE(stopped_by.has_value());
    EXPECT_EQ(stopped_by->number(), c.error);
    EXPECT_EQ(cause_line("kvdemo", *stopped_by), c.line);
    // Removes only what this case wrote. Without the condition, the case that names the folder
    // would delete it, and a file left behind could be found by a later case.
    if (c.make_file) fs::remove(c.named.value_or("CLRVALUE"));
  }
}

}  // namespace
}  // namespace kvdemo
