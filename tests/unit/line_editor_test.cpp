// The line editor: an answer typed into a field at a fixed place.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_console.hpp"
#include "loan_program/line_editor.hpp"

namespace kvdemo::testing {
namespace {

// An answer holds at most 6 characters from row 12, column 50, but the mark can stand after the
// sixth, so columns 50 to 56 are painted.
const LineField Field{12, 50, 6, BrightWhite, Red};

std::vector<std::string> typed(const std::string& text) {
  std::vector<std::string> keys;
  for (char c : text) keys.push_back(key(c));
  return keys;
}

// Columns count from 1 and string positions from 0, so column 50 is position 49; the seventh cell
// is the mark's when the answer is full.
std::string field_text(const TextScreen& screen) { return screen.row_text(Field.row).substr(49, 7); }

// The whole edit runs in the constructor, and the console is kept so that a test can look at its
// screen and shots afterwards.
struct Edit {
  explicit Edit(std::vector<std::string> keys, std::string start = {}) : t(std::move(keys)) {
    answer = edit_line(t.console, Field, std::move(start));
  }
  TestConsole t;
  std::optional<std::string> answer;
};

TEST(LineEditor, TypedCharactersThenEnter) {
  auto keys = typed("845");
  keys.push_back(Enter);
  Edit edit(keys);
  EXPECT_EQ(edit.answer, "845");
  // Before each key the field shows the answer so far and the mark after it.
  const auto& shots = edit.t.keyboard.shots;
  // One shot for each key taken, Enter included: three digits and Enter make four.
  ASSERT_EQ(shots.size(), 4u);
  EXPECT_EQ(field_text(shots[0].screen), "_      ");
  EXPECT_EQ(field_text(shots[1].screen), "8_     ");
  EXPECT_EQ(field_text(shots[3].screen), "845_   ");
  // On return the field holds the answer alone.
  EXPECT_EQ(field_text(edit.t.console.screen), "845    ");
}

TEST(LineEditor, TheFieldInItsColoursWithABlinkingMark) {
  Edit edit({"8", Enter});
  const TextScreen& screen = edit.t.keyboard.shots[1].screen;
  EXPECT_EQ(screen.cell(Field.row, 50).attribute, make_attribute(BrightWhite, Red));
  EXPECT_EQ(screen.cell(Field.row, 51).attribute, make_attribute(BrightWhite + Blinking, Red));
  for (int column = 52; column <= 56; ++column) {
    EXPECT_EQ(screen.cell(Field.row, column).attribute, make_attribute(BrightWhite, Red)) << column;
  }
  EXPECT_EQ(screen.cell(Field.row, 57).attribute, make_attribute(White, Black));  // beyond the field
  EXPECT_EQ(screen.cell(Field.row, 49).attribute, make_attribute(White, Black));
}

TEST(LineEditor, BackspaceTakesTheLastCharacterOff) {
  Edit edit({"8", "4", "6", std::string(BackspaceKey), "5", Enter});
  EXPECT_EQ(edit.answer, "845");
  // Backspace on an empty answer changes nothing, so the 7 typed next is the whole answer.
  Edit empty({std::string(BackspaceKey), std::string(BackspaceKey), "7", Enter});
  EXPECT_EQ(empty.answer, "7");
}

TEST(LineEditor, AFullFieldTakesNoMore) {
  // The 7, 8 and 9 are dropped, and a full field still waits for Enter.
  auto keys = typed("123456789");
  keys.push_back(Enter);
  Edit edit(keys);
  EXPECT_EQ(edit.answer, "123456");
  EXPECT_EQ(field_text(edit.t.keyboard.shots[6].screen), "123456_");
}

TEST(LineEditor, KeysThatAreNotCharactersAreIgnored) {
  // An extended key is a zero byte and a code, so F1 must not be taken for a typed semicolon, nor
  // the up arrow for an H.
  const std::string f1{'\0', ';'};
  const std::string up{'\0', 'H'};
  Edit edit({"1", f1, up, key('\t'), key(static_cast<char>(130)), key(static_cast<char>(127)), "2", Enter});
  EXPECT_EQ(edit.answer, "12");
}

TEST(LineEditor, BlanksAndSignsAreCharactersLikeAnyOther) {
  Edit edit({"$", " ", "%", "-", Enter});
  EXPECT_EQ(edit.answer, "$ %-");
}

TEST(LineEditor, EscGivesNothingAndLeavesTheAnswerShown) {
  // Esc returns no value at all, which a caller can tell from an empty answer; the mark is still
  // wiped.
  Edit edit({"8", "4", Esc});
  EXPECT_FALSE(edit.answer.has_value());
  EXPECT_EQ(field_text(edit.t.console.screen), "84     ");
}

TEST(LineEditor, StartsFromTheAnswerGiven) {
  // The given text can be edited like typed text: $84 loses its 4, then gains a 5.
  Edit edit({std::string(BackspaceKey), "5", Enter}, "$84");
  EXPECT_EQ(field_text(edit.t.keyboard.shots[0].screen), "$84_   ");
  EXPECT_EQ(edit.answer, "$85");
}

}  // namespace
}  // namespace kvdemo::testing
