#pragma once
// Turns page 0 of the text screen into the bytes a terminal needs to show it.
//
// The renderer remembers what the terminal shows (a front buffer) and sends
// only the cells that differ, with a colour change only when the colours in
// force differ and a cursor move only when the next cell is not where the
// cursor already stands, the shortest of the absolute and relative moves
// (CUP, CR, LF, BS, CUF, CUB, CUU, CUD, CHA, VPA, and forward by tabs: a
// repaint sets a tab stop every 8 columns, as terminals start, whatever
// stops the terminal had). Blank runs are erased
// (EL, ECH, ED) in their background colour instead of being written out,
// and a run of one cell repeated is the cell and REP. Autowrap is switched off,
// so the bottom-right cell never scrolls the terminal. Apart from the
// control sequences only printable ASCII is sent, in the ASCII character
// set: a repaint selects it, whatever set another program left in use.
//
// Two screens: the terminal's main one, and its alternate one (CSI ?1049h
// switches to it, blank on entry; CSI ?1049l brings the main one back as it
// was left). When the main screen shows nearly the page the program has kept
// aside to bring back later (page 1 of the text screen) and a frame would
// overwrite it, the frame goes on the alternate screen instead, if that costs
// little more; while the alternate screen is shown, a frame goes back to the
// main one whenever drawing it there costs less (the kept page returning).
// The renderer remembers both screens' cells. Every way out ends on the main
// screen (main_screen). A terminal whose main screen might not come back
// (one without the alternate screen, or that ignores the switch) is given
// no kept page: every frame is then drawn on the main screen.
//
// Blinking cells are blinked by the caller: it asks for a frame with the
// blinking cells hidden (drawn as blanks in their background colour) about
// twice a second, while any blinking cell is on the screen. The caller also
// decides what a window smaller than 80 x 25 shows (the presenter's notice).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/text_screen.hpp"

namespace kvdemo {

enum class ColourMode {
  Ansi16,      // the 16 ANSI colours in PC order, bright ones as SGR 90-97
  Cube256,     // the nearest of the 256-colour cube and greys (SGR 38;5 and 48;5)
  TrueColour,  // the exact PC palette as 24-bit colour
};

// The SGR parameters that select a PC foreground (0-15) or background (0-7).
std::string foreground_parameters(ColourMode mode, int colour);
std::string background_parameters(ColourMode mode, int colour);
// The ANSI colour (0-15: black, red, green, yellow, blue, magenta, cyan,
// white, then the bright ones) that stands for a PC colour, and back: the
// same table both ways (blue and red, cyan and brown change places).
int ansi_colour_of_pc(int pc_colour);
inline int pc_colour_of_ansi(int ansi_colour) { return ansi_colour_of_pc(ansi_colour); }
// The entry of the 256-colour set (16-255: the 6 x 6 x 6 cube, then 24
// greys) nearest to a PC colour.
int cube_colour_of_pc(int pc_colour);

class Renderer {
 public:
  static constexpr int Rows = TextScreen::Rows;
  static constexpr int Columns = TextScreen::Columns;
  // The terminal's own default background, before the program drew anything.
  static constexpr std::uint8_t DefaultBackground = 0xFF;
  // The modes a repaint takes: autowrap off, cursor hidden, colours reset,
  // the ASCII set designated as G0 and shifted in.
  static constexpr std::string_view TakeModes = "\x1b[?7l\x1b[?25l\x1b[0m\x1b(B\x0f";
  // What the terminal gets back: colours reset, cursor shown, autowrap on.
  static constexpr std::string_view ModesBack = "\x1b[0m\x1b[?25h\x1b[?7h";
  // The switches between the screens (entering saves the cursor, leaving
  // restores it).
  static constexpr std::string_view AlternateScreen = "\x1b[?1049h";
  static constexpr std::string_view MainScreen = "\x1b[?1049l";

  explicit Renderer(ColourMode mode) : mode_(mode) {}

  // Another colour mode: the next frame repaints everything in it.
  void set_colour_mode(ColourMode mode);

  // The terminal's size in cells, at least 80 x 25. A change makes the next
  // frame repaint everything.
  void set_terminal_size(int columns, int rows);
  // The terminal's content is unknown (after a resume): the next frame
  // repaints everything.
  void invalidate() {
    front_valid_ = false;
    main_valid_ = false;
  }

  // The bytes that bring the terminal from what it shows to this page; empty
  // when nothing changed. With blink_hidden, blinking cells show as blanks
  // in their background colour. kept: the page the program has kept aside
  // to bring back (none: no screen switch to the alternate one).
  std::string render(const TextScreen::Page& page, bool blink_hidden, const TextScreen::Page* kept = nullptr);

  // The alternate screen is shown.
  bool on_alternate_screen() const { return on_alternate_; }
  // The bytes that bring the main screen back (none when it is shown), and
  // with it this page, its blinking cells shown: what every ending sends
  // before giving the terminal back.
  std::string main_screen(const TextScreen::Page& page);
  // The same without drawing (for a window too small for the picture): the
  // main screen's content counts as unknown.
  std::string leave_alternate_screen();

  static bool has_blinking_cell(const TextScreen::Page& page);

 private:
  using Front = std::array<CellLook, static_cast<std::size_t>(Rows * Columns)>;
  // What the terminal shows and where its cursor and colours stand; 0 or
  // -1 where unknown.
  struct State {
    Front front{};
    int row = 0;
    int column = 0;
    int foreground = -1;
    int background = -1;
  };

  bool exact_size() const { return terminal_columns_ == Columns && terminal_rows_ == Rows; }
  // The main screen holds nearly the kept page, which this frame would overwrite.
  bool keeps_page(const Front& front, const Front& desired, const TextScreen::Page& kept) const;
  std::string clear_to(State& state, int background) const;
  // The cheaper of drawing the changed cells row by row and drawing them
  // one pair of colours after another.
  void draw(State& state, const Front& desired, std::string& out) const;
  void update(State& state, const Front& desired, std::string& out) const;
  void move_to(State& state, int row, int column, std::string& out) const;
  static std::string along_row(int from, int column);
  // Writing the cells of a row from `from` to before `to` again draws them
  // as they are: the colours in force are theirs, and none is a PC graphic.
  static bool rewritable(const State& state, int row, int from, int to);
  // Forward along the cursor's row by tabs, then the rest of the way.
  static std::string by_tabs(const State& state, int row, int column);
  // Clears every tab stop and sets one every TabWidth columns across the
  // terminal's width, as terminals start.
  static std::string tab_stops(int columns);
  static constexpr int TabWidth = 8;
  static constexpr int LastTabStop = Columns - TabWidth + 1;  // column 73: a tab never goes to the margin
  void set_colours(State& state, const CellLook& cell, std::string& out) const;
  void put(State& state, const CellLook& cell, std::string& out) const;

  ColourMode mode_;
  int terminal_columns_ = Columns;
  int terminal_rows_ = Rows;
  bool front_valid_ = false;
  State state_;  // the screen shown
  bool on_alternate_ = false;
  // The main screen while the alternate one is shown, if its cells are known.
  bool main_valid_ = false;
  State main_;
};

}  // namespace kvdemo
