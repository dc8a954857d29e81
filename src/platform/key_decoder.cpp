#include "platform/key_decoder.hpp"

#include "console/keys.hpp"

namespace kvdemo {

namespace {


bool is_parameter_byte(unsigned char b) { return b >= 0x30 && b <= 0x3F; }
bool is_intermediate_byte(unsigned char b) { return b >= 0x20 && b <= 0x2F; }
bool is_final_byte(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

// The key of "CSI <number> ~" (also rxvt's "^" form).
int tilde_scan_code(int number) {
  switch (number) {
    case 1: case 7: return scan_code::Home;
    case 2: return scan_code::Insert;
    case 3: return scan_code::Delete;
    case 4: case 8: return scan_code::End;
    case 5: return scan_code::PageUp;
    case 6: return scan_code::PageDown;
    case 11: return scan_code::F1;
    case 12: return scan_code::F2;
    case 13: return scan_code::F3;
    case 14: return scan_code::F4;
    case 15: return scan_code::F5;
    case 17: return scan_code::F6;
    case 18: return scan_code::F7;
    case 19: return scan_code::F8;
    case 20: return scan_code::F9;
    case 21: return scan_code::F10;
    case 23: return static_cast<unsigned char>(scan_code::F11);
    case 24: return static_cast<unsigned char>(scan_code::F12);
    default: return -1;
  }
}

// The key of a letter final, shared by the CSI and SS3 forms.
int letter_scan_code(unsigned char final_byte) {
  switch (final_byte) {
    case 'A': return scan_code::Up;
    case 'B': return scan_code::Down;
    case 'C': return scan_code::Right;
    case 'D': return scan_code::Left;
    case 'H': return scan_code::Home;
    case 'F': return scan_code::End;
    case 'P': return scan_code::F1;
    case 'Q': return scan_code::F2;
    case 'R': return scan_code::F3;
    case 'S': return scan_code::F4;
    default: return -1;
  }
}

// How many bytes follow a UTF-8 lead byte; -1 for a byte that leads nothing.
int continuation_count(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return -1;
}

// The character of a complete UTF-8 sequence; -1 for an overlong form, a
// surrogate or a value past U+10FFFF.
long decode_utf8(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  long value = lead & (bytes.size() == 2 ? 0x1F : bytes.size() == 3 ? 0x0F : 0x07);
  for (std::size_t i = 1; i < bytes.size(); ++i) value = (value << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
  static constexpr long Least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < Least[bytes.size()] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return -1;
  return value;
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
  for (char c : bytes) step(static_cast<unsigned char>(c));
}

void KeyDecoder::expire() {
  if (state_ == State::Escape) emit(std::string(EscapeKey));
  if ((state_ == State::String || state_ == State::StringEscape) && string_.size() == 1) {
    // ESC P or ESC ] and nothing after it: two keys (Alt+P), not a string.
    emit(std::string(EscapeKey));
    emit(string_);
  }
  string_.clear();
  if (state_ == State::Character) emit_held_bytes();
  // An unfinished sequence is dropped: it came from a key, not from ESC.
  state_ = State::Ground;
  parameters_.clear();
  unknown_ = false;
}

std::string KeyDecoder::take_key() {
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

std::string KeyDecoder::take_reply() {
  if (replies_.empty()) return {};
  std::string reply = std::move(replies_.front());
  replies_.pop_front();
  return reply;
}

void KeyDecoder::discard() {
  keys_.clear();
  string_.clear();
  state_ = State::Ground;
  parameters_.clear();
  unknown_ = false;
  held_.clear();
}

void KeyDecoder::step(unsigned char byte) {
  switch (state_) {
    case State::Ground:
      ground(byte);
      return;
    case State::Escape:
      if (byte == '[') {
        state_ = State::Csi;
      } else if (byte == 'O') {
        state_ = State::Ss3;
      } else if (byte == 'P' || byte == ']' || byte == '_' || byte == '^' || byte == 'X') {
        state_ = State::String;
        string_.assign(1, static_cast<char>(byte));
      } else {
        // Nothing begins here: the ESC was a key of its own, and so is this byte.
        state_ = State::Ground;
        emit(std::string(EscapeKey));
        ground(byte);
      }
      return;
    case State::Csi:
      if (byte == '[' && parameters_.empty() && !unknown_) {
        state_ = State::CsiBracket;  // the Linux console's F1-F5: ESC [ [ A-E
      } else if (is_parameter_byte(byte)) {
        if (byte >= 0x3C) unknown_ = true;  // a private marker: a report, not a key
        if (parameters_.size() < MaxParameters) {
          parameters_.push_back(static_cast<char>(byte));
        } else {
          unknown_ = true;
        }
      } else if (is_intermediate_byte(byte)) {
        unknown_ = true;  // kept with the parameters: a mode report ends in "$y"
        if (parameters_.size() < MaxParameters) parameters_.push_back(static_cast<char>(byte));
      } else if (byte == 'M' && parameters_.empty() && !unknown_) {
        // A mouse report: its button and position follow as three bytes.
        state_ = State::Mouse;
        mouse_bytes_left_ = 3;
      } else if (is_final_byte(byte)) {
        finish_csi(byte);
      } else {
        // A control or non-ASCII byte breaks the sequence off; the byte counts on its own.
        expire();
        ground(byte);
      }
      return;
    case State::CsiBracket:
      state_ = State::Ground;
      if (byte >= 'A' && byte <= 'E') {
        emit(extended_key(static_cast<char>(scan_code::F1 + (byte - 'A'))));
      } else if (!is_final_byte(byte) && !is_parameter_byte(byte) && !is_intermediate_byte(byte)) {
        ground(byte);
      }
      return;
    case State::Ss3:
      if (is_parameter_byte(byte)) {
        if (parameters_.size() < MaxParameters) parameters_.push_back(static_cast<char>(byte));
      } else if (is_final_byte(byte)) {
        finish_ss3(byte);
      } else if (is_intermediate_byte(byte)) {
        unknown_ = true;
      } else {
        expire();
        ground(byte);
      }
      return;
    case State::Mouse:
      if (--mouse_bytes_left_ == 0) state_ = State::Ground;
      return;
    case State::Character:
      character_byte(byte);
      return;
    case State::String:
    case State::StringEscape:
      string_byte(byte);
      return;
  }
}

void KeyDecoder::string_byte(unsigned char byte) {
  if (state_ == State::StringEscape) {
    if (byte == '\\') {
      finish_string();  // ESC \ (ST) ends it
      return;
    }
    // Any other ESC breaks the string off and starts afresh.
    string_.clear();
    state_ = State::Escape;
    parameters_.clear();
    unknown_ = false;
    step(byte);
    return;
  }
  if (byte == EscapeCode) {
    state_ = State::StringEscape;
  } else if (byte == 0x07 && string_[0] == ']') {
    finish_string();  // an operating system command may end with BEL
  } else if (byte == 0x18 || byte == 0x1A) {
    string_.clear();  // CAN and SUB cancel it
    state_ = State::Ground;
  } else if (string_.size() < MaxReplyLength) {
    string_.push_back(static_cast<char>(byte));
  }
}

void KeyDecoder::finish_string() {
  state_ = State::Ground;
  if ((string_[0] == 'P' || string_[0] == ']') && replies_.size() < MaxReplies) replies_.push_back(string_);
  string_.clear();
}

void KeyDecoder::character_byte(unsigned char byte) {
  if (byte < 0x80 || byte > 0xBF) {
    // Not a continuation: what came so far was no UTF-8, and this byte starts afresh.
    emit_held_bytes();
    state_ = State::Ground;
    ground(byte);
    return;
  }
  held_.push_back(static_cast<char>(byte));
  if (--continuation_left_ > 0) return;
  state_ = State::Ground;
  const long character = decode_utf8(held_);
  if (character < 0) {
    emit_held_bytes();
  } else {
    emit_character(static_cast<char32_t>(character));
  }
  held_.clear();
}

void KeyDecoder::emit_character(char32_t character) {
  emit(std::string(1, pc_key_character(character)));
}

void KeyDecoder::emit_held_bytes() {
  for (char byte : held_) emit_character(static_cast<unsigned char>(byte));
  held_.clear();
}

void KeyDecoder::ground(unsigned char byte) {
  if (byte == EscapeCode) {
    state_ = State::Escape;
    parameters_.clear();
    unknown_ = false;
  } else if (byte == 127) {
    emit("\b");  // DEL is the Backspace key
  } else if (byte == '\n') {
    emit("\r");  // a line feed (from a pipe, or Ctrl+J) is Enter
  } else if (byte == 0) {
    emit(extended_key(scan_code::CtrlAt));
  } else if (byte < 128) {
    emit(std::string(1, static_cast<char>(byte)));
  } else if (const int more = continuation_count(byte); more > 0) {
    state_ = State::Character;
    held_.assign(1, static_cast<char>(byte));
    continuation_left_ = more;
  } else {
    emit_character(byte);  // a Latin-1 character
  }
}

int KeyDecoder::first_parameter() const {
  int value = -1;
  for (char c : parameters_) {
    if (c < '0' || c > '9') break;
    value = (value < 0 ? 0 : value) * 10 + (c - '0');
    if (value > 9999) return -1;
  }
  return value;
}

void KeyDecoder::finish_csi(unsigned char final_byte) {
  if (final_byte == 'c' && !parameters_.empty() && parameters_[0] == '?' && replies_.size() < MaxReplies) {
    replies_.push_back("[" + parameters_ + "c");  // the device attributes report
  } else if (final_byte == 'y' && parameters_.starts_with('?') && parameters_.ends_with('$') &&
             replies_.size() < MaxReplies) {
    replies_.push_back("[" + parameters_ + "y");  // a private mode's report (DECRPM)
  } else if (final_byte == 'R' && !unknown_ && parameters_.find(';') != std::string::npos &&
             replies_.size() < MaxReplies) {
    // The cursor's position (CPR); on row 1 it reads as a modified F3 as well.
    replies_.push_back("[" + parameters_ + "R");
  }
  const bool known = !unknown_;
  const int number = first_parameter();
  state_ = State::Ground;
  unknown_ = false;
  int scan = -1;
  if (known) {
    if (final_byte == '~' || final_byte == '^') {
      scan = tilde_scan_code(number);
    } else if (final_byte == 'Z') {
      scan = scan_code::ShiftTab;
    } else if (number <= 1) {
      // Letter finals carry no number, or 1 followed by a modifier ("1;5A").
      scan = letter_scan_code(final_byte);
    }
  }
  parameters_.clear();
  if (scan >= 0) emit(extended_key(static_cast<char>(scan)));
}

void KeyDecoder::finish_ss3(unsigned char final_byte) {
  const bool known = !unknown_;
  state_ = State::Ground;
  unknown_ = false;
  parameters_.clear();
  if (!known) return;
  const int scan = letter_scan_code(final_byte);
  if (scan >= 0) {
    emit(extended_key(static_cast<char>(scan)));
  } else if (final_byte == 'M') {
    emit("\r");  // keypad Enter in application mode
  } else if (final_byte >= 'j' && final_byte <= 'y') {
    // The keypad in application mode: * + , - . / and the digits.
    static constexpr char keypad[] = "*+,-./0123456789";
    emit(std::string(1, keypad[final_byte - 'j']));
  } else if (final_byte == 'X') {
    emit("=");
  }
}

}  // namespace kvdemo
