/*
 * Draws an answer in a fixed field and edits it in place, one key at a time. edit_line redraws the
 * whole field before each wait, so the screen matches the answer without tracking what changed.
 * Its last draw, on Enter or ESC, leaves the mark out.
 */
#include "loan_program/line_editor.hpp"

#include "console/keys.hpp"
#include "console/strings.hpp"

namespace kvdemo {

namespace {

constexpr std::string_view Mark = "_";

void draw(Console& console, const LineField& field, const std::string& answer, bool with_mark) {
  TextScreen& screen = console.screen;
  screen.locate(field.row, field.column);
  screen.set_colours(field.foreground, field.background);
  screen.write(answer);
  // Answer, mark and blanks add up to width + 1 cells, which wipes what a longer answer left
  // behind. In a field of width 10, a 3-letter answer leaves 8: the mark and 7 blanks.
  const int left = field.width + 1 - static_cast<int>(answer.size());
  if (with_mark) {
    screen.set_colours(field.foreground + Blinking, field.background);
    screen.write(Mark);
    screen.set_colours(field.foreground, field.background);
    screen.write(blanks(left - 1));
  } else {
    screen.write(blanks(left));
  }
}

bool is_typed_character(const std::string& key) { return key.size() == 1 && is_printable(key[0]); }

}  // namespace

void show_answer(Console& console, const LineField& field, const std::string& answer) {
  draw(console, field, answer, false);
}

std::optional<std::string> edit_line(Console& console, const LineField& field, std::string answer) {
  // Keeps the answer within the width, so that draw has at least one cell left for the mark.
  if (static_cast<int>(answer.size()) > field.width) answer.resize(static_cast<std::size_t>(field.width));
  for (;;) {
    draw(console, field, answer, true);
    wait_for_key(console);
    const std::string& key = console.LastKey;
    if (is_escape(key)) {
      show_answer(console, field, answer);
      return std::nullopt;
    }
    if (key == EnterKey) {
      show_answer(console, field, answer);
      return answer;
    }
    if (key == BackspaceKey) {
      if (!answer.empty()) answer.pop_back();
    } else if (is_typed_character(key) && static_cast<int>(answer.size()) < field.width) {
      answer += key;
    }
  }
}

}  // namespace kvdemo
