/*
 * Sorts an errno value into a run-time error number; a code not listed becomes DeviceIOError.
 */
#include "console/input_file.hpp"

#include <cerrno>

#include "console/run_time_error.hpp"

namespace kvdemo {

int input_error_for_errno(int error_number) {
  switch (error_number) {
    case ENOENT:
      return FileNotFound;
    case ENOTDIR:
      return PathNotFound;
    case EBUSY:
    case ETXTBSY:
    // On Linux EAGAIN has this same value, so a case for it as well would be a duplicate and not
    // compile.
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

}  // namespace kvdemo
