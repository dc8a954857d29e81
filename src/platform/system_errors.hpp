#pragma once
// The run-time error that stands for a failure the operating system reports
// (an errno value), one table for the printer and one for input files.

#include <string>

namespace kvdemo {

// A failed open or write of the printer: "Device unavailable" (no such
// port), "Device timeout" (not ready), "Out of paper", "Device fault" (a
// write fault, or a device that went away), else "Device I/O error".
int printer_error_for_errno(int error_number);

// A failed open or read of an input file: "File not found" ("Path not
// found" where the file's directory is missing too), "Path not found",
// "Permission denied" (locked or in use), "Path/File access error" (refused
// otherwise), "Disk not ready", "Disk-media error", else "Device I/O
// error".
int input_error_for_errno(int error_number, bool directory_missing = false);
// The cause of a failed open in a few words: "is a directory, not a file",
// "permission denied", else the system's own words for it.
std::string input_failure_words(int error_number);

}  // namespace kvdemo
