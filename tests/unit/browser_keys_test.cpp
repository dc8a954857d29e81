#include "web/browser_keys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_decoder.hpp"

namespace kvdemo::web {
namespace {

std::string ext(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

// The key the terminal gives for the bytes a terminal sends for a press
// (ESC alone once its continuation deadline has passed).
std::string terminal_key(const std::string& bytes) {
  KeyDecoder decoder;
  decoder.feed(bytes);
  decoder.expire();
  std::string key = decoder.take_key();
  EXPECT_FALSE(decoder.has_key()) << "the terminal's bytes give one key";
  return key;
}

struct SamePress {
  std::u32string key;  // KeyboardEvent.key (Shift shows in it, as "Z" or "~")
  std::string terminal;  // what a terminal sends for the same press
  std::string console;   // the key both give
};

// Each press as the page reports it and as a terminal sends it: the console
// gets the same key from both.
const std::vector<SamePress> same_presses = {
    {U"a", "a", "a"},
    {U"Z", "Z", "Z"},
    {U"7", "7", "7"},
    {U" ", " ", " "},
    {U"~", "~", "~"},
    {U"Enter", "\r", "\r"},
    {U"Escape", "\x1b", "\x1b"},
    {U"Backspace", "\x7f", "\b"},
    {U"ArrowUp", "\x1b[A", ext(72)},
    {U"ArrowDown", "\x1b[B", ext(80)},
    {U"ArrowLeft", "\x1b[D", ext(75)},
    {U"ArrowRight", "\x1b[1;2C", ext(77)},
    {U"Home", "\x1b[H", ext(71)},
    {U"End", "\x1b[F", ext(79)},
    {U"PageUp", "\x1b[5~", ext(73)},
    {U"PageDown", "\x1b[6~", ext(81)},
    {U"Insert", "\x1b[2~", ext(82)},
    {U"Delete", "\x1b[3~", ext(83)},
    {U"F2", "\x1bOQ", ext(60)},
    {U"F4", "\x1bOS", ext(62)},
    {U"F8", "\x1b[19~", ext(66)},
    {U"F9", "\x1b[20;2~", ext(67)},
    {U"\u00e9", "\xc3\xa9", std::string(1, static_cast<char>(130))},  // é
    {U"\u00fc", "\xc3\xbc", std::string(1, static_cast<char>(129))},  // ü
    {U"\u00a3", "\xc2\xa3", std::string(1, static_cast<char>(156))},   // £
    {U"\u20ac", "\xe2\x82\xac", "?"},                                // €, not in the PC's set
};

TEST(BrowserKeys, GiveTheKeyTheTerminalGivesForTheSamePress) {
  for (const SamePress& press : same_presses) {
    const std::string name(press.terminal.begin(), press.terminal.end());
    EXPECT_EQ(console_key({press.key}), press.console) << name;
    EXPECT_EQ(terminal_key(press.terminal), press.console) << name;
  }
}

TEST(BrowserKeys, CursorAndFunctionKeysAreNeverEscape) {
  for (const SamePress& press : same_presses) {
    const std::string key = console_key({press.key});
    if (key.size() == 2) {
      EXPECT_EQ(key[0], '\0');
      EXPECT_NE(key, "\x1b");
    }
  }
}

TEST(BrowserKeys, OlderBrowsersNamesGiveTheSameKeys) {
  const std::vector<std::pair<std::u32string, std::u32string>> names = {
      {U"Esc", U"Escape"}, {U"Up", U"ArrowUp"}, {U"Down", U"ArrowDown"}, {U"Left", U"ArrowLeft"},
      {U"Right", U"ArrowRight"}, {U"Del", U"Delete"}, {U"Spacebar", U" "},
  };
  for (const auto& [old_name, name] : names) {
    EXPECT_EQ(console_key({old_name}), console_key({name})) << std::string(name.begin(), name.end());
    EXPECT_FALSE(console_key({old_name}).empty());
  }
}

struct BrowsersPress {
  const char* what;
  BrowserKeyPress press;
};

TEST(BrowserKeys, LeaveShortcutsFocusAndKeysWithoutACharacterToTheBrowser) {
  const std::vector<BrowsersPress> presses = {
      {"Ctrl+C copies", {U"c", true, false, false, false}},
      {"Ctrl+Escape", {U"Escape", true, false, false, false}},
      {"Alt+ArrowLeft goes back", {U"ArrowLeft", false, true, false, false}},
      {"Meta+R reloads", {U"r", false, false, true, false}},
      {"Tab moves the focus", {U"Tab"}},
      {"a modifier alone", {U"Shift"}},
      {"Caps Lock", {U"CapsLock"}},
      {"a dead key", {U"Dead"}},
      {"a key being composed", {U"Process"}},
      {"a key the browser cannot name", {U"Unidentified"}},
      {"a function key past F12", {U"F13"}},
      {"F1 is the browser's help", {U"F1"}},
      {"F3 finds", {U"F3"}},
      {"F5 reloads", {U"F5"}},
      {"F6 goes to the address bar", {U"F6"}},
      {"F7 is caret browsing", {U"F7"}},
      {"F10 is the menu", {U"F10"}},
      {"F11 is fullscreen", {U"F11"}},
      {"F12 opens the developer tools", {U"F12"}},
      {"nothing", {U""}},
  };
  for (const BrowsersPress& p : presses) EXPECT_EQ(console_key(p.press), "") << p.what;
}

TEST(BrowserKeys, AltGrMakesCharactersThatAreKeys) {
  // AltGr+Q on a German layout is @, reported with Ctrl and Alt held.
  EXPECT_EQ(console_key({U"@", true, true, false, true}), "@");
  EXPECT_EQ(console_key({U"\u20ac", true, true, false, true}), "?");
}

TEST(BrowserKeys, SeveralCharactersBeyondAsciiAreOneCharacterThePcSetLacks) {
  // e and a combining acute accent, as some systems report a composed key.
  EXPECT_EQ(console_key({U"e\u0301"}), "?");
}

}  // namespace
}  // namespace kvdemo::web
