#pragma once
// The keys the program looks at, and the prompt of a wait that any key ends.
//
// A key is a string: one character for a key with a character code, or two,
// code 0 and a scan code, for an extended key (function and cursor keys).

#include <string>
#include <string_view>

namespace kvdemo {

// ESC is the one-character key of code 27. An extended key is never ESC,
// whatever its scan code.
inline constexpr char EscapeCode = 27;
inline constexpr std::string_view EscapeKey{&EscapeCode, 1};
constexpr bool is_escape(std::string_view key) { return key == EscapeKey; }

// Enter is code 13 and Backspace code 8 (the terminal's DEL arrives as
// Backspace, a line feed as Enter).
inline constexpr char EnterCode = 13;
inline constexpr std::string_view EnterKey{&EnterCode, 1};
inline constexpr char BackspaceCode = 8;
inline constexpr std::string_view BackspaceKey{&BackspaceCode, 1};

// The PC scan codes of the extended keys, the second character of their key.
namespace scan_code {
inline constexpr char F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68;
inline constexpr char Home = 71, Up = 72, PageUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PageDown = 81,
                      Insert = 82, Delete = 83;
inline constexpr char ShiftTab = 15, CtrlAt = 3;
inline constexpr char F11 = static_cast<char>(133), F12 = static_cast<char>(134);
}  // namespace scan_code

// The two-character key of an extended key.
inline std::string extended_key(char scan) { return std::string{'\0', scan}; }

// Written where the title screen and the amortization table wait for a key.
inline constexpr std::string_view ContinuePrompt = "To continue, press any key.";

}  // namespace kvdemo
