#pragma once
// String helpers of the console. A refused argument is "Illegal function call".

#include "errors/source_location.hpp"
#include <string>
#include <string_view>

namespace kvdemo {

// n blanks.
std::string blanks(int n, SourceLocation where = SourceLocation::current());
// n copies of the first character of text.
std::string repeat(int n, std::string_view text, SourceLocation where = SourceLocation::current());
// The one-character string of a code 0-255.
std::string character(int code, SourceLocation where = SourceLocation::current());
// A letter a-z as A-Z; any other byte unchanged.
constexpr char upper_case(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
// A copy with a-z turned into A-Z; other bytes unchanged.
std::string upper_case(std::string_view text);
// Up to count characters from start (counted from 1); empty past the end.
std::string substring(std::string_view text, int start, int count,
                      SourceLocation where = SourceLocation::current());

}  // namespace kvdemo
