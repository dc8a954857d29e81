/*
 * Opens input files through Win32 calls and turns failures into the program's run-time errors.
 * Both public open methods go through open_file, which yields a handle or an error code, and
 * differ only in how they treat a missing file. A good handle passes to a WindowsByteSource, which
 * owns it, closes it on destruction and reads one block per fill. The location given at opening is
 * kept, so a later read error is raised with it too.
 */
#include "platform_windows/windows_file_system.hpp"

#include <windows.h>

#include <string>
#include <utility>

#include "console/buffered_byte_source.hpp"
#include "errors/run_time_error.hpp"
#include "platform_windows/windows_errors.hpp"
#include "platform_windows/windows_text.hpp"

namespace kvdemo {

namespace {

// A file open for reading, taken in the buffered source's blocks.
class WindowsByteSource : public BufferedByteSource {
 public:
  WindowsByteSource(HANDLE file, std::string name, ControlChannel& control, SourceLocation where)
      : file_(file), name_(std::move(name)), control_(control), where_(where) {}
  ~WindowsByteSource() override { ::CloseHandle(file_); }

 private:
  // Returns the number of bytes read; 0 stands for the end of the input, whether the file ran out
  // or the pipe's writer closed its end.
  std::size_t fill(unsigned char* into, std::size_t capacity) override {
    control_.answer_pending();
    DWORD count = 0;
    if (!::ReadFile(file_, into, static_cast<DWORD>(capacity), &count, nullptr)) {
      const DWORD error = ::GetLastError();
      if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;  // a pipe whose writer ended
      raise_run_time_error(input_error_for_windows_error(error), where_,
                           name_ + ": cannot be read: " + windows_error_text(error));
    }
    // ReadFile can block for long on a pipe, so an event that came meanwhile is answered before
    // the block is handed on.
    control_.answer_pending();
    return count;
  }

  HANDLE file_;
  std::string name_;
  ControlChannel& control_;
  SourceLocation where_;
};

// A colon counts as well, so C:data.txt is taken to name its place and the message leaves out the
// current directory.
bool has_folder(const std::string& name) { return name.find_first_of("\\/:") != std::string::npos; }

// "the current directory (C:\Users\user\src)", without the path if it cannot be had.
std::string current_directory() {
  wchar_t path[MAX_PATH * 2];
  const DWORD length = ::GetCurrentDirectoryW(MAX_PATH * 2, path);
  // The call returns the length without the terminator, or the size it needs when the buffer is
  // too small, so 520 or more means that path holds nothing usable.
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
  // INVALID_FILE_ATTRIBUTES has every bit set, the folder bit included, so it must be ruled out
  // first; the name then goes on to CreateFileW, which supplies the error.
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
    // Only absence gives null: a folder or a denied file is still raised as an error.
    if (opened.error == ERROR_FILE_NOT_FOUND || opened.error == ERROR_PATH_NOT_FOUND) return nullptr;
    raise_open_error(name, opened.error, where);
  }
  return std::make_unique<WindowsByteSource>(opened.file, name, control_, where);
}

}  // namespace kvdemo
