#pragma once
// Text between the program (UTF-8) and Windows's wide-character calls, and
// Windows's words for its errors.

#include <string>
#include <string_view>

namespace kvdemo {

std::wstring to_wide(std::string_view text);
std::string from_wide(std::wstring_view text);
// The system's message for an error code (GetLastError), without its line
// end: "The system cannot find the file specified."
std::string windows_error_text(unsigned long error);

}  // namespace kvdemo
