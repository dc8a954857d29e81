#include "platform/renderer.hpp"

#include <algorithm>
#include <vector>

#include "console/pc_character_set.hpp"

namespace kvdemo {

namespace {

// PC colour order (black, blue, green, cyan, red, magenta, brown, white) in
// ANSI order (black, red, green, yellow, blue, magenta, cyan, white).
constexpr std::array<int, 8> AnsiIndex = {0, 4, 2, 6, 1, 5, 3, 7};

std::string rgb_parameters(int selector, std::uint32_t rgb) {
  return std::to_string(selector) + ";2;" + std::to_string((rgb >> 16) & 0xFF) + ";" +
         std::to_string((rgb >> 8) & 0xFF) + ";" + std::to_string(rgb & 0xFF);
}

std::size_t at(int row, int column) { return static_cast<std::size_t>((row - 1) * Renderer::Columns + (column - 1)); }

void append_number(std::string& out, int n) { out += std::to_string(n); }

std::string csi(int n, char final_byte) {
  std::string s = "\x1b[";
  if (n != 1) append_number(s, n);
  s.push_back(final_byte);
  return s;
}

std::string cursor_position(int row, int column) {
  std::string s = "\x1b[";
  if (row != 1 || column != 1) append_number(s, row);
  if (column != 1) {
    s.push_back(';');
    append_number(s, column);
  }
  s.push_back('H');
  return s;
}

// Erasing a run this long costs less than writing its blanks.
constexpr int EraseToEndOfRow = 4;
constexpr int EraseInsideRow = 12;

}  // namespace

int ansi_colour_of_pc(int pc_colour) {
  return (pc_colour & 8) + AnsiIndex[static_cast<std::size_t>(pc_colour & 7)];
}

int cube_colour_of_pc(int pc_colour) {
  static const std::array<int, 16> nearest = [] {
    // The levels of the cube's steps, and the greys' (8, 18, ... 238).
    constexpr std::array<int, 6> Levels = {0, 95, 135, 175, 215, 255};
    auto distance = [](std::uint32_t a, int r, int g, int b) {
      const int dr = static_cast<int>((a >> 16) & 0xFF) - r;
      const int dg = static_cast<int>((a >> 8) & 0xFF) - g;
      const int db = static_cast<int>(a & 0xFF) - b;
      return dr * dr + dg * dg + db * db;
    };
    std::array<int, 16> table{};
    for (std::size_t pc = 0; pc < 16; ++pc) {
      int best = 16;
      int best_distance = distance(PcPalette[pc], 0, 0, 0);
      auto consider = [&](int entry, int r, int g, int b) {
        const int d = distance(PcPalette[pc], r, g, b);
        if (d < best_distance) {
          best = entry;
          best_distance = d;
        }
      };
      for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
          for (int b = 0; b < 6; ++b) consider(16 + 36 * r + 6 * g + b, Levels[static_cast<std::size_t>(r)],
                                               Levels[static_cast<std::size_t>(g)], Levels[static_cast<std::size_t>(b)]);
        }
      }
      for (int grey = 0; grey < 24; ++grey) consider(232 + grey, 8 + 10 * grey, 8 + 10 * grey, 8 + 10 * grey);
      table[pc] = best;
    }
    return table;
  }();
  return nearest[static_cast<std::size_t>(pc_colour)];
}

std::string foreground_parameters(ColourMode mode, int colour) {
  switch (mode) {
    case ColourMode::TrueColour: return rgb_parameters(38, PcPalette[static_cast<std::size_t>(colour)]);
    case ColourMode::Cube256: return "38;5;" + std::to_string(cube_colour_of_pc(colour));
    case ColourMode::Ansi16: break;
  }
  const int index = ansi_colour_of_pc(colour);
  return std::to_string(index < 8 ? 30 + index : 90 + index - 8);
}

std::string background_parameters(ColourMode mode, int colour) {
  switch (mode) {
    case ColourMode::TrueColour: return rgb_parameters(48, PcPalette[static_cast<std::size_t>(colour)]);
    case ColourMode::Cube256: return "48;5;" + std::to_string(cube_colour_of_pc(colour));
    case ColourMode::Ansi16: break;
  }
  return std::to_string(40 + ansi_colour_of_pc(colour % 8));
}

void Renderer::set_colour_mode(ColourMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  invalidate();
}

void Renderer::set_terminal_size(int columns, int rows) {
  if (columns == terminal_columns_ && rows == terminal_rows_) return;
  terminal_columns_ = columns;
  terminal_rows_ = rows;
  invalidate();
}

bool Renderer::has_blinking_cell(const TextScreen::Page& page) {
  return std::any_of(page.begin(), page.end(), [](const Cell& c) { return attribute_blinks(c.attribute); });
}

std::string Renderer::render(const TextScreen::Page& page, bool blink_hidden, const TextScreen::Page* kept) {
  Front desired;
  for (std::size_t i = 0; i < desired.size(); ++i) desired[i] = look_of(page[i], blink_hidden);

  // The background most blanks have: the colour to clear in.
  std::array<int, 8> blanks{};
  for (const auto& cell : desired) {
    if (cell.character == ' ') ++blanks[cell.background];
  }
  const int common = static_cast<int>(std::max_element(blanks.begin(), blanks.end()) - blanks.begin());

  std::string out;
  if (!front_valid_) {
    // Everything again: the modes, the tab stops, a clear and every cell
    // that is not blank.
    out = TakeModes;
    out += tab_stops(terminal_columns_);
    state_.row = 0;
    state_.column = 0;
    state_.foreground = -1;
    state_.background = -1;
    if (exact_size()) {
      out += clear_to(state_, common);
    } else {
      // A larger window: clear it in its own colours, draw the 80 x 25 in its corner.
      out += "\x1b[2J";
      state_.front.fill(CellLook{' ', 7, DefaultBackground});
    }
    draw(state_, desired, out);
    front_valid_ = true;
    return out;
  }

  State best = state_;
  draw(best, desired, out);
  if (out.empty()) return out;
  if (exact_size()) {
    // Clearing first may cost less, as when a new screen replaces the old.
    State cleared = state_;
    std::string other = clear_to(cleared, common);
    if (other.size() < out.size()) {
      draw(cleared, desired, other);
      if (other.size() < out.size()) {
        best = cleared;
        out = std::move(other);
      }
    }
  }

  // The other screen. Entering the alternate one keeps the colours in force
  // (where the cursor stands is not relied on); leaving it restores the
  // cursor and colours the main screen had at entry.
  State other = on_alternate_ ? main_ : State{};
  if (!on_alternate_) {
    other.row = 0;
    other.column = 0;
    other.foreground = state_.foreground;
    other.background = state_.background;
  }
  std::string switched;
  if (on_alternate_ && main_valid_) {
    switched = MainScreen;
    draw(other, desired, switched);
    if (switched.size() >= out.size()) switched.clear();
  } else if (!on_alternate_ && exact_size() && kept != nullptr && keeps_page(state_.front, desired, *kept)) {
    // Keeping the page is worth up to an eighth more of this frame's bytes.
    switched = AlternateScreen;
    switched += clear_to(other, common);
    draw(other, desired, switched);
    if (switched.size() > out.size() + out.size() / 8) switched.clear();
  }
  if (switched.empty()) {
    state_ = best;
    return out;
  }
  if (!on_alternate_) {
    main_ = state_;
    main_valid_ = true;
  } else {
    main_valid_ = false;
  }
  on_alternate_ = !on_alternate_;
  state_ = other;
  return switched;
}

bool Renderer::keeps_page(const Front& front, const Front& desired, const TextScreen::Page& kept) const {
  // A page never kept aside is blank in one colour: nothing to bring back.
  const CellLook first = look_of(kept[0]);
  if (std::all_of(kept.begin(), kept.end(), [&](const Cell& c) { return looks_same(look_of(c), first); })) {
    return false;
  }
  int shown_differs = 0;
  int frame_differs = 0;
  for (std::size_t i = 0; i < front.size(); ++i) {
    const CellLook look = look_of(kept[i]);
    if (!looks_same(front[i], look) && !looks_same(front[i], look_of(kept[i], true))) ++shown_differs;
    if (!looks_same(desired[i], look)) ++frame_differs;
  }
  return 2 * shown_differs < frame_differs;
}

std::string Renderer::leave_alternate_screen() {
  if (!on_alternate_) return {};
  on_alternate_ = false;
  if (main_valid_) {
    state_ = main_;
  } else {
    front_valid_ = false;
  }
  main_valid_ = false;
  return std::string(MainScreen);
}

std::string Renderer::main_screen(const TextScreen::Page& page) {
  if (!on_alternate_) return {};
  std::string out = leave_alternate_screen();
  out += render(page, false);
  return out;
}

std::string Renderer::clear_to(State& state, int background) const {
  std::string out;
  CellLook blank{' ', 7, static_cast<std::uint8_t>(background)};
  set_colours(state, blank, out);
  out += "\x1b[2J";
  state.front.fill(blank);
  return out;
}

void Renderer::draw(State& state, const Front& desired, std::string& out) const {
  State by_rows = state;
  std::string rows;
  update(by_rows, desired, rows);

  // The same cells drawn one pair of colours after the other, each pair's
  // cells row by row: fewer colour changes for more moves.
  State by_colours = state;
  std::string colours;
  std::vector<int> pairs;  // foreground * 16 + background; blanks take the first pair of their background
  std::array<int, static_cast<std::size_t>(Rows * Columns)> pair_of{};
  for (std::size_t i = 0; i < desired.size(); ++i) {
    pair_of[i] = -1;
    if (looks_same(state.front[i], desired[i])) continue;
    const CellLook& cell = desired[i];
    if (cell.character == ' ') continue;
    const int pair = cell.foreground * 16 + cell.background;
    pair_of[i] = pair;
    if (std::find(pairs.begin(), pairs.end(), pair) == pairs.end()) pairs.push_back(pair);
  }
  for (std::size_t i = 0; i < desired.size(); ++i) {
    if (pair_of[i] >= 0 || looks_same(state.front[i], desired[i])) continue;
    const int background = desired[i].background;
    const auto first = std::find_if(pairs.begin(), pairs.end(), [&](int pair) { return pair % 16 == background; });
    if (first != pairs.end()) {
      pair_of[i] = *first;
    } else {
      pair_of[i] = 0x100 + background;  // blanks alone in this background
      if (std::find(pairs.begin(), pairs.end(), pair_of[i]) == pairs.end()) pairs.push_back(pair_of[i]);
    }
  }
  if (pairs.size() > 1) {
    // The pair in force first.
    const auto current = std::find(pairs.begin(), pairs.end(), state.foreground * 16 + state.background);
    if (current != pairs.end()) std::rotate(pairs.begin(), current, current + 1);
    for (int pair : pairs) {
      Front step = by_colours.front;
      for (std::size_t i = 0; i < desired.size(); ++i) {
        if (pair_of[i] == pair) step[i] = desired[i];
      }
      update(by_colours, step, colours);
    }
  }
  if (pairs.size() > 1 && colours.size() < rows.size()) {
    state = by_colours;
    out += colours;
  } else {
    state = by_rows;
    out += rows;
  }
}

void Renderer::update(State& state, const Front& desired, std::string& out) const {
  // The background of the blanks that fill every row from this one to the
  // bottom, -1 where a row holds anything else: what ED may erase.
  std::array<int, Rows + 2> blank_below{};
  blank_below[Rows + 1] = -2;  // below the last row: anything goes
  for (int row = Rows; row >= 1; --row) {
    int background = desired[at(row, 1)].background;
    for (int column = 1; column <= Columns && background >= 0; ++column) {
      const CellLook& cell = desired[at(row, column)];
      if (cell.character != ' ' || cell.background != background) background = -1;
    }
    const int below = blank_below[static_cast<std::size_t>(row + 1)];
    blank_below[static_cast<std::size_t>(row)] = (below == -2 || below == background) ? background : -1;
  }
  auto differing_in_rows_from = [&](int first) {
    int n = 0;
    for (int row = first; row <= Rows; ++row) {
      for (int column = 1; column <= Columns; ++column) {
        if (!looks_same(state.front[at(row, column)], desired[at(row, column)])) ++n;
      }
    }
    return n;
  };

  for (int row = 1; row <= Rows; ++row) {
    int column = 1;
    while (column <= Columns) {
      const CellLook& want = desired[at(row, column)];
      if (looks_same(state.front[at(row, column)], want)) {
        ++column;
        continue;
      }
      if (want.character == ' ') {
        // A run of blanks in one background: erase it rather than write it.
        int end = column;
        int differing = 0;
        while (end <= Columns && desired[at(row, end)].character == ' ' &&
               desired[at(row, end)].background == want.background) {
          if (!looks_same(state.front[at(row, end)], desired[at(row, end)])) ++differing;
          ++end;
        }
        const bool to_row_end = end > Columns;
        // The rest of the screen blank in this background too: one ED for all of it.
        const int below = blank_below[static_cast<std::size_t>(row + 1)];
        if (to_row_end && exact_size() && row < Rows && below == want.background &&
            differing + differing_in_rows_from(row + 1) >= EraseToEndOfRow) {
          move_to(state, row, column, out);
          set_colours(state, want, out);
          out += "\x1b[J";
          for (int c = column; c <= Columns; ++c) state.front[at(row, c)] = want;
          for (int r = row + 1; r <= Rows; ++r) {
            for (int c = 1; c <= Columns; ++c) state.front[at(r, c)] = desired[at(r, c)];
          }
          column = end;
          continue;
        }
        if ((to_row_end && differing >= EraseToEndOfRow) || differing >= EraseInsideRow) {
          move_to(state, row, column, out);
          set_colours(state, want, out);
          if (to_row_end && terminal_columns_ == Columns) {
            out += "\x1b[K";
          } else {
            out += csi(end - column, 'X');
          }
          for (int c = column; c < end; ++c) state.front[at(row, c)] = want;
          column = end;
          continue;
        }
      }
      move_to(state, row, column, out);
      set_colours(state, want, out);
      put(state, want, out);
      ++column;
      // The same cell again and again: REP says how many times. Only for a
      // plain ASCII character: some terminals (tmux among them) repeat no
      // character sent in UTF-8, and would leave the rest of a row of the
      // PC's block or line characters blank.
      int same = 0;
      int needed = 0;
      while (!is_pc_graphic(want.character) && column + same <= Columns) {
        const CellLook& next = desired[at(row, column + same)];
        if (next.character != want.character || !looks_same(next, want)) break;
        ++same;
        if (!looks_same(state.front[at(row, column + same - 1)], next)) needed = same;
      }
      if (needed > 0 && csi(needed, 'b').size() < static_cast<std::size_t>(needed)) {
        out += csi(needed, 'b');
        for (int c = column; c < column + needed; ++c) state.front[at(row, c)] = want;
        column += needed;
        state.column = column > Columns ? 0 : column;
      }
    }
  }
}

void Renderer::put(State& state, const CellLook& cell, std::string& out) const {
  if (is_pc_graphic(cell.character)) {
    out += pc_character_utf8(cell.character);
  } else {
    out.push_back(cell.character);
  }
  state.front[at(state.row, state.column)] = cell;
  // After the last column the cursor stays there (autowrap is off); its
  // column is not relied on.
  state.column = state.column >= Columns ? 0 : state.column + 1;
}

// The shortest way along the row the cursor is on, from `from` (0: unknown)
// to `column`: CR, BS, CUF, CUB or CHA.
std::string Renderer::along_row(int from, int column) {
  if (from == column) return {};
  std::string best = column == 1 ? std::string("\r") : csi(column, 'G');
  auto consider = [&best](std::string candidate) {
    if (candidate.size() < best.size()) best = std::move(candidate);
  };
  if (column > 1) consider(std::string("\r").append(csi(column - 1, 'C')));
  if (from != 0 && column > from) consider(csi(column - from, 'C'));
  if (from != 0 && column < from) consider(from - column == 1 ? std::string("\b") : csi(from - column, 'D'));
  return best;
}

bool Renderer::rewritable(const State& state, int row, int from, int to) {
  for (int c = from; c < to; ++c) {
    const CellLook& cell = state.front[at(row, c)];
    if (is_pc_graphic(cell.character) || cell.background != state.background ||
        (cell.character != ' ' && cell.foreground != state.foreground)) {
      return false;
    }
  }
  return true;
}

std::string Renderer::by_tabs(const State& state, int row, int column) {
  std::string out;
  int stop = state.column;
  while (stop < LastTabStop && (stop - 1) / TabWidth * TabWidth + TabWidth + 1 <= column) {
    stop = (stop - 1) / TabWidth * TabWidth + TabWidth + 1;
    out.push_back('\t');
  }
  if (out.empty()) return cursor_position(row, column);  // no stop on the way: no better than CUP
  std::string rest = along_row(stop, column);
  if (column - stop < static_cast<int>(rest.size()) && rewritable(state, row, stop, column)) {
    rest.clear();
    for (int c = stop; c < column; ++c) rest.push_back(state.front[at(row, c)].character);
  }
  return out + rest;
}

std::string Renderer::tab_stops(int columns) {
  std::string out = "\x1b[3g\r";
  for (int column = TabWidth + 1; column <= columns; column += TabWidth) out += "\x1b[" + std::to_string(TabWidth) + "C\x1bH";
  return out;
}

void Renderer::move_to(State& state, int row, int column, std::string& out) const {
  if (state.row == row && state.column == column) return;
  std::string best = cursor_position(row, column);
  auto consider = [&best](std::string candidate) {
    if (candidate.size() < best.size()) best = std::move(candidate);
  };
  if (state.row == row) {
    if (state.column != 0 && column > state.column) {
      // Writing the cells in between again, when the colours in force draw them as they are.
      const int gap = column - state.column;
      if (gap < static_cast<int>(along_row(state.column, column).size()) &&
          rewritable(state, row, state.column, column)) {
        for (int c = state.column; c < column; ++c) out.push_back(state.front[at(row, c)].character);
        state.column = column;
        return;
      }
    }
    consider(along_row(state.column, column));
    if (state.column != 0 && column > state.column) consider(by_tabs(state, row, column));
  } else if (state.row != 0) {
    // Up or down, the column kept (LF, CUD, CUU, VPA), then along the row.
    const std::string along = along_row(state.column, column);
    if (row > state.row) {
      const int down = row - state.row;
      if (down <= 4) consider(std::string(static_cast<std::size_t>(down), '\n').append(along));
      consider(csi(down, 'B').append(along));
    } else {
      consider(csi(state.row - row, 'A').append(along));
    }
    consider(csi(row, 'd').append(along));
  }
  out += best;
  state.row = row;
  state.column = column;
}

void Renderer::set_colours(State& state, const CellLook& cell, std::string& out) const {
  std::string parameters;
  if (cell.character != ' ' && state.foreground != cell.foreground) {
    parameters = foreground_parameters(mode_, cell.foreground);
    state.foreground = cell.foreground;
  }
  if (state.background != cell.background) {
    if (!parameters.empty()) parameters.push_back(';');
    parameters += background_parameters(mode_, cell.background);
    state.background = cell.background;
  }
  if (!parameters.empty()) out += "\x1b[" + parameters + "m";
}

}  // namespace kvdemo
