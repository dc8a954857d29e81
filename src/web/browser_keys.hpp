#pragma once
// The page's keyboard: a browser's key press (its KeyboardEvent.key and the
// modifiers held) as the console's key, the same key the terminal gives for
// the same press.
//
// - A character is its code: letters, digits, the blank and punctuation as
//   they are, Enter 13, ESC 27, Backspace 8. A character beyond ASCII gives
//   its code in the PC's character set (é is 130), a character that set
//   lacks gives "?".
// - Cursor keys, Home, End, Page Up/Down, Insert, Delete, F2, F4, F8 and
//   F9 are extended keys: code 0 and the PC scan code. They are never ESC.
//   The other function keys are the browser's (F5 reloads, F11 is
//   fullscreen, ...).
// - A press with Ctrl, Alt or Meta held is the browser's (copying the
//   screen's text, its shortcuts), except where AltGr makes a character. So
//   are Tab and Shift+Tab, which move the focus to the page's controls and
//   back, and keys that give no character and name no extended key (Shift,
//   Caps Lock, a dead key, a key still being composed).

#include <string>
#include <string_view>

namespace kvdemo::web {

struct BrowserKeyPress {
  // KeyboardEvent.key, as code points: one character, or a key's name
  // ("Enter", "ArrowUp", "F5", ...).
  std::u32string_view key;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
  // AltGr held (KeyboardEvent.getModifierState("AltGraph")); some systems
  // report it as Ctrl and Alt together.
  bool alt_graph = false;
};

// The console's key for the press, or the empty string when the press is
// the browser's (see above).
std::string console_key(const BrowserKeyPress& press);

}  // namespace kvdemo::web
