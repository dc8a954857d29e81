/*
 * Builds the console's strings, checking numeric arguments first, so that a negative count never
 * reaches the conversion to std::size_t, where it would become huge.
 */
#include "console/strings.hpp"

#include "errors/run_time_error.hpp"

namespace kvdemo {

std::string blanks(int n, SourceLocation where) {
  if (n < 0) raise_run_time_error(IllegalFunctionCall, where);
  return std::string(static_cast<std::size_t>(n), ' ');
}

std::string repeat(int n, std::string_view text, SourceLocation where) {
  // Empty text is refused even when n is 0, since front() needs a character.
  if (n < 0 || text.empty()) raise_run_time_error(IllegalFunctionCall, where);
  return std::string(static_cast<std::size_t>(n), text.front());
}

std::string character(int code, SourceLocation where) {
  if (code < 0 || code > 255) raise_run_time_error(IllegalFunctionCall, where);
  return std::string(1, static_cast<char>(static_cast<unsigned char>(code)));
}

std::string upper_case(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upper_case(c);
  return out;
}

std::string substring(std::string_view text, int start, int count, SourceLocation where) {
  if (start < 1 || count < 0) raise_run_time_error(IllegalFunctionCall, where);
  const auto from = static_cast<std::size_t>(start - 1);
  if (from >= text.size()) return {};
  // substr cuts the count to what is left: "HELLO" from 4 for 10 gives "LO".
  return std::string(text.substr(from, static_cast<std::size_t>(count)));
}

}  // namespace kvdemo
