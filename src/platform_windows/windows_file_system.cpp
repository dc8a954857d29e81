#include "platform_windows/windows_file_system.hpp"

#include <windows.h>

#include <array>

#include "errors/run_time_error.hpp"
#include "platform_windows/windows_errors.hpp"
#include "platform_windows/windows_text.hpp"

namespace kvdemo {

namespace {

class WindowsByteSource : public ByteSource {
 public:
  WindowsByteSource(HANDLE file, std::string name, ControlChannel& control, SourceLocation where)
      : file_(file), name_(std::move(name)), control_(control), where_(where) {}
  ~WindowsByteSource() override { ::CloseHandle(file_); }
  WindowsByteSource(const WindowsByteSource&) = delete;
  WindowsByteSource& operator=(const WindowsByteSource&) = delete;

  int get() override {
    if (at_ == filled_ && !fill()) return -1;
    return buffer_[at_++];
  }

 private:
  bool fill() {
    if (at_end_) return false;
    control_.answer_pending();
    DWORD count = 0;
    if (!::ReadFile(file_, buffer_.data(), static_cast<DWORD>(buffer_.size()), &count, nullptr)) {
      const DWORD error = ::GetLastError();
      if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) {
        at_end_ = true;  // a pipe whose writer ended
        return false;
      }
      raise_run_time_error(input_error_for_windows_error(error), where_,
                           name_ + ": cannot be read: " + windows_error_text(error));
    }
    control_.answer_pending();
    if (count == 0) {
      at_end_ = true;
      return false;
    }
    at_ = 0;
    filled_ = count;
    return true;
  }

  HANDLE file_;
  std::string name_;
  ControlChannel& control_;
  SourceLocation where_;
  std::array<unsigned char, 4096> buffer_{};
  std::size_t at_ = 0;
  std::size_t filled_ = 0;
  bool at_end_ = false;
};

bool has_folder(const std::string& name) { return name.find_first_of("\\/:") != std::string::npos; }

// "the current directory (C:\Users\user\src)", without the path if it cannot be had.
std::string current_directory() {
  wchar_t path[MAX_PATH * 2];
  const DWORD length = ::GetCurrentDirectoryW(MAX_PATH * 2, path);
  if (length == 0 || length >= MAX_PATH * 2) return "the current directory";
  return "the current directory (" + from_wide(std::wstring_view(path, length)) + ")";
}

[[noreturn]] void raise_open_error(const std::string& name, DWORD error, SourceLocation where) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      raise_run_time_error(FileNotFound, where,
                           name + (has_folder(name) ? ": no such file" : ": no such file in " + current_directory()));
    case ERROR_PATH_NOT_FOUND:
      raise_run_time_error(PathNotFound, where, name + ": no such folder");
    case ERROR_DIRECTORY:
      raise_run_time_error(PathFileAccessError, where, name + ": is a folder, not a file");
    case ERROR_ACCESS_DENIED:
      raise_run_time_error(PathFileAccessError, where, name + ": access denied");
    default:
      raise_run_time_error(input_error_for_windows_error(error), where, name + ": " + windows_error_text(error));
  }
}

}  // namespace

namespace {

struct Opened {
  HANDLE file = INVALID_HANDLE_VALUE;
  DWORD error = 0;
};

Opened open_file(const std::string& name) {
  const std::wstring wide = to_wide(name);
  // A folder is refused by name: CreateFile opens it only with backup
  // semantics, and says "access denied" otherwise.
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return {INVALID_HANDLE_VALUE, ERROR_DIRECTORY};
  const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  return {file, file == INVALID_HANDLE_VALUE ? ::GetLastError() : 0};
}

}  // namespace

std::unique_ptr<ByteSource> WindowsFileSystem::open_for_input(const std::string& name, SourceLocation where) {
  const Opened opened = open_file(name);
  if (opened.file == INVALID_HANDLE_VALUE) raise_open_error(name, opened.error, where);
  return std::make_unique<WindowsByteSource>(opened.file, name, control_, where);
}

std::unique_ptr<ByteSource> WindowsFileSystem::open_if_present(const std::string& name, SourceLocation where) {
  const Opened opened = open_file(name);
  if (opened.file == INVALID_HANDLE_VALUE) {
    if (opened.error == ERROR_FILE_NOT_FOUND || opened.error == ERROR_PATH_NOT_FOUND) return nullptr;
    raise_open_error(name, opened.error, where);
  }
  return std::make_unique<WindowsByteSource>(opened.file, name, control_, where);
}

}  // namespace kvdemo
