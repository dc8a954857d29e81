#pragma once
// Turns the bytes a terminal sends for key presses into the console's keys.
//
// A key with a character code is one character: letters, digits, Enter (13),
// ESC (27), Tab (9), Backspace (8, also for DEL 127) and the control keys.
// Cursor keys, Home, End, Page Up/Down, Insert, Delete and F1-F12 are two
// characters, code 0 and the PC scan code, whichever escape sequence form
// (CSI or SS3, with or without modifiers) the terminal sends. Escape
// sequences that name no key are swallowed whole; they never give ESC. So is
// a mouse report (ESC [ M and three bytes), which a terminal left in a mouse
// mode by another program may send.
//
// The terminal's answers to the program's questions are not keys: a device
// attributes report (CSI ? ... c), a private mode's report (CSI ? ... $ y),
// a cursor position report (CSI row ; column R, which on row 1 reads as a
// modified F3 key too), a control string (DCS, ESC P ... ST) and an operating system command
// (OSC, ESC ] ... BEL or ST) are kept apart as replies, in the order they
// came (take_reply), and never become keys. Other strings (APC, PM, SOS)
// are swallowed whole. An ESC P or ESC ] that nothing
// follows before the continuation deadline is the two keys, as before.
//
// A character beyond ASCII (é, ü, £, as UTF-8) is one key with a character
// code: its code in the PC's character set (code page 437: é is 130, ü 129,
// £ 156). A character that set lacks (€, or any other) is the key "?".
// Bytes that are not UTF-8 are taken as Latin-1 characters, one each.
//
// The decoder knows nothing of time. While a sequence (or a character) is
// incomplete it holds the bytes back (awaiting_continuation); the caller
// waits a few tens of milliseconds for more and then calls expire(), which
// turns a lone ESC into the ESC key and drops an unfinished sequence.

#include <chrono>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "console/keys.hpp"
#include "console/pc_character_set.hpp"

namespace kvdemo {

class KeyDecoder {
 public:
  // How long the rest of an escape sequence may take to arrive: a lone ESC
  // held longer than this is the ESC key. Every platform that decodes key
  // bytes waits this long (the terminal's reader, the Windows console's
  // keys from a pipe).
  static constexpr std::chrono::milliseconds EscapeWait{35};
  // Bytes as they were read; a sequence may be split across calls.
  void feed(std::string_view bytes);
  // The continuation deadline has passed: a lone ESC becomes the ESC key, an
  // unfinished sequence is dropped.
  void expire();
  // True while bytes are held back waiting for the rest of a sequence.
  bool awaiting_continuation() const { return state_ != State::Ground; }

  bool has_key() const { return !keys_.empty(); }
  // The oldest decoded key; the empty string when there is none.
  std::string take_key();
  // The terminal's replies: "[?62;22c", "P1$r0;38:2::1:2:3m", "]4;1;rgb:cdcd/0000/0000"
  // (without ESC and the string's terminator).
  bool has_reply() const { return !replies_.empty(); }
  std::string take_reply();
  // Drops every decoded key and any sequence in progress.
  void discard();

 private:
  enum class State { Ground, Escape, Csi, CsiBracket, Ss3, Mouse, Character, String, StringEscape };
  void step(unsigned char byte);
  void ground(unsigned char byte);
  void character_byte(unsigned char byte);
  // The key of a character beyond ASCII.
  void emit_character(char32_t character);
  // The bytes of an unfinished character, each a Latin-1 character.
  void emit_held_bytes();
  void finish_csi(unsigned char final_byte);
  void finish_ss3(unsigned char final_byte);
  void string_byte(unsigned char byte);
  void finish_string();
  void emit(std::string key) { keys_.push_back(std::move(key)); }
  int first_parameter() const;

  static constexpr std::size_t MaxParameters = 16;
  // The most of a reply kept, and the most replies kept unread: a terminal
  // that never stops answering takes no more memory than this.
  static constexpr std::size_t MaxReplyLength = 256;
  static constexpr std::size_t MaxReplies = 64;

  State state_ = State::Ground;
  std::string parameters_;  // parameter bytes of the sequence in progress (at most MaxParameters kept)
  // Set when the sequence can name no key (a private marker, an
  // intermediate byte, too many parameters): it is then swallowed whole.
  bool unknown_ = false;
  int mouse_bytes_left_ = 0;
  // The character in progress: its bytes so far and how many are to come.
  std::string held_;
  int continuation_left_ = 0;
  std::deque<std::string> keys_;
  // The string in progress: its introducer and what came so far.
  std::string string_;
  std::deque<std::string> replies_;
};

}  // namespace kvdemo
