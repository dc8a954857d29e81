#pragma once
// The run-time error that stands for a failure Windows reports (a
// GetLastError code), one table for the printer and one for input files:
// the same errors as the POSIX platform's for the same faults.

namespace kvdemo {

// A failed open or write of the printer: "Device unavailable" (no such
// printer or port), "Device timeout" (not ready, busy), "Out of paper",
// "Device fault" (a write fault, a device or pipe that went away), else
// "Device I/O error".
int printer_error_for_windows_error(unsigned long error);

// A failed open or read of an input file: "File not found", "Path not
// found", "Permission denied" (locked or in use), "Path/File access error"
// (refused otherwise, a folder, a bad name), "Disk not ready",
// "Disk-media error", else "Device I/O error".
int input_error_for_windows_error(unsigned long error);

}  // namespace kvdemo
