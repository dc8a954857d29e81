#pragma once
// The keys of the Windows console's key events (ReadConsoleInputW), as the
// console's keys: the same keys the terminal's decoder gives for the same
// presses. Plain code: the caller hands in the fields of the event.
//
// - A press with a character is that character: Enter 13, Backspace 8, Tab
//   9, the control keys their codes, a character beyond ASCII its code in
//   the PC's character set (é is 130) or "?" where that set lacks it.
// - ESC is 27 (some consoles give its press without a character).
// - Cursor keys, Home, End, Page Up/Down, Insert, Delete and F1-F12 are
//   code 0 and the PC scan code, with or without Shift, Ctrl or Alt held;
//   Shift+Tab is code 0 and 15, Ctrl+@ (Ctrl+2, Ctrl+Space) code 0 and 3.
// - Releases, presses of Shift, Ctrl, Alt alone, and keys the terminal has
//   no key for give nothing.

#include <cstdint>
#include <optional>
#include <string>

namespace kvdemo {

// The fields of a KEY_EVENT_RECORD the key depends on.
struct ConsoleKeyPress {
  bool key_down = true;
  std::uint16_t virtual_key = 0;  // VK_ code
  char16_t character = 0;         // uChar.UnicodeChar: a UTF-16 unit, 0 for none
  bool shift = false;
  bool ctrl = false;
};

// Turns UTF-16 units into characters: a surrogate pair comes as two key
// events.
class ConsoleKeyTranslator {
 public:
  // The key of this press, if it gives one.
  std::optional<std::string> key(const ConsoleKeyPress& press);

 private:
  char16_t high_surrogate_ = 0;
};

}  // namespace kvdemo
