#include "platform/key_decoder.hpp"

namespace kvdemo {

namespace {

constexpr unsigned char Esc = 27;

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

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
  for (char c : bytes) step(static_cast<unsigned char>(c));
}

void KeyDecoder::expire() {
  if (state_ == State::Escape) emit(std::string(1, static_cast<char>(Esc)));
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

void KeyDecoder::discard() {
  keys_.clear();
  state_ = State::Ground;
  parameters_.clear();
  unknown_ = false;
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
      } else {
        // Nothing begins here: the ESC was a key of its own, and so is this byte.
        state_ = State::Ground;
        emit(std::string(1, static_cast<char>(Esc)));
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
        unknown_ = true;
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
  }
}

void KeyDecoder::ground(unsigned char byte) {
  if (byte == Esc) {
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
  }
  // Bytes above 127 are not keys of this keyboard and are dropped.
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
