#pragma once
// The keyboard as the console sees it. A key is a string: one character for a
// key with a character code (ESC is code 27, Enter 13), or two, code 0 and a
// scan code, for an extended key (function and cursor keys).
//
// The terminal behind a Keyboard also shows the screen: it presents page 0
// whenever the program waits, so each operation receives the screen.

#include <string>

namespace kvdemo {

class TextScreen;

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The waiting key, or the empty string; never waits.
  virtual std::string poll(TextScreen& screen) = 0;
  // Waits, without using the processor, until a key arrives and returns it.
  // Keys typed ahead are kept and taken one per call.
  virtual std::string wait(TextScreen& screen) = 0;
  // Pauses briefly, then drops every key already waiting (used by the
  // fatal error stop, which wants a fresh key press).
  virtual void pause_and_discard(TextScreen& screen) = 0;
};

}  // namespace kvdemo
