/*
 * Turns an error number and the place that raised it into what a report shows: a fixed message and
 * a short address. Both raise functions throw the same class, so control does not return to their
 * caller. The address is worked out only on request, from the stored location.
 */
#include "errors/run_time_error.hpp"

#include <cstdint>
#include <cstdio>
#include <utility>

namespace kvdemo {

std::string_view error_message(int number) {
  switch (number) {
    case IllegalFunctionCall: return "Illegal function call";
    case OverflowError: return "Overflow";
    case DeviceTimeout: return "Device timeout";
    case DeviceFault: return "Device fault";
    case OutOfPaper: return "Out of paper";
    case FileNotFound: return "File not found";
    case DeviceIOError: return "Device I/O error";
    case InputPastEndOfFile: return "Input past end of file";
    case DeviceUnavailable: return "Device unavailable";
    case PermissionDenied: return "Permission denied";
    case DiskNotReady: return "Disk not ready";
    case DiskMediaError: return "Disk-media error";
    case PathFileAccessError: return "Path/File access error";
    case PathNotFound: return "Path not found";
    // A number without a message of its own still gets a text, so callers need not check it first.
    default: return "Unprintable error";
  }
}

RunTimeError::RunTimeError(int number, SourceLocation where, std::string cause)
    : number_(number), where_(where), cause_(std::move(cause)) {}

// Returning data() as a C string works because each message is a whole string literal, ended by a
// null and alive for the whole run. A message built at run time would break both.
const char* RunTimeError::what() const noexcept { return error_message(number_).data(); }

std::string RunTimeError::address() const {
  // The segment names the source file (a short hash of its name), the offset
  // the line in it, so every place that raises or calls has its own address.
  std::uint32_t hash = 2166136261u;
  // Unsigned arithmetic wraps, so the same file name gives the same hash in each run.
  for (const char* p = where_.file_name(); *p != '\0'; ++p) {
    hash = (hash ^ static_cast<unsigned char>(*p)) * 16777619u;
  }
  // Folds the upper 16 bits into the lower ones, so the whole hash counts in four digits.
  const unsigned segment = (hash ^ (hash >> 16)) & 0xFFFFu;
  const unsigned offset = static_cast<unsigned>(where_.line()) & 0xFFFFu;
  char text[16];
  std::snprintf(text, sizeof text, "%04X:%04X", segment, offset);
  return text;
}

void raise_run_time_error(int number, SourceLocation where) { throw RunTimeError(number, where); }

void raise_run_time_error(int number, SourceLocation where, std::string cause) {
  throw RunTimeError(number, where, std::move(cause));
}

}  // namespace kvdemo
