#pragma once
// Where keys come from. A key is a string: one character for a key with a
// character code (ESC is code 27, Enter 13; a character beyond ASCII gives
// its code in the PC's character set, 128-255), or two, code 0 and a scan
// code, for an extended key (function and cursor keys).
//
// Reading keys shows nothing: the program presents the screen on its Display
// before it waits.

#include <string>

namespace kvdemo {

class KeySource {
 public:
  virtual ~KeySource() = default;
  // Waits, without using the processor, until a key arrives and returns it.
  // Keys typed ahead are kept and taken one per call.
  virtual std::string wait() = 0;
  // Pauses briefly, then drops every key already waiting (the fatal error
  // stop wants a fresh key press).
  virtual void pause_and_discard() = 0;
};

}  // namespace kvdemo
