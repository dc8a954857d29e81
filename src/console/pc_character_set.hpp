#pragma once
// The PC's character set (code page 437): the characters beyond ASCII, codes
// 128 to 255, as a keyboard gives them to the program.

namespace kvdemo {

// The PC character code (128-255) of a character beyond ASCII, or -1 when
// the PC's character set has no such character.
int pc_character_code(char32_t character);

}  // namespace kvdemo
