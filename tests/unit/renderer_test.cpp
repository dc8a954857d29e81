#include "platform/renderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace kvdemo {
namespace {

// A small terminal of its own, for the sequences a renderer may send:
// printable ASCII, CR, LF, BS, HT, CUP, CUU/CUD/CUF/CUB, CHA, VPA, REP, EL,
// ECH, ED 0 and 2, SGR colours, tab stops set and cleared (HTS, TBC), the
// alternate screen (?1049), the autowrap and cursor modes, and the choice of the ASCII character set
// (ESC ( B and SI), the only one it has. Erasing fills in the current
// background (as terminals with background colour erase do). Colours are
// kept as PC colour numbers; -1 is the terminal's own default.
class MiniTerminal {
 public:
  struct Cell {
    char character = ' ';
    int foreground = -1;
    int background = -1;
  };

  MiniTerminal(int columns, int rows)
      : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns * rows)), other_(cells_.size()) {
    // Tab stops every 8 columns, as terminals start.
    for (int column = 9; column <= columns_; column += 8) tab_stops_.insert(column);
  }

  void feed(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1b) {
        i = sequence(bytes, i);
      } else if (b == '\r') {
        column_ = 1;
        pending_wrap_ = false;
      } else if (b == '\b') {
        column_ = std::max(1, column_ - 1);
        pending_wrap_ = false;
      } else if (b == '\t') {
        // To the next tab stop, else the last column.
        const auto stop = tab_stops_.upper_bound(column_);
        column_ = stop == tab_stops_.end() ? columns_ : *stop;
        pending_wrap_ = false;
      } else if (b == '\n') {
        pending_wrap_ = false;
        if (row_ == rows_) {
          ++scrolls;
        } else {
          ++row_;
        }
      } else if (b >= 32 && b <= 126) {
        print(static_cast<char>(b));
      } else if (b == 0x0f) {
        ++ascii_selections;  // SI: G0 in use
      } else {
        ++stray_bytes;
      }
    }
  }

  const Cell& cell(int row, int column) const { return cells_[index(row, column)]; }
  int row() const { return row_; }
  int column() const { return column_; }
  bool autowrap = true;
  bool cursor_visible = true;
  int scrolls = 0;
  int stray_bytes = 0;
  int unknown_sequences = 0;
  int ascii_selections = 0;
  bool alternate = false;  // the alternate screen is shown

 private:
  std::size_t index(int row, int column) const { return static_cast<std::size_t>((row - 1) * columns_ + (column - 1)); }

  void print(char c) {
    if (pending_wrap_) {
      pending_wrap_ = false;
      column_ = 1;
      if (row_ == rows_) {
        ++scrolls;
      } else {
        ++row_;
      }
    }
    cells_[index(row_, column_)] = Cell{c, foreground_, background_};
    last_ = c;
    if (column_ < columns_) {
      ++column_;
    } else if (autowrap) {
      pending_wrap_ = true;
    }
  }

  void erase(int row, int from, int to) {
    for (int c = from; c <= to && c <= columns_; ++c) cells_[index(row, c)] = Cell{' ', -1, background_};
  }

  static int pc_from_ansi(int index) {
    static constexpr int pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return pc[index];
  }
  static int pc_from_rgb(int r, int g, int b) {
    const auto rgb = static_cast<std::uint32_t>((r << 16) | (g << 8) | b);
    for (int i = 0; i < 16; ++i) {
      if (PcPalette[static_cast<std::size_t>(i)] == rgb) return i;
    }
    return -2;
  }

  void select_graphic_rendition(const std::vector<int>& p) {
    if (p.empty()) {
      foreground_ = background_ = -1;
      return;
    }
    for (std::size_t i = 0; i < p.size(); ++i) {
      const int v = p[i];
      if (v == 0) {
        foreground_ = background_ = -1;
      } else if (v >= 30 && v <= 37) {
        foreground_ = pc_from_ansi(v - 30);
      } else if (v >= 90 && v <= 97) {
        foreground_ = 8 + pc_from_ansi(v - 90);
      } else if (v >= 40 && v <= 47) {
        background_ = pc_from_ansi(v - 40);
      } else if ((v == 38 || v == 48) && i + 2 < p.size() && p[i + 1] == 5) {
        int pc = -2;
        for (int c = 0; c < 16; ++c) pc = cube_colour_of_pc(c) == p[i + 2] ? c : pc;
        (v == 38 ? foreground_ : background_) = pc;
        i += 2;
      } else if ((v == 38 || v == 48) && i + 4 < p.size() && p[i + 1] == 2) {
        (v == 38 ? foreground_ : background_) = pc_from_rgb(p[i + 2], p[i + 3], p[i + 4]);
        i += 4;
      } else {
        ++unknown_sequences;  // bold, blink and the rest are not wanted
      }
    }
  }

  // The other screen shown, the cursor and colours saved on the way in and
  // restored on the way out; the alternate screen comes up cleared in a
  // colour of no mode, so that a renderer relying on it shows it.
  void switch_screen(bool to_alternate) {
    if (to_alternate == alternate) return;
    std::swap(cells_, other_);
    alternate = to_alternate;
    if (to_alternate) {
      saved_ = {row_, column_, foreground_, background_};
      std::fill(cells_.begin(), cells_.end(), Cell{' ', -3, -3});
    } else {
      row_ = saved_[0];
      column_ = saved_[1];
      foreground_ = saved_[2];
      background_ = saved_[3];
    }
  }

  std::size_t sequence(const std::string& bytes, std::size_t i) {
    if (i + 2 < bytes.size() && bytes[i + 1] == '(' && bytes[i + 2] == 'B') {
      ++ascii_selections;  // ASCII as G0
      return i + 2;
    }
    if (i + 1 < bytes.size() && bytes[i + 1] == 'H') {
      tab_stops_.insert(column_);  // HTS
      return i + 1;
    }
    if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
      ++unknown_sequences;
      return i;
    }
    std::size_t j = i + 2;
    bool private_mode = false;
    if (j < bytes.size() && bytes[j] == '?') {
      private_mode = true;
      ++j;
    }
    std::vector<int> p;
    std::string number;
    while (j < bytes.size() && ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';')) {
      if (bytes[j] == ';') {
        p.push_back(number.empty() ? 0 : std::stoi(number));
        number.clear();
      } else {
        number.push_back(bytes[j]);
      }
      ++j;
    }
    if (!number.empty() || !p.empty()) p.push_back(number.empty() ? 0 : std::stoi(number));
    if (j >= bytes.size()) {
      ++unknown_sequences;
      return j;
    }
    const char final_byte = bytes[j];
    auto arg = [&p](std::size_t k, int fallback) { return k < p.size() && p[k] != 0 ? p[k] : fallback; };
    if (private_mode) {
      const int mode = arg(0, 0);
      const bool set = final_byte == 'h';
      if (mode == 7) {
        autowrap = set;
      } else if (mode == 25) {
        cursor_visible = set;
      } else if (mode == 1049) {
        switch_screen(set);
      } else {
        ++unknown_sequences;
      }
      return j;
    }
    if (final_byte != 'm') pending_wrap_ = false;
    switch (final_byte) {
      case 'H':
        row_ = std::min(arg(0, 1), rows_);
        column_ = std::min(arg(1, 1), columns_);
        break;
      case 'A': row_ = std::max(1, row_ - arg(0, 1)); break;
      case 'B': row_ = std::min(rows_, row_ + arg(0, 1)); break;
      case 'C': column_ = std::min(columns_, column_ + arg(0, 1)); break;
      case 'D': column_ = std::max(1, column_ - arg(0, 1)); break;
      case 'G': column_ = std::min(arg(0, 1), columns_); break;
      case 'd': row_ = std::min(arg(0, 1), rows_); break;
      case 'b':
        for (int n = arg(0, 1); n > 0; --n) print(last_);
        break;
      case 'K':
        if (arg(0, 0) != 0) ++unknown_sequences;
        erase(row_, column_, columns_);
        break;
      case 'X': erase(row_, column_, column_ + arg(0, 1) - 1); break;
      case 'J':
        if (arg(0, 0) == 2) {
          for (int r = 1; r <= rows_; ++r) erase(r, 1, columns_);
        } else if (arg(0, 0) == 0) {
          erase(row_, column_, columns_);
          for (int r = row_ + 1; r <= rows_; ++r) erase(r, 1, columns_);
        } else {
          ++unknown_sequences;
        }
        break;
      case 'm': select_graphic_rendition(p); break;
      case 'g':
        if (arg(0, 0) == 3) {
          tab_stops_.clear();
        } else if (arg(0, 0) == 0) {
          tab_stops_.erase(column_);
        } else {
          ++unknown_sequences;
        }
        break;
      default: ++unknown_sequences; break;
    }
    return j;
  }

  int columns_;
  int rows_;
  std::vector<Cell> cells_;
  int row_ = 1;
  int column_ = 1;
  bool pending_wrap_ = false;
  int foreground_ = -1;
  int background_ = -1;
  char last_ = ' ';  // the character REP repeats
  std::set<int> tab_stops_;
  std::vector<Cell> other_;  // the screen not shown
  std::array<int, 4> saved_{1, 1, -1, -1};
};

// Every cell of the 80 x 25 shows what the page holds: the character, its
// background, and its foreground unless it is a blank.
void expect_shows(const MiniTerminal& terminal, const TextScreen::Page& page, bool blink_hidden = false) {
  int faults = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const Cell& cell = page[static_cast<std::size_t>((row - 1) * 80 + column - 1)];
      const bool hidden = blink_hidden && attribute_blinks(cell.attribute);
      const char character = hidden ? ' ' : cell.character;
      const auto& got = terminal.cell(row, column);
      bool ok = got.character == character && got.background == attribute_background(cell.attribute);
      if (character != ' ') ok = ok && got.foreground == attribute_foreground(cell.attribute);
      if (!ok && ++faults <= 5) {
        ADD_FAILURE() << "row " << row << " column " << column << ": shows '" << got.character << "' "
                      << got.foreground << "/" << got.background << ", page has '" << character << "' "
                      << attribute_foreground(cell.attribute) << "/" << attribute_background(cell.attribute);
      }
    }
  }
  EXPECT_EQ(terminal.scrolls, 0);
  EXPECT_EQ(terminal.stray_bytes, 0);
  EXPECT_EQ(terminal.unknown_sequences, 0);
}

// A screen with text in several colours, blinking cells and the bottom-right cell written.
TextScreen busy_screen() {
  TextScreen screen;
  screen.set_colours(14, 1);
  screen.clear();
  screen.locate(3, 20);
  screen.write("Loan amortization");
  screen.set_colours(31, 4);
  screen.locate(11, 42);
  screen.write("****");
  screen.set_colours(0, 7);
  screen.locate(25, 1);
  screen.write(std::string(80, '='));
  screen.set_colours(10, 2);
  screen.locate(12, 5);
  screen.write("       ");
  return screen;
}

std::size_t count(const std::string& haystack, const std::string& needle) {
  std::size_t n = 0;
  for (auto at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++n;
  return n;
}

TEST(Renderer, MapsPcColoursToAnsiColoursInPcOrder) {
  const std::vector<std::string> foregrounds = {"30", "34", "32", "36", "31", "35", "33", "37",
                                                "90", "94", "92", "96", "91", "95", "93", "97"};
  const std::vector<std::string> backgrounds = {"40", "44", "42", "46", "41", "45", "43", "47"};
  for (int c = 0; c < 16; ++c) EXPECT_EQ(foreground_parameters(ColourMode::Ansi16, c), foregrounds[static_cast<std::size_t>(c)]) << c;
  for (int c = 0; c < 8; ++c) EXPECT_EQ(background_parameters(ColourMode::Ansi16, c), backgrounds[static_cast<std::size_t>(c)]) << c;
}

TEST(Renderer, MapsPcColoursToTheExactPaletteInTrueColour) {
  EXPECT_EQ(foreground_parameters(ColourMode::TrueColour, 1), "38;2;0;0;170");
  EXPECT_EQ(foreground_parameters(ColourMode::TrueColour, 6), "38;2;170;85;0");
  EXPECT_EQ(foreground_parameters(ColourMode::TrueColour, 8), "38;2;85;85;85");
  EXPECT_EQ(foreground_parameters(ColourMode::TrueColour, 14), "38;2;255;255;85");
  EXPECT_EQ(background_parameters(ColourMode::TrueColour, 7), "48;2;170;170;170");
}

// The nearest entries of the 256-colour set: the cube's 0, 95, 135, 175,
// 215, 255 steps, and the greys 8, 18 ... 238. Each PC colour has its own.
TEST(Renderer, MapsPcColoursToTheNearestOfThe256ColourSet) {
  const std::vector<std::string> foregrounds = {"38;5;16", "38;5;19",  "38;5;34",  "38;5;37",  "38;5;124", "38;5;127",
                                                "38;5;130", "38;5;248", "38;5;240", "38;5;63",  "38;5;83",  "38;5;87",
                                                "38;5;203", "38;5;207", "38;5;227", "38;5;231"};
  for (int c = 0; c < 16; ++c) {
    EXPECT_EQ(foreground_parameters(ColourMode::Cube256, c), foregrounds[static_cast<std::size_t>(c)]) << c;
  }
  EXPECT_EQ(background_parameters(ColourMode::Cube256, 1), "48;5;19");
  EXPECT_EQ(background_parameters(ColourMode::Cube256, 6), "48;5;130");
}

TEST(Renderer, FirstFrameSetsTheModesClearsAndDrawsOnlyWhatIsNotBlank) {
  TextScreen screen;
  screen.set_colours(7, 0);
  screen.clear();
  screen.locate(5, 10);
  screen.set_colours(14, 0);
  screen.write("Hi");
  Renderer renderer(ColourMode::Ansi16);
  // The tab stops: all cleared, then one at every eighth column from 9 to 73.
  std::string stops = "\x1b[3g\r";
  for (int i = 0; i < 9; ++i) stops += "\x1b[8C\x1bH";
  EXPECT_EQ(renderer.render(screen.page(0), false),
            "\x1b[?7l\x1b[?25l\x1b[0m\x1b(B\x0f" + stops + "\x1b[40m\x1b[2J\x1b[5;10H\x1b[93mHi");
}

TEST(Renderer, SendsNothingWhenNothingChanged) {
  TextScreen screen = busy_screen();
  Renderer renderer(ColourMode::Ansi16);
  ASSERT_FALSE(renderer.render(screen.page(0), false).empty());
  EXPECT_EQ(renderer.render(screen.page(0), false), "");
  // A new colour in force changes no cell.
  screen.set_colours(3, 5);
  EXPECT_EQ(renderer.render(screen.page(0), false), "");
}

TEST(Renderer, SendsOnlyTheChangedCellsWithTheFewestMovesAndColourChanges) {
  TextScreen screen;
  screen.clear();
  Renderer renderer(ColourMode::Ansi16);
  renderer.render(screen.page(0), false);

  screen.locate(5, 10);
  screen.set_colours(14, 0);
  screen.write("X");
  EXPECT_EQ(renderer.render(screen.page(0), false), "\x1b[5;10H\x1b[93mX");

  // Two cells on, in the colours in force: the blanks between are written again, no move.
  screen.locate(5, 13);
  screen.write("Y");
  EXPECT_EQ(renderer.render(screen.page(0), false), "  Y");

  // Far along the same row: to the column (CHA). Next row, first column: LF CR.
  screen.locate(5, 60);
  screen.write("Z");
  screen.locate(6, 1);
  screen.write("W");
  EXPECT_EQ(renderer.render(screen.page(0), false), "\x1b[60GZ\n\rW");

  // A blank in another background sets only the background.
  screen.locate(6, 2);
  screen.set_colours(std::nullopt, 1);
  screen.write(" ");
  EXPECT_EQ(renderer.render(screen.page(0), false), "\x1b[44m ");
}

// Each move the shortest there is from where the cursor stands: LF keeps the
// column, BS and CUU go back, VPA goes to a row; a cell repeated is REP.
TEST(Renderer, MovesRelativelyAndRepeatsCells) {
  TextScreen screen;
  screen.clear();
  Renderer renderer(ColourMode::Ansi16);
  MiniTerminal terminal(80, 25);
  terminal.feed(renderer.render(screen.page(0), false));
  const struct {
    int row;
    int column;
    const char* text;
    const char* bytes;
  } steps[] = {
      {5, 10, "X", "\x1b[5;10H\x1b[37mX"},
      {6, 11, "Y", "\nY"},        // down a row, the column kept
      {6, 11, "y", "\by"},        // back one
      {4, 12, "Z", "\x1b[2AZ"},   // up
      {20, 13, "W", "\x1b[16BW"},  // far down, the column kept
      {2, 14, "V", "\x1b[2dV"},    // to a row above
      {3, 1, "----------", "\n\r-\x1b[9b"},  // the next row, its start
  };
  for (const auto& step : steps) {
    screen.locate(step.row, step.column);
    screen.write(step.text);
    const std::string bytes = renderer.render(screen.page(0), false);
    terminal.feed(bytes);
    EXPECT_EQ(bytes, step.bytes) << step.text;
    expect_shows(terminal, screen.page(0));
  }
}

TEST(Renderer, DrawsEveryCellAsThePageHasIt) {
  for (ColourMode mode : {ColourMode::Ansi16, ColourMode::Cube256, ColourMode::TrueColour}) {
    TextScreen screen = busy_screen();
    Renderer renderer(mode);
    MiniTerminal terminal(80, 25);
    terminal.feed(renderer.render(screen.page(0), false));
    expect_shows(terminal, screen.page(0));
    EXPECT_FALSE(terminal.autowrap);
    EXPECT_FALSE(terminal.cursor_visible);
  }
}

TEST(Renderer, WritingTheBottomRightCellNeverScrolls) {
  TextScreen screen;
  screen.clear();
  Renderer renderer(ColourMode::Ansi16);
  MiniTerminal terminal(80, 25);
  terminal.feed(renderer.render(screen.page(0), false));
  screen.locate(25, 80);
  screen.write("!");
  screen.locate(24, 80);
  screen.write("?");
  terminal.feed(renderer.render(screen.page(0), false));
  screen.locate(1, 1);
  screen.write("a");
  terminal.feed(renderer.render(screen.page(0), false));
  expect_shows(terminal, screen.page(0));
}

TEST(Renderer, HidesBlinkingCellsInTheirBackgroundAndShowsThemAgain) {
  TextScreen screen = busy_screen();
  Renderer renderer(ColourMode::Ansi16);
  MiniTerminal terminal(80, 25);
  EXPECT_TRUE(Renderer::has_blinking_cell(screen.page(0)));
  terminal.feed(renderer.render(screen.page(0), false));
  const std::string hide = renderer.render(screen.page(0), true);
  terminal.feed(hide);
  expect_shows(terminal, screen.page(0), true);
  EXPECT_EQ(terminal.cell(11, 42).character, ' ');
  EXPECT_EQ(terminal.cell(11, 42).background, 4);
  // Only the four blinking cells are touched: a move, the blanks.
  EXPECT_EQ(hide, "\x1b[11;42H\x1b[41m    ");
  terminal.feed(renderer.render(screen.page(0), false));
  expect_shows(terminal, screen.page(0));

  TextScreen still;
  still.clear();
  EXPECT_FALSE(Renderer::has_blinking_cell(still.page(0)));
}

TEST(Renderer, ErasesBlankRunsInTheirBackgroundInsteadOfWritingThem) {
  TextScreen screen = busy_screen();
  Renderer renderer(ColourMode::Ansi16);
  MiniTerminal terminal(80, 25);
  terminal.feed(renderer.render(screen.page(0), false));

  // A new screen: its first row written over the old one, the rest erased
  // at once in the new background (ED).
  screen.set_colours(11, 0);
  screen.clear();
  screen.locate(1, 1);
  screen.write("Month  Payment  Interest");
  const std::string bytes = renderer.render(screen.page(0), false);
  terminal.feed(bytes);
  expect_shows(terminal, screen.page(0));
  EXPECT_EQ(bytes, "\x1b[H\x1b[96;40mMonth  Payment  Interest\x1b[J");

  // A row blanked to its end: erased with EL in the background of the blanks.
  screen.set_colours(std::nullopt, 3);
  screen.locate(1, 1);
  screen.write(std::string(80, ' '));
  const std::string row = renderer.render(screen.page(0), false);
  terminal.feed(row);
  expect_shows(terminal, screen.page(0));
  EXPECT_EQ(row, "\r\x1b[46m\x1b[K");  // the cursor stood on row 1 already
}

TEST(Renderer, StaysWithinTheByteBudgetAcrossScreenChanges) {
  // Screens a demonstration goes through: each presentation may cost at most
  // one and a half bytes for every cell that changed.
  TextScreen screen = busy_screen();
  Renderer renderer(ColourMode::Ansi16);
  MiniTerminal terminal(80, 25);
  TextScreen::Page before{};
  before.fill(Cell{' ', 0x07});
  std::size_t bytes = 0;
  std::size_t changed = 0;
  auto present = [&] {
    for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] == screen.page(0)[i] ? 0u : 1u;
    const std::string out = renderer.render(screen.page(0), false);
    bytes += out.size();
    terminal.feed(out);
    expect_shows(terminal, screen.page(0));
    before = screen.page(0);
  };
  present();
  screen.copy_page(0, 1);
  screen.set_colours(11, 0);
  screen.clear();
  for (int line = 0; line < 24; ++line) {
    screen.write_line("   Aug 1994     24.00     15.38      8.62    836.38");
  }
  present();
  screen.clear();
  for (int line = 0; line < 20; ++line) screen.write_line("   Sep 1995     24.00     11.02     12.98    592.60");
  present();
  screen.copy_page(1, 0);
  present();
  EXPECT_LE(static_cast<double>(bytes), 1.5 * static_cast<double>(changed)) << bytes << " bytes for " << changed << " cells";
}

TEST(Renderer, InALargerWindowDrawsTheCornerAndLeavesTheRestAlone) {
  TextScreen screen = busy_screen();
  Renderer renderer(ColourMode::Ansi16);
  renderer.set_terminal_size(100, 30);
  MiniTerminal terminal(100, 30);
  terminal.feed(renderer.render(screen.page(0), false));
  screen.set_colours(7, 2);
  screen.locate(2, 1);
  screen.write(std::string(80, ' '));
  terminal.feed(renderer.render(screen.page(0), false));
  expect_shows(terminal, screen.page(0));
  for (int row = 1; row <= 30; ++row) {
    for (int column = row <= 25 ? 81 : 1; column <= 100; ++column) {
      EXPECT_EQ(terminal.cell(row, column).background, -1) << row << "," << column;
    }
  }
}

TEST(Renderer, RepaintsEverythingAfterInvalidate) {
  TextScreen screen = busy_screen();
  Renderer renderer(ColourMode::TrueColour);
  renderer.render(screen.page(0), false);
  renderer.invalidate();
  MiniTerminal fresh(80, 25);  // what a resumed terminal may show: anything
  fresh.feed("garbage\x1b[10;10Hmore");
  fresh.feed(renderer.render(screen.page(0), false));
  expect_shows(fresh, screen.page(0));
}

TEST(Renderer, SendsOnlyPrintableAsciiAndThePcsOwnCharactersAsUtf8) {
  TextScreen::Page page{};
  page.fill(Cell{' ', 0x1E});
  page[0] = Cell{'\x07', 0x1E};
  page[1] = Cell{static_cast<char>(0xB0), 0x1E};  // the light shade of code page 437
  page[2] = Cell{'\x1b', 0x1E};
  Renderer renderer(ColourMode::Ansi16);
  std::string out = renderer.render(page, false);
  // The shade as its UTF-8 (U+2591), once; nothing else beyond ASCII.
  const std::string shade = "\xE2\x96\x91";
  ASSERT_EQ(count(out, shade), 1u);
  out.erase(out.find(shade), shade.size());
  for (char c : out) {
    const auto code = static_cast<unsigned char>(c);
    EXPECT_TRUE(code == 0x1b || code == 0x0f || code == '\r' || (code >= 32 && code <= 126)) << static_cast<int>(code);
  }
  // The three modes, the character set, the tab stops (cleared, then nine
  // moves and nine set), the colour, the clear; then the cursor to the
  // shade and its colour.
  EXPECT_EQ(count(out, "\x1b"), 8u + 19u);
  EXPECT_EQ(count(out, "\x0f"), 1u);  // the character set shifted in
}

// A run of the PC's block or line characters goes out in full: terminals
// such as tmux repeat no character sent in UTF-8 (REP after it does
// nothing there), so the chart's bars and axis would stop after one cell.
TEST(Renderer, RepeatsOnlyAsciiCellsAndSendsARunOfThePcsCharactersInFull) {
  const struct {
    unsigned char character;
    const char* utf8;
  } runs[] = {{219, "\xE2\x96\x88"}, {196, "\xE2\x94\x80"}, {220, "\xE2\x96\x84"}};
  for (const auto& run : runs) {
    TextScreen::Page page{};
    page.fill(Cell{' ', 0x1E});
    for (int column = 11; column <= 76; ++column) {
      page[static_cast<std::size_t>(2 * 80 + column - 1)] = Cell{static_cast<char>(run.character), 0x1E};
    }
    const std::string out = Renderer(ColourMode::Ansi16).render(page, false);
    EXPECT_EQ(count(out, run.utf8), 66u) << static_cast<int>(run.character);
    EXPECT_EQ(out.find('b', out.find(run.utf8)), std::string::npos) << static_cast<int>(run.character);
  }
}

TEST(Renderer, KeepsTheTerminalEqualToThePageThroughRandomChanges) {
  for (ColourMode mode : {ColourMode::Ansi16, ColourMode::Cube256, ColourMode::TrueColour}) {
    std::mt19937 random(12345);
    auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    TextScreen screen;
    screen.clear();
    Renderer renderer(mode);
    MiniTerminal terminal(80, 25);
    for (int round = 0; round < 300; ++round) {
      const int operations = pick(1, 6);
      for (int k = 0; k < operations; ++k) {
        switch (pick(0, 5)) {
          case 0:
            screen.set_colours(pick(0, 31), pick(0, 15));
            break;
          case 1:
            screen.locate(pick(1, 25), pick(1, 80));
            screen.write(std::string(static_cast<std::size_t>(pick(1, 30)), static_cast<char>(pick(32, 126))));
            break;
          case 2:
          {
            const bool line_end = pick(0, 1) == 1;
            screen.write(std::string(static_cast<std::size_t>(pick(1, 90)), ' '));
            if (line_end) screen.line_end();
          }
            break;
          case 3:
            if (pick(0, 9) == 0) screen.clear();
            break;
          case 4:
            if (pick(0, 1) == 1) {
              screen.copy_page(0, 1);
            } else {
              screen.copy_page(1, 0);
            }
            break;
          default:
            screen.line_end();
            break;
        }
      }
      const bool hidden = pick(0, 3) == 0;
      terminal.feed(renderer.render(screen.page(0), hidden));
      expect_shows(terminal, screen.page(0), hidden);
      if (::testing::Test::HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace kvdemo
