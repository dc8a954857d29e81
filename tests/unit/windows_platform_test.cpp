// The Windows console platform's own parts, run under Wine: the console's
// key events as keys, the printer's devices and files, the input files and
// their errors, and the places of the settings file.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "console/keys.hpp"
#include "errors/run_time_error.hpp"
#include "platform_windows/console_keys.hpp"
#include "platform_windows/control_events.hpp"
#include "platform_windows/windows_errors.hpp"
#include "platform_windows/windows_file_system.hpp"
#include "platform_windows/windows_printer_ports.hpp"
#include "platform_windows/windows_process.hpp"
#include "printer_failure.hpp"

namespace kvdemo {
namespace {

using testing::print_one_line;
using testing::PrinterFailure;

// The cast keeps the byte for codes above 127, so ch(130) is the single byte 0x82 even where char
// is signed and would print as a negative number.
std::string ch(int code) { return std::string(1, static_cast<char>(code)); }

// One row of the table below. The press holds, in order, whether the key went down, the virtual
// key code, the UTF-16 unit, Shift and Ctrl. A key of std::nullopt means that the press must give
// nothing, which differs from an empty string.
struct KeyCase {
  const char* name;
  ConsoleKeyPress press;
  std::optional<std::string> key;
};

// The keys of the terminal's decoder for the same presses (as Windows and
// Wine report them: ESC may come without its character).
TEST(ConsoleKeys, EachPressGivesTheTerminalsKey) {
  // Neither the code nor the character decides alone. Code 0x0D gives ch(13) for character 13 and
  // for 10, and code 0x1B gives ch(27) even with character 0. The accented rows carry code 0, so
  // their key can come only from the character: U+00E9 is 130 in the PC's set and U+00A3 is 156.
  const KeyCase cases[] = {
      {"a", {true, 0x41, u'a', false, false}, "a"},
      {"A with Shift", {true, 0x41, u'A', true, false}, "A"},
      {"Enter", {true, 0x0D, 13, false, false}, ch(13)},
      {"Ctrl+Enter's line feed", {true, 0x0D, 10, false, true}, ch(13)},
      {"Backspace", {true, 0x08, 8, false, false}, ch(8)},
      {"Ctrl+Backspace's DEL", {true, 0x08, 127, false, true}, ch(8)},
      {"ESC with its character", {true, 0x1B, 27, false, false}, ch(27)},
      {"ESC without it", {true, 0x1B, 0, false, false}, ch(27)},
      {"Tab", {true, 0x09, 9, false, false}, ch(9)},
      {"Shift+Tab", {true, 0x09, 9, true, false}, extended_key(scan_code::ShiftTab)},
      {"Ctrl+A", {true, 0x41, 1, false, true}, ch(1)},
      {"Ctrl+2", {true, 0x32, 0, false, true}, extended_key(scan_code::CtrlAt)},
      {"Up", {true, 0x26, 0, false, false}, extended_key(scan_code::Up)},
      {"Down with Shift", {true, 0x28, 0, true, false}, extended_key(scan_code::Down)},
      {"Left", {true, 0x25, 0, false, false}, extended_key(scan_code::Left)},
      {"Right", {true, 0x27, 0, false, false}, extended_key(scan_code::Right)},
      {"Home", {true, 0x24, 0, false, false}, extended_key(scan_code::Home)},
      {"End", {true, 0x23, 0, false, false}, extended_key(scan_code::End)},
      {"Page Up", {true, 0x21, 0, false, false}, extended_key(scan_code::PageUp)},
      {"Page Down", {true, 0x22, 0, false, false}, extended_key(scan_code::PageDown)},
      {"Insert", {true, 0x2D, 0, false, false}, extended_key(scan_code::Insert)},
      {"Delete", {true, 0x2E, 0, false, false}, extended_key(scan_code::Delete)},
      {"F1", {true, 0x70, 0, false, false}, extended_key(scan_code::F1)},
      {"F10", {true, 0x79, 0, false, false}, extended_key(scan_code::F10)},
      {"F11", {true, 0x7A, 0, false, false}, extended_key(scan_code::F11)},
      {"F12", {true, 0x7B, 0, false, false}, extended_key(scan_code::F12)},
      {"e acute", {true, 0, u'\u00e9', false, false}, ch(130)},
      {"pound", {true, 0, u'\u00a3', false, false}, ch(156)},
      {"euro, not in the PC's set", {true, 0, u'\u20ac', false, false}, "?"},
      {"a release", {false, 0x41, u'a', false, false}, std::nullopt},
      {"Shift alone", {true, 0x10, 0, true, false}, std::nullopt},
      {"F13, which the terminal has no key for", {true, 0x7C, 0, false, false}, std::nullopt},
  };
  for (const KeyCase& c : cases) {
    // A fresh translator for each row, because a translator remembers half of a two-event
    // character and one row must not colour the next.
    ConsoleKeyTranslator translator;
    EXPECT_EQ(translator.key(c.press), c.key) << c.name;
  }
}

// The pair 0xD83D, 0xDE00 is U+1F600 in UTF-16. The first half gives no key yet and the second
// gives one "?", not two. The plain "a" afterwards shows that no half is left waiting.
TEST(ConsoleKeys, ACharacterBeyondTheFirstPlaneComesAsTwoEventsAndIsOneKey) {
  // One translator must see all three events, since the first half is kept between calls.
  ConsoleKeyTranslator translator;
  EXPECT_EQ(translator.key({true, 0, 0xD83D, false, false}), std::nullopt);
  EXPECT_EQ(translator.key({true, 0, 0xDE00, false, false}), std::optional<std::string>("?"));
  EXPECT_EQ(translator.key({true, 0x41, u'a', false, false}), std::optional<std::string>("a"));
}

TEST(WindowsPrinter, DeviceNamesAreTheParallelAndSerialPortsAndPrn) {
  // Case does not matter and a closing colon is allowed. The escaped literal "\\\\.\\LPT1" is the
  // device path \\.\LPT1.
  for (const char* name : {"LPT1", "lpt2", "LPT9:", "\\\\.\\LPT1", "COM1", "com3:", "PRN", "prn"}) {
    EXPECT_TRUE(is_device_name(name)) << name;
  }
  // Near misses: a port needs one digit from 1 to 9, so LPT, LPT0 and LPT10 fail, and anything
  // after the port's name, as in LPT1.txt, makes it an ordinary file name.
  for (const char* name : {"LPT", "LPT0", "LPT10", "office", "LPT1.txt", ".\\LPT1x", ""}) {
    EXPECT_FALSE(is_device_name(name)) << name;
  }
}

// Gives each test an empty folder of its own and the control channel that its ports and file
// systems are built with.
class WindowsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number and the test's name together keep runs at the same time, and tests of one
    // run, out of each other's files.
    folder_ = std::filesystem::temp_directory_path() /
              ("kvdemo-windows-" + std::to_string(::GetCurrentProcessId()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  // Runs after the test's body has ended, so its local ports and sources are already destroyed.
  // Windows may refuse to delete a file that is still open.
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string path(const char* name) const { return (folder_ / name).string(); }
  static std::string read(const std::string& name) {
    // Binary mode keeps each CR LF as two bytes, which the printout test compares. A file that
    // cannot be opened reads as an empty string.
    std::ifstream file(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }

  std::filesystem::path folder_;
  ControlChannel control_;
};

TEST_F(WindowsFiles, AFilePrinterStartsEmptyThenEachPrintoutFollowsTheLast) {
  const std::string form = path("form.txt");
  // The temporary stream closes at the end of this statement, so the old text is on the disk
  // before the port exists.
  std::ofstream(form) << "what was there before";
  FilePrinterPort port(form, control_);
  EXPECT_EQ(print_one_line(port, "FIRST"), PrinterFailure{});
  EXPECT_EQ(print_one_line(port, "SECOND"), PrinterFailure{});
  // The old text is gone but FIRST is still there, so the file is emptied once for the port and
  // not again for each printout.
  EXPECT_EQ(read(form), "FIRST\r\nSECOND\r\n");
}

TEST_F(WindowsFiles, PrinterFaultsGiveTheirErrors) {
  FilePrinterPort missing_folder(path("no-folder\\form.txt"), control_);
  // Compares the number and the message, and the message must repeat the path just as it was
  // given.
  EXPECT_EQ(print_one_line(missing_folder),
            (PrinterFailure{DeviceUnavailable, "printer: " + path("no-folder\\form.txt") + ": no such folder"}));
  FilePrinterPort folder(folder_.string(), control_);
  EXPECT_EQ(print_one_line(folder).number, DeviceIOError);
  // Relies on the machine having no LPT9. The name counts as a device, so the message speaks of a
  // device and not of a folder.
  FilePrinterPort no_port("LPT9", control_);
  EXPECT_EQ(print_one_line(no_port), (PrinterFailure{DeviceUnavailable, "printer: LPT9: no such device"}));
  SpoolerPrinterPort no_printer("kvdemo no such printer");
  EXPECT_EQ(print_one_line(no_printer).number, DeviceUnavailable);
}

TEST_F(WindowsFiles, TheDestinationChoosesThePort) {
  // The cast gives null when the port is of another class. The temporary owner lives until the
  // comparison is done, so the pointer is not used after its port.
  EXPECT_NE(dynamic_cast<FilePrinterPort*>(make_printer_port(".\\form.txt", control_).get()), nullptr);
  EXPECT_NE(dynamic_cast<FilePrinterPort*>(make_printer_port("./form.txt", control_).get()), nullptr);
  // A drive letter with its colon is enough to mean a file, even without a backslash.
  EXPECT_NE(dynamic_cast<FilePrinterPort*>(make_printer_port("C:form.txt", control_).get()), nullptr);
  EXPECT_NE(dynamic_cast<FilePrinterPort*>(make_printer_port("LPT1", control_).get()), nullptr);
  // No path and no device name, so it is taken as the name of a printer.
  EXPECT_NE(dynamic_cast<SpoolerPrinterPort*>(make_printer_port("office", control_).get()), nullptr);
  EXPECT_NE(dynamic_cast<SpoolerPrinterPort*>(make_printer_port("", control_).get()), nullptr);
}

TEST_F(WindowsFiles, AnInputFileIsReadWholeAndItsOpenFailuresGiveTheirErrors) {
  const std::string settings = path("CLRVALUE");
  // Text mode would turn the line feed into CR LF and leave two carriage returns in the file.
  std::ofstream(settings, std::ios::binary) << "7, 7\r\n";
  WindowsFileSystem files(control_);
  auto source = files.open_for_input(settings, SourceLocation::current());
  std::string bytes;
  // The bytes come as ints and a negative value marks the end, so the test for the end must come
  // before the cast to char.
  for (int b = source->get(); b >= 0; b = source->get()) bytes.push_back(static_cast<char>(b));
  EXPECT_EQ(bytes, "7, 7\r\n");

  // Turns the thrown error into a number and message that can be compared. An open that succeeds
  // returns the default PrinterFailure, which matches none of the expected failures below.
  const auto error_of = [&](const std::string& name) {
    try {
      files.open_for_input(name, SourceLocation::current());
    } catch (const RunTimeError& error) {
      return PrinterFailure{error.number(), error.cause()};
    }
    return PrinterFailure{};
  };
  EXPECT_EQ(error_of(path("missing")), (PrinterFailure{FileNotFound, path("missing") + ": no such file"}));
  EXPECT_EQ(error_of(path("no-folder\\CLRVALUE")),
            (PrinterFailure{PathNotFound, path("no-folder\\CLRVALUE") + ": no such folder"}));
  EXPECT_EQ(error_of(folder_.string()),
            (PrinterFailure{PathFileAccessError, folder_.string() + ": is a folder, not a file"}));
  // Here a missing file or folder is an answer, null, where open_for_input throws.
  EXPECT_EQ(files.open_if_present(path("missing"), SourceLocation::current()), nullptr);
  EXPECT_EQ(files.open_if_present(path("no-folder\\CLRVALUE"), SourceLocation::current()), nullptr);
  EXPECT_NE(files.open_if_present(settings, SourceLocation::current()), nullptr);
}

// The meaning depends on the direction: ERROR_NOT_READY is DiskNotReady for input but
// DeviceTimeout for the printer.
TEST(WindowsErrors, EachWindowsErrorIsItsRunTimeError) {
  EXPECT_EQ(input_error_for_windows_error(ERROR_FILE_NOT_FOUND), FileNotFound);
  EXPECT_EQ(input_error_for_windows_error(ERROR_PATH_NOT_FOUND), PathNotFound);
  EXPECT_EQ(input_error_for_windows_error(ERROR_SHARING_VIOLATION), PermissionDenied);
  EXPECT_EQ(input_error_for_windows_error(ERROR_ACCESS_DENIED), PathFileAccessError);
  EXPECT_EQ(input_error_for_windows_error(ERROR_NOT_READY), DiskNotReady);
  EXPECT_EQ(input_error_for_windows_error(ERROR_CRC), DiskMediaError);
  EXPECT_EQ(input_error_for_windows_error(ERROR_INVALID_FUNCTION), DeviceIOError);
  EXPECT_EQ(printer_error_for_windows_error(ERROR_INVALID_PRINTER_NAME), DeviceUnavailable);
  EXPECT_EQ(printer_error_for_windows_error(ERROR_NOT_READY), DeviceTimeout);
  EXPECT_EQ(printer_error_for_windows_error(ERROR_OUT_OF_PAPER), OutOfPaper);
  // A printout may go to a file, and a full disk then counts as the paper running out.
  EXPECT_EQ(printer_error_for_windows_error(ERROR_DISK_FULL), OutOfPaper);
  EXPECT_EQ(printer_error_for_windows_error(ERROR_BROKEN_PIPE), DeviceFault);
  EXPECT_EQ(printer_error_for_windows_error(ERROR_INVALID_FUNCTION), DeviceIOError);
}

TEST(WindowsSettings, ThePlacesAreTheCurrentFolderAppDataAndTheProgramsFolder) {
  const auto places = configuration_file_places("kvdemo", "CLRVALUE");
  // ASSERT ends the test here, since the lines below would index past the end of a shorter list.
  ASSERT_EQ(places.size(), 3u);
  EXPECT_EQ(places[0].name, "CLRVALUE");
  // Searching backwards from position 0 can match only at the very start, so this tests the
  // beginning and leaves the folder in the brackets open.
  EXPECT_EQ(places[0].shown.rfind("the current directory (", 0), 0u) << places[0].shown;
  // Needs APPDATA to be set where the test runs, because the value is dereferenced without a
  // check.
  EXPECT_EQ(places[1].name, *environment_variable("APPDATA") + "\\kvdemo\\CLRVALUE");
  EXPECT_EQ(places[2].name, program_folder() + "\\CLRVALUE");
  EXPECT_EQ(places[2].shown, program_folder());
}

}  // namespace
}  // namespace kvdemo
