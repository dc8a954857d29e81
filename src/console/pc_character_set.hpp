#pragma once
// The PC's character set (code page 437): the characters beyond ASCII, codes
// 128 to 255, as a keyboard gives them to the program.

namespace kvdemo {

// The key a character beyond ASCII gives when it is typed: its PC character
// code, or "?" for one the set does not have (the key still counts).
char pc_key_character(char32_t character);

}  // namespace kvdemo
