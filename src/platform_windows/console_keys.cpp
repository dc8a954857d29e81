/*
 * Turns one console key event into the byte string the program takes as a key. The tests run from
 * the special to the general: extended keys by their virtual key code, then Shift+Tab, then
 * presses without a character, and last the UTF-16 unit itself. The only state kept between calls
 * is the first half of a surrogate pair, so the events must be handed in one by one, in the order
 * they came.
 */
#include "platform_windows/console_keys.hpp"

#include "console/keys.hpp"
#include "console/pc_character_set.hpp"

namespace kvdemo {

namespace {

// The virtual key codes that name extended keys (those of <windows.h>,
// spelled out so that this stays plain code).
namespace vk {
constexpr std::uint16_t Tab = 0x09, Escape = 0x1B, Space = 0x20, PageUp = 0x21, PageDown = 0x22, End = 0x23,
                        Home = 0x24, Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28, Insert = 0x2D,
                        Delete = 0x2E, Digit2 = 0x32, F1 = 0x70, F12 = 0x7B;
}  // namespace vk

// The PC scan code of an extended key, 0 for any other key.
char extended_scan_code(std::uint16_t virtual_key) {
  switch (virtual_key) {
    case vk::Home: return scan_code::Home;
    case vk::Up: return scan_code::Up;
    case vk::PageUp: return scan_code::PageUp;
    case vk::Left: return scan_code::Left;
    case vk::Right: return scan_code::Right;
    case vk::End: return scan_code::End;
    case vk::Down: return scan_code::Down;
    case vk::PageDown: return scan_code::PageDown;
    case vk::Insert: return scan_code::Insert;
    case vk::Delete: return scan_code::Delete;
    case vk::F1 + 10: return scan_code::F11;
    case vk::F12: return scan_code::F12;
    default:
      // F1 to F10 have consecutive scan codes: F3 (0x72) gives scan_code::F1 + 2. F11 and F12 lie
      // outside that run and have cases of their own.
      if (virtual_key >= vk::F1 && virtual_key < vk::F1 + 10) {
        return static_cast<char>(scan_code::F1 + (virtual_key - vk::F1));
      }
      return 0;
  }
}

}  // namespace

std::optional<std::string> ConsoleKeyTranslator::key(const ConsoleKeyPress& press) {
  if (!press.key_down) return std::nullopt;
  if (const char scan = extended_scan_code(press.virtual_key); scan != 0) return extended_key(scan);
  if (press.virtual_key == vk::Tab && press.shift) return extended_key(scan_code::ShiftTab);
  const char16_t unit = press.character;
  if (unit == 0) {
    if (press.virtual_key == vk::Escape) return std::string(EscapeKey);
    if (press.ctrl && (press.virtual_key == vk::Digit2 || press.virtual_key == vk::Space)) {
      return extended_key(scan_code::CtrlAt);
    }
    return std::nullopt;
  }
  // The first half of a pair gives no key yet; a release between the halves returns earlier and
  // leaves it in place.
  if (unit >= 0xD800 && unit < 0xDC00) {
    high_surrogate_ = unit;
    return std::nullopt;
  }
  char32_t character = unit;
  if (unit >= 0xDC00 && unit < 0xE000) {
    if (high_surrogate_ == 0) return std::string("?");
    // For example, 0xD83D then 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    character = 0x10000 + ((static_cast<char32_t>(high_surrogate_) - 0xD800) << 10) + (unit - 0xDC00);
  }
  high_surrogate_ = 0;
  if (character == 127) return std::string(BackspaceKey);  // Ctrl+Backspace gives DEL
  if (character == '\n') return std::string(EnterKey);      // Ctrl+Enter gives a line feed
  if (character < 128) return std::string(1, static_cast<char>(character));
  return std::string(1, pc_key_character(character));
}

}  // namespace kvdemo
