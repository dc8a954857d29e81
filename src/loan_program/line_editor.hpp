#pragma once
// The line editor: an answer typed into a field at a fixed place on the
// screen. Printable characters (codes 32 to 126) go at the end of the
// answer while there is room, Backspace takes the last one off, Enter gives
// the answer and ESC gives it up. Every other key (cursor and function
// keys, other control keys, characters beyond ASCII) is ignored.
//
// The field is a run of blanks in its colours; a blinking underline marks
// where the next character goes.

#include <optional>
#include <string>

#include "console/console.hpp"

namespace kvdemo {

struct LineField {
  int row;
  int column;
  int width;  // the longest answer; the field has one cell more, for the mark
  int foreground;
  int background;
};

// Edits the answer, starting from `answer` as it stands, until Enter (the
// answer) or ESC (nothing). The field shows the answer when it returns.
std::optional<std::string> edit_line(Console& console, const LineField& field, std::string answer = {});

// Writes the answer into the field, without the mark.
void show_answer(Console& console, const LineField& field, const std::string& answer);

}  // namespace kvdemo
