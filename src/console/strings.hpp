#pragma once
// String helpers of the console. A refused argument is "Illegal function call".

#include <source_location>
#include <string>
#include <string_view>

namespace kvdemo {

// n blanks.
std::string blanks(int n, std::source_location where = std::source_location::current());
// n copies of the first character of text.
std::string repeat(int n, std::string_view text, std::source_location where = std::source_location::current());
// The one-character string of a code 0-255.
std::string character(int code, std::source_location where = std::source_location::current());
// A copy with a-z turned into A-Z; other bytes unchanged.
std::string upper_case(std::string_view text);
// Up to count characters from start (counted from 1); empty past the end.
std::string substring(std::string_view text, int start, int count,
                      std::source_location where = std::source_location::current());

}  // namespace kvdemo
