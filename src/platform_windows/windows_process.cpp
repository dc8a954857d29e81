/*
 * Answers questions about the running process (its environment, output handle and folder) and
 * writes plain text to the standard handles. Both writers share write_all, and
 * configuration_file_places builds its ordered list from the current directory,
 * environment_variable and program_folder. System text passes through from_wide, so callers get
 * UTF-8.
 */
#include "platform_windows/windows_process.hpp"

#include <windows.h>

#include "platform_windows/windows_text.hpp"

namespace kvdemo {

namespace {

// WriteFile may take only part of the text, so the rest is sent again; a write of nothing counts
// as failure and keeps the loop from running forever.
bool write_all(HANDLE handle, std::string_view text, std::string* why) {
  while (!text.empty()) {
    DWORD written = 0;
    if (!::WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) || written == 0) {
      if (why != nullptr) *why = windows_error_text(::GetLastError());
      return false;
    }
    text.remove_prefix(written);
  }
  return true;
}

}  // namespace

std::optional<std::string> environment_variable(const char* name) {
  const std::wstring wide = to_wide(name);
  const DWORD size = ::GetEnvironmentVariableW(wide.c_str(), nullptr, 0);
  if (size == 0) return std::nullopt;
  // This size counts the terminator and the next length does not: for abc they are 4 and 3, so
  // resize drops the extra character.
  std::wstring value(size, L'\0');
  const DWORD length = ::GetEnvironmentVariableW(wide.c_str(), value.data(), size);
  value.resize(length);
  return from_wide(value);
}

bool standard_output_is_console() {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

bool write_to_standard_output(std::string_view text, std::string* why) {
  return write_all(::GetStdHandle(STD_OUTPUT_HANDLE), text, why);
}

void report_to_standard_error(std::string_view line) {
  write_all(::GetStdHandle(STD_ERROR_HANDLE), std::string(line) + "\n", nullptr);
}

std::string program_folder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return ".";
    // A cut-off path returns the full buffer size, so only a smaller length proves that it fitted;
    // otherwise the buffer grows from 260 to 520 and so on.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const auto separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? "." : from_wide(std::wstring_view(path).substr(0, separator));
}

std::vector<FilePlace> configuration_file_places(std::string_view folder, std::string_view file_name) {
  const std::string name(file_name);
  std::vector<FilePlace> places;
  wchar_t path[MAX_PATH * 2];
  const DWORD length = ::GetCurrentDirectoryW(MAX_PATH * 2, path);
  places.push_back({name, length > 0 && length < MAX_PATH * 2
                              ? "the current directory (" + from_wide(std::wstring_view(path, length)) + ")"
                              : std::string("the current directory")});
  // An empty APPDATA is skipped, as it would turn the place into a path from the drive's root.
  if (const auto appdata = environment_variable("APPDATA"); appdata && !appdata->empty()) {
    const std::string place = *appdata + "\\" + std::string(folder);
    places.push_back({place + "\\" + name, place});
  }
  const std::string beside = program_folder();
  places.push_back({beside + "\\" + name, beside});
  return places;
}

}  // namespace kvdemo
