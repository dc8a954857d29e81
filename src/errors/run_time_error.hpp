#pragma once
// Run-time errors. Every failure of a console, printer, file or arithmetic
// operation raises one; nothing below the top of the program catches it.

#include <exception>
#include "errors/source_location.hpp"
#include <string>
#include <string_view>

namespace kvdemo {

enum RunTimeErrorNumber : int {
  IllegalFunctionCall = 5,
  OverflowError = 6,
  DeviceTimeout = 24,
  DeviceFault = 25,
  OutOfPaper = 27,
  FileNotFound = 53,
  DeviceIOError = 57,
  InputPastEndOfFile = 62,
  DeviceUnavailable = 68,
  PermissionDenied = 70,
  DiskNotReady = 71,
  DiskMediaError = 72,
  PathFileAccessError = 75,
  PathNotFound = 76,
};

// The fixed message of an error number ("Illegal function call", ...).
std::string_view error_message(int number);

class RunTimeError : public std::exception {
 public:
  // `cause` says in plain words what failed, as the place that found the
  // failure knows it ("CLRVALUE: value 10 is 99, not a colour (0-31)");
  // empty where the message says all there is to say.
  RunTimeError(int number, SourceLocation where, std::string cause = {});
  int number() const noexcept { return number_; }
  const char* what() const noexcept override;
  const std::string& cause() const noexcept { return cause_; }
  // Where the error was raised, as four hex digits, ":", four hex digits.
  std::string address() const;

 private:
  int number_;
  SourceLocation where_;
  std::string cause_;
};

[[noreturn]] void raise_run_time_error(int number,
                                       SourceLocation where = SourceLocation::current());
// The same, with the cause in plain words.
[[noreturn]] void raise_run_time_error(int number, SourceLocation where, std::string cause);

}  // namespace kvdemo
