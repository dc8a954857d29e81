// Input files on the real file system: each cause of a failed open and of a
// failed read with its error and its words, and open_if_present, which
// tells a name with nothing under it from a file that cannot be opened.

#include "platform/posix_file_system.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "console/numeric_input.hpp"
#include "errors/run_time_error.hpp"
#include "system_fixtures.hpp"

namespace kvdemo {
namespace {

namespace fs = std::filesystem;

// Each test runs in a fresh temporary directory, the current directory.
class PosixFileSystemInScratch : public ::testing::Test {
 protected:
  static void write_file(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  // The message of the report for opening the file, "opened" if it opens.
  std::string report_for(const std::string& name) {
    try {
      files.open_for_input(name, SourceLocation::current());
    } catch (const RunTimeError& error) {
      return std::string(error_message(error.number()));
    }
    return "opened";
  }
  // What open_if_present gives: "nothing", "opened", or the error's cause.
  std::string if_present(const std::string& name) {
    try {
      return files.open_if_present(name, SourceLocation::current()) ? "opened" : "nothing";
    } catch (const RunTimeError& error) {
      return std::string(error_message(error.number())) + ": " + error.cause();
    }
  }

  testing::ScratchCurrentDirectory scratch_{"kvdemo-files"};
  const fs::path& directory_ = scratch_.path();
  SignalChannel signals;
  PosixFileSystem files{signals};
};

// Causes of a failed open beside those of the whole program's table
// (fatal_error_test.cpp), made for real: the message of the report for each.
TEST_F(PosixFileSystemInScratch, EachCauseOfAFailedOpenGivesItsReport) {
  write_file("plain", "1");
  const struct {
    const char* cause;
    std::string name;
    const char* report;
  } cases[] = {
      {"no such file, named with its directory", "./CLRVALUE", "File not found"},
      {"no such directory", "missing/CLRVALUE", "Path not found"},
      {"a file where a directory should be", "plain/CLRVALUE", "Path not found"},
      {"a name too long for the system", std::string(300, 'n'), "Path/File access error"},
  };
  for (const auto& c : cases) EXPECT_EQ(report_for(c.name), c.report) << c.cause;
}

TEST_F(PosixFileSystemInScratch, AFileThisUserMayNotReadIsAnAccessError) {
  write_file("CLRVALUE", "7,7,7,7,7,7,15,14,15,11,0,0,0,0,0,0,1,1,4,1,0,0,0,0");
  fs::permissions("CLRVALUE", fs::perms::none);
  if (::geteuid() != 0) {
    EXPECT_EQ(report_for("CLRVALUE"), "Path/File access error");
    return;
  }
  // The superuser reads any file: the open is tried as another user, in a
  // child process.
  fs::permissions(directory_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const int number = testing::as_another_user([this] {
    try {
      files.open_for_input("CLRVALUE", SourceLocation::current());
    } catch (const RunTimeError& error) {
      return error.number();
    }
    return 0;
  });
  ASSERT_GE(number, 0) << "could not open as another user";
  EXPECT_EQ(error_message(number), "Path/File access error");
}

TEST_F(PosixFileSystemInScratch, AReadFailureRaisesItsError) {
  // The start of a process's own memory image is never mapped: reading it
  // fails with an I/O error, as an unreadable sector does.
  const auto file = files.open_for_input("/proc/self/mem", SourceLocation::current());
  NumericInput input(*file);
  try {
    input.read_integer();
    ADD_FAILURE() << "read";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.number(), DiskMediaError);
    EXPECT_EQ(error.cause(), "/proc/self/mem: cannot be read: Input/output error");
  }
}

TEST_F(PosixFileSystemInScratch, AnUnreadableFileNamesItsCause) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads any file";
  write_file("CLRVALUE", "7,7,7,7,7,7,15,14,15,11,0,0,0,0,0,0,1,1,4,1,0,0,0,0");
  fs::permissions("CLRVALUE", fs::perms::none);
  try {
    files.open_for_input("CLRVALUE", SourceLocation::current());
    ADD_FAILURE() << "opened";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.number(), PathFileAccessError);
    EXPECT_EQ(error.cause(), "CLRVALUE: permission denied");
  }
}

TEST_F(PosixFileSystemInScratch, OpenIfPresentGivesNothingOnlyWhereNothingIsThere) {
  write_file("plain", "1");
  fs::create_directory("folder");
  fs::create_symlink("gone", "link");
  const struct {
    const char* name;
    std::string outcome;
  } cases[] = {
      {"plain", "opened"},
      {"missing", "nothing"},
      {"missing/CLRVALUE", "nothing"},
      {"plain/CLRVALUE", "nothing"},
      {"folder/CLRVALUE", "nothing"},
      {"folder", "Path/File access error: folder: is a directory, not a file"},
      {"link", "File not found: link: no such file in the current directory (" + fs::current_path().string() + ")"},
  };
  for (const auto& c : cases) EXPECT_EQ(if_present(c.name), c.outcome) << c.name;
}

}  // namespace
}  // namespace kvdemo
