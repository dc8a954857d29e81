#include "web/browser_keys.hpp"

#include <array>

#include "console/keys.hpp"
#include "console/pc_character_set.hpp"

namespace kvdemo::web {

namespace {

struct NamedKey {
  std::u32string_view name;
  char scan;
};

// The keys a browser names that the console knows as extended keys. Older
// browsers' names ("Up", "Del") are there beside today's. The function keys
// browsers use themselves (F1 help, F3 find, F5 reload, F6 the address bar,
// F7 caret browsing, F10 the menu, F11 fullscreen, F12 the developer tools)
// are not among them: no program asks for one, and any other key does
// what they would.
constexpr std::array<NamedKey, 19> ExtendedKeys{{
    {U"ArrowUp", scan_code::Up},       {U"Up", scan_code::Up},
    {U"ArrowDown", scan_code::Down},   {U"Down", scan_code::Down},
    {U"ArrowLeft", scan_code::Left},   {U"Left", scan_code::Left},
    {U"ArrowRight", scan_code::Right}, {U"Right", scan_code::Right},
    {U"Home", scan_code::Home},        {U"End", scan_code::End},
    {U"PageUp", scan_code::PageUp},    {U"PageDown", scan_code::PageDown},
    {U"Insert", scan_code::Insert},    {U"Delete", scan_code::Delete},
    {U"Del", scan_code::Delete},       {U"F2", scan_code::F2},
    {U"F4", scan_code::F4},            {U"F8", scan_code::F8},
    {U"F9", scan_code::F9},
}};

// The named keys that have a character code.
struct CharacterKey {
  std::u32string_view name;
  char code;
};
constexpr std::array<CharacterKey, 4> CharacterKeys{{
    {U"Enter", EnterCode},
    {U"Escape", EscapeCode},
    {U"Esc", EscapeCode},
    {U"Backspace", BackspaceCode},
}};

std::string character_key(char32_t character) {
  if (character >= 32 && character <= 126) return std::string(1, static_cast<char>(character));
  if (character < 128) return {};  // control characters name no key a browser reports
  return std::string(1, pc_key_character(character));
}

}  // namespace

std::string console_key(const BrowserKeyPress& press) {
  const bool shortcut = (press.ctrl || press.alt || press.meta) && !press.alt_graph;
  if (shortcut || press.key.empty()) return {};
  // One code point is a character; "Spacebar" is an older name of the blank.
  if (press.key.size() == 1) return character_key(press.key.front());
  // Key names are ASCII; several characters of which one is beyond ASCII
  // (a letter with a combining accent) are one character the PC's set lacks.
  for (char32_t character : press.key) {
    if (character >= 128) return "?";
  }
  if (press.key == U"Spacebar") return " ";
  for (const CharacterKey& named : CharacterKeys) {
    if (press.key == named.name) return std::string(1, named.code);
  }
  for (const NamedKey& named : ExtendedKeys) {
    if (press.key == named.name) return extended_key(named.scan);
  }
  return {};
}

}  // namespace kvdemo::web
