#pragma once
// The loan program over the test doubles, for the screen tests of its menu,
// questions and outputs: colour settings whose pairs are easy to tell apart,
// keys as a user types them, and a run that stops where its keys run out.

#include <string>
#include <vector>

#include "fake_console.hpp"
#include "loan_program/loan_program.hpp"

namespace kvdemo::testing {

// Colour settings whose pairs are easy to tell apart: the title screen 15
// on 1, the middle bars 14 on 2, the title box 15 on 4, the notice lines 11
// on 5, and what the title screen leaves, 7 on 3.
inline const std::string LoanSettings =
    "0, 7, 0, 0, 0, 0, 15, 14, 15, 11, 0, 3, 0\r\n0, 0, 0, 1, 2, 4, 5, 0, 0, 0, 0\r\n";
inline constexpr std::uint8_t ScreenColours = make_attribute(15, 1);
inline constexpr std::uint8_t MiddleBarColours = make_attribute(14, 2);
inline constexpr std::uint8_t BoxColours = make_attribute(15, 4);
inline constexpr std::uint8_t NoticeColours = make_attribute(11, 5);
inline constexpr std::uint8_t PromptColours = make_attribute(Yellow, 1);
inline constexpr std::uint8_t TableColours = make_attribute(11, 0);

inline const std::string Backspace{BackspaceKey};
inline const std::string PageUp = extended_key(scan_code::PageUp);
inline const std::string EndKey = extended_key(scan_code::End);

// Keys as a user types them.
struct Keys {
  std::vector<std::string> list;
  Keys& press(const std::string& k) {
    list.push_back(k);
    return *this;
  }
  Keys& press(const std::string& k, std::size_t times) {
    for (std::size_t i = 0; i < times; ++i) list.push_back(k);
    return *this;
  }
  Keys& type(const std::string& text) {
    for (char c : text) list.push_back(key(c));
    return *this;
  }
  // The text, then Enter.
  Keys& answer(const std::string& text) { return type(text).press(Enter); }
  Keys& then(const std::vector<std::string>& more) {
    list.insert(list.end(), more.begin(), more.end());
    return *this;
  }
};

// The loan program until its keys run out (the last shot is then the
// screen of the wait that had no key) or it ends.
struct LoanRun {
  explicit LoanRun(const Keys& keys, const std::string& settings = LoanSettings) : t(keys.list) {
    if (!settings.empty()) t.file_system.files["CLRVALUE"] = settings;
    try {
      run_loan_program(t.console, state);
      ended = true;
    } catch (const KeysExhausted&) {
      ended = false;
    }
  }
  const std::vector<ScreenShot>& shots() const { return t.keyboard.shots; }
  const TextScreen& last() const { return shots().back().screen; }

  TestConsole t;
  ProgramState state;
  bool ended = false;
};

inline std::string text_at(const TextScreen& screen, int row, int column, std::size_t length) {
  return screen.row_text(row).substr(static_cast<std::size_t>(column - 1), length);
}
inline std::string trimmed_row(const TextScreen& screen, int row) {
  std::string text = screen.row_text(row);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

inline bool is_menu(const TextScreen& screen) {
  return text_at(screen, 23, 22, 34) == "Press 1, 2, 3 or 4 (ESC to leave).";
}

}  // namespace kvdemo::testing
