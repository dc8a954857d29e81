#pragma once
// The PC's character set (code page 437): the characters beyond ASCII, codes
// 128 to 255, as a keyboard gives them to the program and as the screen
// shows them (the loan program's chart draws with its block characters).

#include <string>

namespace kvdemo {

// The PC's block and line characters that the loan program's chart draws.
namespace pc_characters {
inline constexpr unsigned char FullBlock = 219;
inline constexpr unsigned char LowerHalfBlock = 220;
inline constexpr unsigned char UpperHalfBlock = 223;
inline constexpr unsigned char VerticalLine = 179;
inline constexpr unsigned char Corner = 192;  // up and right
inline constexpr unsigned char HorizontalLine = 196;
inline constexpr unsigned char Tick = 193;  // up from a horizontal line
}  // namespace pc_characters

// Whether a cell's character is one of the PC's characters beyond ASCII.
constexpr bool is_pc_graphic(char character) { return static_cast<unsigned char>(character) >= 128; }

// The character as Unicode: ASCII as it is, a code from 128 to 255 as the
// character code page 437 has there (219, the full block, is U+2588).
char16_t pc_character_unicode(char character);
// The same as UTF-8.
std::string pc_character_utf8(char character);

// The key a character beyond ASCII gives when it is typed: its PC character
// code, or "?" for one the set does not have (the key still counts).
char pc_key_character(char32_t character);

}  // namespace kvdemo
