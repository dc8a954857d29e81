/*
 * Maps Windows error codes to the program's run-time errors through two independent switch tables,
 * one for the printer and one for input files, so the same code may give different errors:
 * ERROR_BUSY is DeviceTimeout in the first and PermissionDenied in the second.
 */
#include "platform_windows/windows_errors.hpp"

#include <windows.h>

#include "errors/run_time_error.hpp"

namespace kvdemo {

int printer_error_for_windows_error(unsigned long error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_PRINTER_NAME:
    case ERROR_UNKNOWN_PORT:
    case ERROR_BAD_UNIT:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_BAD_NETPATH:
    case ERROR_PRINTER_DELETED:
    case ERROR_INVALID_PRINTER_STATE:
      return DeviceUnavailable;
    case ERROR_NOT_READY:
    case ERROR_BUSY:
    case ERROR_SEM_TIMEOUT:
    case ERROR_TIMEOUT:
    case ERROR_PRINTQ_FULL:
      return DeviceTimeout;
    case ERROR_OUT_OF_PAPER:
    // A full disk counts as being out of paper, since either leaves no room for more output.
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return OutOfPaper;
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
    case ERROR_DEVICE_REMOVED:
      return DeviceFault;
    // ERROR_ACCESS_DENIED, for example, has no case in this table and ends as DeviceIOError.
    default:
      return DeviceIOError;
  }
}

int input_error_for_windows_error(unsigned long error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return FileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE:
      return PathNotFound;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_BUSY:
      return PermissionDenied;
    // A refused access does not give PermissionDenied here; that is kept for files locked or in
    // use, in the cases above.
    case ERROR_ACCESS_DENIED:
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
    case ERROR_CANT_RESOLVE_FILENAME:
      return PathFileAccessError;
    case ERROR_NOT_READY:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_NO_MEDIA_IN_DRIVE:
      return DiskNotReady;
    case ERROR_CRC:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_READ_FAULT:
    case ERROR_UNRECOGNIZED_MEDIA:
      return DiskMediaError;
    default:
      return DeviceIOError;
  }
}

}  // namespace kvdemo
