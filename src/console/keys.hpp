#pragma once
// The keys the program looks at, and the prompt of a wait that any key ends.
//
// A key is a string: one character for a key with a character code, or two,
// code 0 and a scan code, for an extended key (function and cursor keys).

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

// Written where the title screen and the amortization table wait for a key.
inline constexpr std::string_view ContinuePrompt = "To continue, press any key.";

}  // namespace kvdemo
