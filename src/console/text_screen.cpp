/*
 * Keeps the cells, cursor and colours of the text screen. The write methods hand each character to
 * place, which stores it in page 0 and advances the cursor, and every line end goes through
 * next_row, which moves down or scrolls. A character in column 80 leaves the cursor at 81; the
 * line end waits for the next character, so filling a row does not scroll by itself.
 */
#include "console/text_screen.hpp"

#include <algorithm>

#include "errors/run_time_error.hpp"

namespace kvdemo {

TextScreen::TextScreen() = default;

void TextScreen::locate(int row, int column, SourceLocation where) {
  if (row < 1 || row > Rows || column < 1 || column > Columns) raise_run_time_error(IllegalFunctionCall, where);
  row_ = row;
  column_ = column;
}

void TextScreen::set_colours(std::optional<int> foreground, std::optional<int> background,
                             SourceLocation where) {
  // Both are checked before either is stored, so a refused call changes neither colour.
  if (foreground && !is_foreground(*foreground)) raise_run_time_error(IllegalFunctionCall, where);
  if (background && !is_background(*background)) raise_run_time_error(IllegalFunctionCall, where);
  if (foreground) foreground_ = *foreground;
  if (background) background_ = *background;
}

void TextScreen::clear() {
  pages_[0].fill(Cell{' ', attribute()});
  row_ = 1;
  column_ = 1;
  cleared_ = true;
  ++generation_;
}

void TextScreen::write(std::string_view text) {
  // A pending wrap (column 81) leaves 0 columns, so any non-empty text starts a new line here.
  const int left = Columns - (column_ - 1);
  if (static_cast<int>(text.size()) > left && column_ != 1) line_end();
  write_unfitted(text);
}

void TextScreen::write_line(std::string_view text) {
  write(text);
  // Eighty characters from column 1 leave a wrap pending; this one line end settles it, so no
  // blank row follows.
  line_end();
}

void TextScreen::write_unfitted(std::string_view text) {
  for (char c : text) put(c);
}

void TextScreen::write_pc_characters(std::string_view codes) {
  for (char code : codes) {
    if (column_ > Columns) line_end();
    place(is_pc_graphic(code) ? code : printable_or_blank(code), attribute());
  }
}

void TextScreen::put(char character) {
  if (column_ > Columns) line_end();
  place(printable_or_blank(character), attribute());
}

void TextScreen::place(char character, std::optional<std::uint8_t> colours) {
  Cell& cell = pages_[0][offset(row_, column_)];
  cell.character = character;
  if (colours) cell.attribute = *colours;
  ++column_;
  ++generation_;
}

void TextScreen::line_end() { next_row(WindowRows, Cell{' ', attribute()}); }

void TextScreen::next_row(int last_row, Cell blank) {
  ++line_ends_;
  column_ = 1;
  if (row_ < last_row) {
    ++row_;
    return;
  }
  // With last_row 24, cells 80 to 1919 move to 0 to 1839 and 1840 to 1919 become blank; row 25
  // stays. The ranges overlap, which std::copy allows because the target begins before the source.
  auto& cells = pages_[0];
  const auto end = cells.begin() + last_row * Columns;
  std::copy(cells.begin() + Columns, end, cells.begin());
  std::fill(end - Columns, end, blank);
  row_ = last_row;
  ++generation_;
}

void TextScreen::write_keeping_colours(std::string_view text) {
  for (char c : text) {
    if (column_ > Columns) line_end_whole_screen();
    place(printable_or_blank(c), std::nullopt);
  }
}

void TextScreen::line_end_whole_screen() {
  // The new bottom row takes the colours of the cell the cursor stands on.
  next_row(Rows, Cell{' ', cell(Rows, 1).attribute});
}

void TextScreen::copy_page(int source, int destination, SourceLocation where) {
  if (source < 0 || source > 1 || destination < 0 || destination > 1 || source == destination) {
    raise_run_time_error(IllegalFunctionCall, where);
  }
  pages_[index(destination)] = pages_[index(source)];
  // A copy into page 1 leaves the shown cells alone, so it is not counted.
  if (destination == 0) ++generation_;
}

std::string TextScreen::row_text(int row, int page_number) const {
  std::string text;
  text.reserve(Columns);
  for (int column = 1; column <= Columns; ++column) text.push_back(cell(page_number, row, column).character);
  return text;
}

}  // namespace kvdemo
