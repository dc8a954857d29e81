#pragma once
// The PC colour text screen as a plain model: two display pages of 25 rows by
// 80 columns of character and attribute cells, a cursor with a pending wrap,
// and the colours in force. Page 0 is the one shown; page 1 is a copy store.
//
// Rows and columns are counted from 1. Rows 1 to 24 form the text window that
// scrolls; row 25 never scrolls.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include "console/pc_character_set.hpp"
#include "errors/source_location.hpp"
#include <string>
#include <string_view>

namespace kvdemo {

// The sixteen PC text colours by number. A foreground with Blinking added
// (16 to 31) shows the same colour blinking; a background of 8 to 15 shows
// as 0 to 7.
// clang-format off
enum PcColour : int {
  Black = 0, Blue = 1,      Green = 2,      Cyan = 3,       Red = 4,       Magenta = 5,       Brown = 6,  White = 7,
  Grey = 8,  LightBlue = 9, LightGreen = 10, LightCyan = 11, LightRed = 12, LightMagenta = 13, Yellow = 14, BrightWhite = 15,
};
// clang-format on
inline constexpr int Blinking = 16;

// The 24-bit colour of each PC text colour, 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 16> PcPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Blinking cells show for half a second and hide for half a second, from
// the moment they appear on the screen.
inline constexpr std::chrono::milliseconds BlinkHalfPeriod{500};

struct Cell {
  char character = ' ';
  std::uint8_t attribute = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// The attribute byte: bit 7 blink, bits 6-4 background 0-7, bits 3-0 foreground.
constexpr std::uint8_t make_attribute(int foreground, int background) {
  return static_cast<std::uint8_t>((foreground >= Blinking ? 0x80 : 0) | ((background % 8) << 4) | (foreground % 16));
}
constexpr int attribute_foreground(std::uint8_t attribute) { return attribute & 0x0F; }
constexpr int attribute_background(std::uint8_t attribute) { return (attribute >> 4) & 0x07; }
constexpr bool attribute_blinks(std::uint8_t attribute) { return (attribute & 0x80) != 0; }

// Only printable ASCII (codes 32 to 126) shows on the screen; any other
// byte shows as a blank.
constexpr bool is_printable(char character) {
  const auto code = static_cast<unsigned char>(character);
  return code >= 32 && code <= 126;
}
constexpr char printable_or_blank(char character) { return is_printable(character) ? character : ' '; }

// What a cell looks like on the screen: its character, a printable one or
// a blank, in its foreground on its background (0 to 7). While blinking
// cells are in their hidden phase, a blinking cell shows as a blank.
struct CellLook {
  char character = ' ';
  std::uint8_t foreground = White;
  std::uint8_t background = Black;
};
constexpr CellLook look_of(const Cell& cell, bool blink_hidden = false) {
  const auto background = static_cast<std::uint8_t>(attribute_background(cell.attribute));
  if (blink_hidden && attribute_blinks(cell.attribute)) return CellLook{' ', background, background};
  // A cell holds printable ASCII, a blank, or one of the PC's own characters
  // (write_pc_characters), which shows as itself.
  const char character = is_pc_graphic(cell.character) ? cell.character : printable_or_blank(cell.character);
  return CellLook{character, static_cast<std::uint8_t>(attribute_foreground(cell.attribute)), background};
}
// Two cells look the same when they show the same character on the same
// background, and, unless the character is a blank, in the same foreground:
// a blank shows only its background.
constexpr bool looks_same(const CellLook& a, const CellLook& b) {
  return a.character == b.character && a.background == b.background &&
         (a.character == ' ' || a.foreground == b.foreground);
}

class TextScreen {
 public:
  static constexpr int Rows = 25;
  static constexpr int Columns = 80;
  static constexpr int WindowRows = 24;
  // Foregrounds 0-31 (16-31 blink), backgrounds 0-15 (8-15 show as 0-7).
  static constexpr int HighestForeground = 31;
  static constexpr int HighestBackground = 15;
  static constexpr bool is_foreground(int colour) { return colour >= 0 && colour <= HighestForeground; }
  static constexpr bool is_background(int colour) { return colour >= 0 && colour <= HighestBackground; }
  using Page = std::array<Cell, Rows * Columns>;

  TextScreen();

  // Position the cursor; row 1-25, column 1-80, else "Illegal function call".
  void locate(int row, int column, SourceLocation where = SourceLocation::current());
  // Set the colours; either may be left out and is then kept. Foreground
  // 0-31 (16-31 blink), background 0-15, else "Illegal function call".
  void set_colours(std::optional<int> foreground, std::optional<int> background,
                   SourceLocation where = SourceLocation::current());
  void set_background(int background, SourceLocation where = SourceLocation::current()) {
    set_colours(std::nullopt, background, where);
  }
  // All 25 rows become blanks in the current attribute; cursor to 1, 1.
  void clear();
  // Write text at the cursor with the fit rule: text longer than the columns
  // left on the row, with the cursor not in column 1, starts on a new line.
  void write(std::string_view text);
  // The same, then a line end.
  void write_line(std::string_view text);
  // Write text at the cursor character by character, without the fit rule
  // (a picture number's text).
  void write_unfitted(std::string_view text);
  // The same for the PC's own characters: codes 128 to 255 (code page 437,
  // such as the block characters) are kept as they are, besides printable
  // ASCII. Every other byte shows as a blank.
  void write_pc_characters(std::string_view codes);
  // Cursor to column 1 of the next row; on rows 24 and 25 the text window
  // scrolls up one row instead and the cursor goes to row 24.
  void line_end();
  // The system's own console output, as the error report uses it: it sets
  // no colours, so each character keeps the colours of the cell it lands on,
  // and a line end on row 25 scrolls the whole screen, row 25 included.
  void write_keeping_colours(std::string_view text);
  void line_end_whole_screen();
  // Copy every cell of one page to the other; cursor, colours and the page
  // shown are unchanged.
  void copy_page(int source, int destination, SourceLocation where = SourceLocation::current());

  const Cell& cell(int page, int row, int column) const { return pages_[index(page)][offset(row, column)]; }
  const Cell& cell(int row, int column) const { return cell(0, row, column); }
  const Page& page(int number) const { return pages_[index(number)]; }
  // The characters of one row of a page, 80 of them.
  std::string row_text(int row, int page = 0) const;

  int cursor_row() const { return row_; }
  // 1 to 80, or 81 while a wrap is pending after a character in column 80.
  int cursor_column() const { return column_; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  std::uint8_t attribute() const { return make_attribute(foreground_, background_); }

  // Until the first clear the program has drawn nothing of its own: a
  // display shows what it writes before then as plain lines.
  bool has_cleared() const { return cleared_; }
  // Counts every line end, also those of a wrap and of a scroll, so that a
  // display can follow the plain lines written before the first clear.
  std::uint64_t line_ends() const { return line_ends_; }

  // Counts every change to page 0's cells, so a presenter can tell quickly
  // whether anything is new since it last looked.
  std::uint64_t generation() const { return generation_; }

 private:
  static std::size_t index(int page) { return static_cast<std::size_t>(page); }
  static std::size_t offset(int row, int column) {
    return static_cast<std::size_t>((row - 1) * Columns + (column - 1));
  }
  void put(char character);
  // Writes one character (already made one the screen shows) at the cursor
  // and moves it on; the cell keeps its colours when none are given.
  void place(char character, std::optional<std::uint8_t> colours);
  // Cursor to column 1 of the next row; past last_row, rows 1 to last_row
  // scroll up one row, the cursor stays on last_row and it becomes blank.
  void next_row(int last_row, Cell blank);

  std::array<Page, 2> pages_{};
  int row_ = WindowRows;
  int column_ = 1;
  int foreground_ = 7;
  int background_ = 0;
  bool cleared_ = false;
  std::uint64_t line_ends_ = 0;
  std::uint64_t generation_ = 0;
};

}  // namespace kvdemo
