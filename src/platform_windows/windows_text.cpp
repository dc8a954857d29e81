/*
 * Converts between UTF-8 and UTF-16 and fetches system messages as UTF-8. Each conversion calls
 * the system twice, once for the size and once to fill a string of exactly that size.
 */
#include "platform_windows/windows_text.hpp"

#include <windows.h>

namespace kvdemo {

std::wstring to_wide(std::string_view text) {
  // A length of 0 makes the system call fail, so empty text is answered here.
  if (text.empty()) return {};
  const int size = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

std::string from_wide(std::wstring_view text) {
  if (text.empty()) return {};
  const int size =
      ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size, nullptr,
                        nullptr);
  return narrow;
}

std::string windows_error_text(unsigned long error) {
  wchar_t* buffer = nullptr;
  // The system allocates the message, so it is copied and then released with LocalFree. Marks such
  // as %1 are left as they are, since no arguments are given for them.
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
      MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::string text;
  if (length > 0 && buffer != nullptr) text = from_wide(std::wstring_view(buffer, length));
  if (buffer != nullptr) ::LocalFree(buffer);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  // A code without a message still gets words, such as Windows error 12345.
  if (text.empty()) text = "Windows error " + std::to_string(error);
  return text;
}

}  // namespace kvdemo
