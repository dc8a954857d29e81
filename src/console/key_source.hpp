#pragma once
// Where keys come from, as strings (console/keys.hpp). A key with a
// character code is that code: Enter is 13, ESC 27, and a character beyond
// ASCII gives its code in the PC's character set (128-255). Extended keys
// (function and cursor keys) are code 0 and the PC scan code.
//
// Reading keys shows nothing: the program presents the screen on its Display
// before it waits.

#include <chrono>
#include <string>

namespace kvdemo {

// How long pause_and_discard pauses: keys typed on while the report
// appears are dropped with it.
inline constexpr std::chrono::milliseconds DiscardPause{600};

class KeySource {
 public:
  virtual ~KeySource() = default;
  // Waits, without using the processor, until a key arrives and returns it.
  // Keys typed ahead are kept and taken one per call.
  virtual std::string wait() = 0;
  // Pauses for DiscardPause, then drops every key already waiting (the
  // fatal error stop wants a fresh key press).
  virtual void pause_and_discard() = 0;
};

}  // namespace kvdemo
