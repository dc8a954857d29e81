/*
 * Checks the search for a settings file over an ordered list of places: which file wins, what the
 * error says when none is there, and which faults end the search. The first tests run on a file
 * system in memory, where the helpers opened and failure turn a search into a value to compare.
 * The SettingsSearchOnDisk tests use real folders under a scratch directory and go through
 * read_colour_settings, so the places, the search and the reading are tried together. Their
 * fixture moves the current directory, because the first place is a relative name.
 */
#include "settings/settings_file.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "errors/run_time_error.hpp"
#include "fake_console.hpp"
#include "platform/configuration_places.hpp"
#include "platform/posix_file_system.hpp"
#include "program/cause_line.hpp"
#include "sample_settings.hpp"
#include "settings/colour_settings.hpp"
#include "system_fixtures.hpp"

namespace kvdemo {
namespace {

namespace fs = std::filesystem;

// Each entry holds the path to open, then the words that stand for the place in the error text.
// The order is the order of the search, and the tests below pick entries by index.
const std::vector<FilePlace> ThreePlaces = {
    {"CLRVALUE", "the current directory (/home/ann/src)"},
    {"/home/ann/.config/kvdemo/CLRVALUE", "/home/ann/.config/kvdemo"},
    {"/opt/kv/share/kvdemo/CLRVALUE", "/opt/kv/share/kvdemo"},
};

// The name of the file the search opens, and its first byte.
std::pair<std::string, int> opened(FileSystem& files, const SettingsFileSearch& search) {
  // get() gives the byte as an int, so the tests compare with int{'3'} and the like. The files
  // they set up hold one byte that tells which of them was opened.
  OpenedSettingsFile file = open_settings_file(files, search, SourceLocation::current());
  return {file.name, file.file->get()};
}

// The error a search raises; nothing if it opens a file.
std::optional<RunTimeError> failure(FileSystem& files, const SettingsFileSearch& search) {
  // Only a RunTimeError becomes a value here; another exception leaves the helper and fails the
  // test.
  try {
    open_settings_file(files, search, SourceLocation::current());
  } catch (const RunTimeError& error) {
    return error;
  }
  return std::nullopt;
}

TEST(SettingsFileSearch, TheFirstPlaceThatHoldsTheFileIsRead) {
  testing::MemoryFileSystem files;
  const SettingsFileSearch search = settings_file_in(ThreePlaces);
  // The files are added from the last place to the first and none is taken away, so each new one
  // has to win over those already there.
  files.files["/opt/kv/share/kvdemo/CLRVALUE"] = "3";
  EXPECT_EQ(opened(files, search), std::make_pair(std::string("/opt/kv/share/kvdemo/CLRVALUE"), int{'3'}));
  files.files["/home/ann/.config/kvdemo/CLRVALUE"] = "2";
  EXPECT_EQ(opened(files, search), std::make_pair(std::string("/home/ann/.config/kvdemo/CLRVALUE"), int{'2'}));
  files.files["CLRVALUE"] = "1";
  EXPECT_EQ(opened(files, search), std::make_pair(std::string("CLRVALUE"), int{'1'}));
}

TEST(SettingsFileSearch, NoPlaceHoldingItIsFileNotFoundNamingEachPlace) {
  testing::MemoryFileSystem files;
  // A file that is at none of the places, so that the file system is not simply empty.
  files.files["colours"] = "1";
  // The three cases fix how the places are joined: one stands alone, two take "or", and three take
  // a comma and then "or", with no comma before it.
  const struct {
    std::vector<FilePlace> places;
    const char* cause;
  } cases[] = {
      {{ThreePlaces[0]},
       "CLRVALUE: no such file in the current directory (/home/ann/src); try --settings FILE"},
      {{ThreePlaces[0], ThreePlaces[2]},
       "CLRVALUE: no such file in the current directory (/home/ann/src) or /opt/kv/share/kvdemo; try --settings FILE"},
      {ThreePlaces,
       "CLRVALUE: no such file in the current directory (/home/ann/src), /home/ann/.config/kvdemo or "
       "/opt/kv/share/kvdemo; try --settings FILE"},
  };
  for (const auto& c : cases) {
    const std::optional<RunTimeError> error = failure(files, settings_file_in(c.places));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number(), FileNotFound);
    EXPECT_EQ(error->cause(), c.cause);
    EXPECT_EQ(cause_line("kelvarin", *error), std::string("kelvarin: ") + c.cause);
  }
}

TEST(SettingsFileSearch, ANamedFileIsTheOnlyOneTried) {
  testing::MemoryFileSystem files;
  files.files["CLRVALUE"] = "1";
  files.files["colours"] = "2";
  // CLRVALUE is there too and holds 1, so reading 2 shows that the named file was taken.
  EXPECT_EQ(opened(files, settings_file_named("colours")), std::make_pair(std::string("colours"), int{'2'}));
  // Missing, it is the file system's own error: no search, no hint.
  const std::optional<RunTimeError> error = failure(files, settings_file_named("nothing"));
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->number(), FileNotFound);
  EXPECT_EQ(error->cause(), "");
}

// The search through the real file system: each of the four places in its
// turn, the others' files taken away one by one.
class SettingsSearchOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    // create_directory makes one level only, so the scratch root must exist before this runs.
    fs::create_directory(root_ / "work");
    fs::current_path(root_ / "work");
    // The facts are, in order, the current directory, the configuration folder, the home folder,
    // the program's path and the installed share folder. The program at unpacked/bin/kvdemo leads
    // to the place unpacked/share/kvdemo, beside its bin folder.
    facts_ = {(root_ / "work").string(), (root_ / "config").string(), (root_ / "home").string(),
              (root_ / "unpacked/bin/kvdemo").string(), (root_ / "prefix/share").string()};
  }

  static void write_file(const fs::path& path, const std::string& bytes) {
    // A bare name such as CLRVALUE has an empty parent path, so there is no folder to make.
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    // The stream is a temporary: it closes at the end of this statement, so the bytes are in the
    // file before a test reads it.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // The sample, its first value replaced by `first`.
  static std::string sample_with_first(int first) {
    // One character is cut off, so this replaces the whole first value only while that value is a
    // single digit in the sample.
    return std::to_string(first) + std::string(testing::SampleSettings).substr(1);
  }

  // Reads the settings over the places of these facts: the file read and
  // its first value, or the error.
  struct Outcome {
    std::string file_name;
    int first = 0;
    std::optional<RunTimeError> error;
  };
  // Starts from fresh settings at each call, so nothing from an earlier read can hide a change on
  // the disk.
  Outcome read() {
    ColourSettings settings;
    settings.search = settings_file_in(configuration_file_places(facts_, "kvdemo", "CLRVALUE"));
    try {
      read_colour_settings(console, settings);
    } catch (const RunTimeError& error) {
      return {"", 0, error};
    }
    return {settings.file_name, settings.position(1), std::nullopt};
  }

  testing::ScratchCurrentDirectory scratch_{"kvdemo-search"};
  // Refers into scratch_, which must therefore stay declared before it.
  const fs::path& root_ = scratch_.path();
  ConfigurationPlaceFacts facts_;
  testing::ScriptedKeyboard keyboard;
  testing::MemoryPrinterPort printer_port;
  SignalChannel signals;
  PosixFileSystem files{signals};
  // Built from the members above, so it must come last; files in turn needs signals first.
  Console console{keyboard, keyboard, printer_port, files};
};

TEST_F(SettingsSearchOnDisk, EachPlaceInItsTurn) {
  const fs::path in_work = "CLRVALUE";
  const fs::path in_config = root_ / "config/kvdemo/CLRVALUE";
  const fs::path beside_program = root_ / "unpacked/share/kvdemo/CLRVALUE";
  const fs::path in_prefix = root_ / "prefix/share/kvdemo/CLRVALUE";
  write_file(in_work, sample_with_first(1));
  write_file(in_config, sample_with_first(2));
  write_file(beside_program, sample_with_first(3));
  write_file(in_prefix, sample_with_first(4));
  const struct {
    fs::path read;
    int first;
  } turns[] = {{in_work, 1}, {in_config, 2}, {beside_program, 3}, {in_prefix, 4}};
  // Each round removes the file it has just read, which uncovers the next place: the first reads 1
  // from the current directory, the second 2 from the configuration folder, and so on to 4.
  for (const auto& turn : turns) {
    const Outcome outcome = read();
    ASSERT_FALSE(outcome.error.has_value()) << outcome.error->cause();
    // For the first place this is the bare name CLRVALUE, not a full path.
    EXPECT_EQ(outcome.file_name, turn.read.string());
    EXPECT_EQ(outcome.first, turn.first);
    fs::remove(turn.read);
  }
  // The files are gone now but their folders remain, so an existing folder alone does not count as
  // a find.
  const Outcome none = read();
  ASSERT_TRUE(none.error.has_value());
  EXPECT_EQ(none.error->number(), FileNotFound);
  EXPECT_EQ(cause_line("kvdemo", *none.error),
            "kvdemo: CLRVALUE: no such file in the current directory (" + (root_ / "work").string() + "), " +
                (root_ / "config/kvdemo").string() + ", " + (root_ / "unpacked/share/kvdemo").string() + " or " +
                (root_ / "prefix/share/kvdemo").string() + "; try --settings FILE");
}

TEST_F(SettingsSearchOnDisk, AFileThatIsThereButCannotBeReadStopsTheSearch) {
  // A good file in the last place: a search that passed over the bad entries would succeed here.
  write_file(root_ / "prefix/share/kvdemo/CLRVALUE", testing::SampleSettings);
  fs::create_directory("CLRVALUE");
  Outcome outcome = read();
  ASSERT_TRUE(outcome.error.has_value());
  EXPECT_EQ(outcome.error->number(), PathFileAccessError);
  EXPECT_EQ(outcome.error->cause(), "CLRVALUE: is a directory, not a file");
  // With the directory gone, the search gets as far as the configuration folder.
  fs::remove("CLRVALUE");

  // A link that leads nowhere is there: its file is missing.
  const fs::path link = root_ / "config/kvdemo/CLRVALUE";
  fs::create_directories(link.parent_path());
  fs::create_symlink(root_ / "gone", link);
  outcome = read();
  ASSERT_TRUE(outcome.error.has_value());
  EXPECT_EQ(outcome.error->number(), FileNotFound);
  // The error carries the path of the link, not of its target, and has no list of places or hint
  // about --settings.
  EXPECT_EQ(outcome.error->cause(), link.string() + ": no such file");
}

TEST_F(SettingsSearchOnDisk, AFaultInAFileFoundElsewhereNamesItsPlace) {
  const fs::path in_config = root_ / "config/kvdemo/CLRVALUE";
  // The tenth value of the first line is 99, the only one out of range.
  write_file(in_config, "7,7,7,7,7,7,15,14,15,99,0,0,0\r\n0,0,0,1,1,4,1,0,0,0,0\r\n");
  ColourSettings settings;
  settings.search = settings_file_in(configuration_file_places(facts_, "kvdemo", "CLRVALUE"));
  // Outside the try on purpose of the check: reading accepts the 99, and the error comes only when
  // the colour is asked for.
  read_colour_settings(console, settings);
  try {
    settings.foreground(ColourPair::Notice);
    ADD_FAILURE() << "99 taken as a colour";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.cause(), in_config.string() + ": value 10 is 99, not a colour (0-31)");
  }
}

// This process's own places: its current directory, $XDG_CONFIG_HOME and
// the folder beside its executable.
TEST_F(SettingsSearchOnDisk, ThisProcessLooksInItsCurrentDirectoryAndXdgConfigHome) {
  // The value is copied into a string, since the pointer from getenv may no longer hold after
  // setenv. An unset variable is kept apart from an empty one.
  const std::optional<std::string> saved = [] {
    const char* value = std::getenv("XDG_CONFIG_HOME");
    return value ? std::optional<std::string>(value) : std::nullopt;
  }();
  ASSERT_EQ(::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1), 0);
  const std::vector<FilePlace> places = configuration_file_places("kvdemo", "CLRVALUE");
  // Put back before the checks below, because a failed ASSERT returns at once and would leave the
  // variable changed for later tests.
  if (saved) {
    ::setenv("XDG_CONFIG_HOME", saved->c_str(), 1);
  } else {
    ::unsetenv("XDG_CONFIG_HOME");
  }
  ASSERT_GE(places.size(), 2u);
  EXPECT_EQ(places[0], (FilePlace{"CLRVALUE", "the current directory (" + (root_ / "work").string() + ")"}));
  EXPECT_EQ(places[1],
            (FilePlace{(root_ / "config/kvdemo/CLRVALUE").string(), (root_ / "config/kvdemo").string()}));
  // Two steps up from the executable, past its name and its folder: /x/bin/t gives
  // /x/share/kvdemo.
  const fs::path beside = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "share/kvdemo";
  ASSERT_GE(places.size(), 3u);
  EXPECT_EQ(places[2].shown, beside.lexically_normal().string());
}

}  // namespace
}  // namespace kvdemo
