/*
 * Sends printouts through the Windows spooler or straight to a device or file, as
 * make_printer_port picks from the form of the destination. Both ports open on the first write if
 * open was not called, push bytes until all are taken, and finish the printout in close, after
 * which the same port can be opened again. A failure goes through the port's own fail, which marks
 * failed_ before raising the error; the mark alters the clean-up, and the next real open clears
 * it.
 */
#include "platform_windows/windows_printer_ports.hpp"

#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "errors/run_time_error.hpp"
#include "platform_windows/windows_errors.hpp"
#include "platform_windows/windows_text.hpp"

namespace kvdemo {

// ---------------------------------------------------------------------------
// The spooler
// ---------------------------------------------------------------------------

SpoolerPrinterPort::~SpoolerPrinterPort() { let_go(); }

// failed_ must be set before let_go, which reads it to choose between aborting the job and ending
// it. Callers fetch GetLastError beforehand, because the clean-up makes system calls of its own.
void SpoolerPrinterPort::fail(int number, const std::string& what, SourceLocation where) {
  failed_ = true;
  let_go();
  raise_run_time_error(number, where, "printer: " + what);
}

// Can be called in any state: it does nothing without a handle and ends a job only if one was
// started. From the destructor, a started job that has not failed is still handed to the spooler,
// with no error reported.
void SpoolerPrinterPort::let_go() {
  if (handle_ == nullptr) return;
  if (document_started_) {
    // A job that failed on its way is withdrawn, not printed half.
    if (failed_) {
      ::AbortPrinter(handle_);
    } else {
      ::EndPagePrinter(handle_);
      ::EndDocPrinter(handle_);
    }
  }
  ::ClosePrinter(handle_);
  handle_ = nullptr;
  document_started_ = false;
}

void SpoolerPrinterPort::open(SourceLocation where) {
  if (handle_ != nullptr) return;
  failed_ = false;
  std::wstring name = to_wide(printer_);
  if (name.empty()) {
    // The first call only reports the size in characters with the terminator: a default printer
    // named Lab gives 4, no default gives 0.
    DWORD size = 0;
    ::GetDefaultPrinterW(nullptr, &size);
    std::vector<wchar_t> buffer(std::max<DWORD>(size, 1));
    if (size == 0 || !::GetDefaultPrinterW(buffer.data(), &size)) {
      fail(DeviceUnavailable, "no default printer", where);
    }
    name = buffer.data();
  }
  shown_name_ = from_wide(name);
  HANDLE handle = nullptr;
  if (!::OpenPrinterW(name.data(), &handle, nullptr)) {
    const DWORD error = ::GetLastError();
    fail(DeviceUnavailable, shown_name_ + ": no such printer (" + windows_error_text(error) + ")", where);
  }
  // Stored before the checks below, so that fail closes the printer when one of them raises.
  handle_ = handle;
  // A paused printer takes the job but prints nothing: not ready.
  DWORD needed = 0;
  ::GetPrinterW(handle_, 2, nullptr, 0, &needed);
  // The record is followed by its strings, so its size has to be asked first. If either query
  // fails, the pause check is skipped and the job is tried anyway.
  if (needed > 0) {
    std::vector<unsigned char> info(needed);
    if (::GetPrinterW(handle_, 2, info.data(), needed, &needed)) {
      const auto* printer = reinterpret_cast<const PRINTER_INFO_2W*>(info.data());
      if (printer->Status & PRINTER_STATUS_PAUSED) fail(DeviceTimeout, shown_name_ + ": the printer is paused", where);
    }
  }
  std::wstring title = to_wide(title_);
  std::wstring datatype = L"RAW";
  DOC_INFO_1W document{title.data(), nullptr, datatype.data()};
  if (::StartDocPrinterW(handle_, 1, reinterpret_cast<BYTE*>(&document)) == 0) {
    const DWORD error = ::GetLastError();
    fail(DeviceIOError, shown_name_ + ": the job was refused (" + windows_error_text(error) + ")", where);
  }
  document_started_ = true;
  ::StartPagePrinter(handle_);
}

void SpoolerPrinterPort::write(std::string_view bytes, SourceLocation where) {
  if (handle_ == nullptr) open(where);
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!::WritePrinter(handle_, const_cast<char*>(bytes.data()), static_cast<DWORD>(bytes.size()), &written) ||
        written == 0) {
      const DWORD error = ::GetLastError();
      fail(printer_error_for_windows_error(error), shown_name_ + ": " + windows_error_text(error), where);
    }
    // The spooler may take part of the bytes: of 100 with 60 written, the last 40 go round again.
    // A call that takes none counts as a failure, or the loop would not end.
    bytes.remove_prefix(written);
  }
}

void SpoolerPrinterPort::close() {
  if (handle_ == nullptr) return;
  const bool submit = document_started_ && !failed_;
  if (submit) {
    ::EndPagePrinter(handle_);
    const bool ended = ::EndDocPrinter(handle_) != 0;
    const DWORD error = ::GetLastError();
    // Cleared before fail, since the job has been ended already and let_go must not abort it as
    // well.
    document_started_ = false;
    if (!ended) fail(DeviceIOError, shown_name_ + ": the job was refused (" + windows_error_text(error) + ")",
                     SourceLocation::current());
  }
  let_go();
  // A title holds for one printout; the next gets the order form's unless another is set.
  title_ = std::string(OrderFormTitle);
}

// ---------------------------------------------------------------------------
// Devices and files
// ---------------------------------------------------------------------------

bool is_device_name(std::string_view destination) {
  // \\.\lpt1: is cut to lpt1 and matches as LPT1, while LPT0 fails on the digit and LPT10 on the
  // length.
  if (destination.starts_with("\\\\.\\")) destination.remove_prefix(4);
  if (destination.ends_with(':')) destination.remove_suffix(1);
  std::string upper(destination);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  if (upper == "PRN") return true;
  return upper.size() == 4 && (upper.starts_with("LPT") || upper.starts_with("COM")) && upper[3] >= '1' &&
         upper[3] <= '9';
}

FilePrinterPort::~FilePrinterPort() {
  if (handle_ != nullptr) ::CloseHandle(handle_);
}

void FilePrinterPort::fail(unsigned long error, SourceLocation where) {
  failed_ = true;
  std::string what;
  switch (error) {
    case ERROR_FILE_NOT_FOUND: what = is_device_name(path_) ? "no such device" : "no such file"; break;
    case ERROR_PATH_NOT_FOUND: what = "no such folder"; break;
    case ERROR_ACCESS_DENIED: what = "access denied"; break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: what = "no room left (out of paper)"; break;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA: what = "the device went away (nothing reads it any more)"; break;
    default: what = windows_error_text(error); break;
  }
  raise_run_time_error(printer_error_for_windows_error(error), where, "printer: " + path_ + ": " + what);
}

void FilePrinterPort::open(SourceLocation where) {
  if (handle_ != nullptr) return;
  control_.answer_pending();
  failed_ = false;
  const bool device = is_device_name(path_);
  std::string path = path_;
  if (device && !path.starts_with("\\\\.\\")) {
    path = "\\\\.\\" + path;
    if (path.ends_with(':')) path.pop_back();
  }
  // A device is opened as it is; a file is made where it is not there and
  // starts empty at the first printout of the run.
  const DWORD disposition = device ? OPEN_EXISTING : opened_before_ ? OPEN_ALWAYS : CREATE_ALWAYS;
  const HANDLE handle = ::CreateFileW(to_wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) fail(::GetLastError(), where);
  handle_ = handle;
  // OPEN_ALWAYS leaves the position at 0, where a second printout would overwrite the first.
  if (!device) ::SetFilePointer(handle_, 0, nullptr, FILE_END);
  // Set only after a successful open, so a failed first try does not stop the next one from
  // emptying the file.
  opened_before_ = true;
}

void FilePrinterPort::write(std::string_view bytes, SourceLocation where) {
  if (handle_ == nullptr) open(where);
  while (!bytes.empty()) {
    control_.answer_pending();
    DWORD written = 0;
    if (!::WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
      fail(::GetLastError(), where);
    }
    if (written == 0) fail(ERROR_NOT_READY, where);
    bytes.remove_prefix(written);
  }
}

void FilePrinterPort::close() {
  if (handle_ == nullptr) return;
  const BOOL flushed = ::FlushFileBuffers(handle_);
  const DWORD error = ::GetLastError();
  ::CloseHandle(handle_);
  handle_ = nullptr;
  // A device may not flush (ERROR_INVALID_FUNCTION); a file that could not
  // take what was written says so here.
  if (!flushed && !failed_ && (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL)) {
    fail(error, SourceLocation::current());
  }
}

std::unique_ptr<PrinterPort> make_printer_port(const std::string& destination, ControlChannel& control) {
  // A bare out.txt has none of these characters and so names a spooler printer; .\out.txt names a
  // file.
  if (is_device_name(destination) || destination.find_first_of("\\/:") != std::string::npos) {
    return std::make_unique<FilePrinterPort>(destination, control);
  }
  return std::make_unique<SpoolerPrinterPort>(destination);
}

}  // namespace kvdemo
