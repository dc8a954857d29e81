/*
 * Translates errno values into the program's run-time error codes, with a separate switch for each
 * use because one cause can mean different things: EBUSY is DeviceTimeout for the printer but
 * PermissionDenied for an input file. Values without a case become DeviceIOError.
 */
#include "platform/system_errors.hpp"

#include <cerrno>
#include <cstring>

#include "errors/run_time_error.hpp"

namespace kvdemo {

int printer_error_for_errno(int error_number) {
  switch (error_number) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
      return DeviceUnavailable;
    case EBUSY:
    case EAGAIN:
    case ETIMEDOUT:
      return DeviceTimeout;
    case ENOSPC:
      return OutOfPaper;
    case EIO:
    case EPIPE:  // the device (or the program reading a pipe) went away
      return DeviceFault;
    default:
      return DeviceIOError;
  }
}

int input_error_for_errno(int error_number, bool directory_missing) {
  switch (error_number) {
    case ENOENT:
      // ENOENT alone does not tell a missing file from a missing directory, so the caller has to
      // find that out and pass it in.
      return directory_missing ? PathNotFound : FileNotFound;
    case ENOTDIR:
      return PathNotFound;
    case EBUSY:
    case ETXTBSY:
    case EWOULDBLOCK:
      return PermissionDenied;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return PathFileAccessError;
    case ENOMEDIUM:
    case ENXIO:
    case ENODEV:
      return DiskNotReady;
    case EIO:  // a sector that cannot be read
    case EMEDIUMTYPE:
      return DiskMediaError;
    default:
      return DeviceIOError;
  }
}

std::string input_failure_words(int error_number) {
  switch (error_number) {
    case EISDIR:
      return "is a directory, not a file";
    case EACCES:
      return "permission denied";
    default:
      return std::strerror(error_number);
  }
}

}  // namespace kvdemo
