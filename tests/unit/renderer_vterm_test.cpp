// The renderer's bytes fed into an independent terminal emulator (libvterm):
// after every presentation each cell the emulator shows must be the cell the
// page holds, as a terminal should show it.

#include <vterm.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "console/text_screen.hpp"
#include "program/program.hpp"
#include "fake_console.hpp"
#include "sample_settings.hpp"
#include "platform/presenter.hpp"
#include "platform/renderer.hpp"
#include "whole_run_keys.hpp"

namespace kvdemo {
namespace {

constexpr int DefaultColour = -1;  // the emulator's own default colour
constexpr int ForeignColour = -2;  // a colour outside the mode's set

// What the emulator shows in one cell, its colours as PC colour numbers.
struct Seen {
  char character = ' ';
  int foreground = DefaultColour;
  int background = DefaultColour;
  bool blink = false;
  bool other_attributes = false;  // bold, underline, italic, reverse, strike, font, wide
};

// A libvterm terminal of a given size; without the alternate screen it
// ignores the switches to it, as the Linux console does.
class Emulator {
 public:
  Emulator(int columns, int rows, ColourMode mode, bool has_alternate_screen = true)
      : mode_(mode), vt_(vterm_new(rows, columns)) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    callbacks_.settermprop = &Emulator::on_property;
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_enable_altscreen(screen_, has_alternate_screen ? 1 : 0);
    vterm_screen_reset(screen_, 1);
  }
  ~Emulator() { vterm_free(vt_); }
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  void feed(const std::string& bytes) {
    if (!bytes.empty()) vterm_input_write(vt_, bytes.data(), bytes.size());
    vterm_screen_flush_damage(screen_);
  }
  void resize(int columns, int rows) { vterm_set_size(vt_, rows, columns); }
  int columns() const {
    int rows = 0;
    int columns = 0;
    vterm_get_size(vt_, &rows, &columns);
    return columns;
  }
  int rows() const {
    int rows = 0;
    int columns = 0;
    vterm_get_size(vt_, &rows, &columns);
    return rows;
  }

  // Row and column counted from 1.
  VTermScreenCell raw(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    return cell;
  }
  Seen cell(int row, int column) const {
    const VTermScreenCell c = raw(row, column);
    Seen seen;
    const std::uint32_t code = c.chars[0];
    seen.character = code == 0 ? ' ' : (code >= 32 && code <= 126 ? static_cast<char>(code) : '?');
    if (code != 0 && c.chars[1] != 0) seen.character = '?';
    seen.foreground = pc_colour(c.fg, false);
    seen.background = pc_colour(c.bg, true);
    seen.blink = c.attrs.blink != 0;
    seen.other_attributes = c.attrs.bold || c.attrs.underline || c.attrs.italic || c.attrs.reverse ||
                            c.attrs.strike || c.attrs.font || c.width != 1;
    return seen;
  }
  std::string row_text(int row) const {
    std::string text;
    for (int column = 1; column <= columns(); ++column) text.push_back(cell(row, column).character);
    return text;
  }
  // Row and column of the cursor, counted from 1.
  std::pair<int, int> cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return {pos.row + 1, pos.col + 1};
  }
  bool cursor_visible() const { return cursor_visible_; }
  bool alternate_screen() const { return alternate_screen_; }

 private:
  static int on_property(VTermProp property, VTermValue* value, void* user) {
    if (property == VTERM_PROP_CURSORVISIBLE) static_cast<Emulator*>(user)->cursor_visible_ = value->boolean != 0;
    if (property == VTERM_PROP_ALTSCREEN) static_cast<Emulator*>(user)->alternate_screen_ = value->boolean != 0;
    return 1;
  }

  int pc_colour(const VTermColor& colour, bool background) const {
    if (background ? VTERM_COLOR_IS_DEFAULT_BG(&colour) : VTERM_COLOR_IS_DEFAULT_FG(&colour)) return DefaultColour;
    if (VTERM_COLOR_IS_INDEXED(&colour)) {
      // ANSI order (black, red, green, yellow, blue, magenta, cyan, white) back to PC order.
      static constexpr int pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
      const int index = colour.indexed.idx;
      if (mode_ == ColourMode::Cube256) {
        for (int c = 0; c < 16; ++c) {
          if (index > 15 && cube_colour_of_pc(c) == index) return c;
        }
        return ForeignColour;
      }
      if (mode_ != ColourMode::Ansi16 || index > 15) return ForeignColour;
      return (index >= 8 ? 8 : 0) + pc[index % 8];
    }
    if (mode_ != ColourMode::TrueColour) return ForeignColour;
    const std::uint32_t rgb = (std::uint32_t{colour.rgb.red} << 16) | (std::uint32_t{colour.rgb.green} << 8) |
                              std::uint32_t{colour.rgb.blue};
    for (std::size_t i = 0; i < PcPalette.size(); ++i) {
      if (PcPalette[i] == rgb) return static_cast<int>(i);
    }
    return ForeignColour;
  }

  ColourMode mode_;
  VTerm* vt_;
  VTermScreen* screen_ = nullptr;
  VTermScreenCallbacks callbacks_{};
  bool cursor_visible_ = true;
  bool alternate_screen_ = false;
};

std::string describe(const Seen& seen) {
  return std::string{'\'', seen.character} + "' fg " + std::to_string(seen.foreground) + " bg " +
         std::to_string(seen.background) + (seen.blink ? " blink" : "") + (seen.other_attributes ? " attributes" : "");
}

// How a cell of the page should look: its character (printable ASCII, else a
// blank) in its foreground on its background 0-7; a blinking cell in its
// hidden phase is a blank in its background.
struct Wanted {
  char character;
  int foreground;
  int background;
};
Wanted wanted(const Cell& cell, bool blink_hidden) {
  const int background = (cell.attribute >> 4) & 0x07;
  const auto code = static_cast<unsigned char>(cell.character);
  if (blink_hidden && (cell.attribute & 0x80) != 0) return {' ', background, background};
  return {code >= 32 && code <= 126 ? cell.character : ' ', cell.attribute & 0x0F, background};
}

// Every cell of the 80 x 25 compared with the page as shown; outside it (a
// larger terminal) only blanks in the emulator's default colours. Returns a
// description of the first differences, empty when there are none.
std::string differences(const Emulator& emulator, const TextScreen::Page& page, bool blink_hidden) {
  std::string report;
  int found = 0;
  auto note = [&](int row, int column, const std::string& wanted, const Seen& seen) {
    if (++found <= 6) {
      report += "row " + std::to_string(row) + " column " + std::to_string(column) + ": wanted " + wanted +
                ", emulator shows " + describe(seen) + "\n";
    }
  };
  for (int row = 1; row <= emulator.rows(); ++row) {
    for (int column = 1; column <= emulator.columns(); ++column) {
      const Seen seen = emulator.cell(row, column);
      if (row > TextScreen::Rows || column > TextScreen::Columns) {
        if (seen.character != ' ' || seen.background != DefaultColour || seen.blink || seen.other_attributes) {
          note(row, column, "a default blank", seen);
        }
        continue;
      }
      const Wanted want =
          wanted(page[static_cast<std::size_t>((row - 1) * TextScreen::Columns + (column - 1))], blink_hidden);
      const bool same = seen.character == want.character && seen.background == want.background &&
                        (want.character == ' ' || seen.foreground == want.foreground) && !seen.blink &&
                        !seen.other_attributes;
      if (!same) {
        note(row, column,
             std::string{'\'', want.character} + "' fg " + std::to_string(want.foreground) + " bg " +
                 std::to_string(want.background),
             seen);
      }
    }
  }
  if (found > 6) report += std::to_string(found - 6) + " more\n";
  return report;
}

// A renderer, its emulator and the page, presented together the way the
// terminal does it: blinking cells alternate between shown and hidden.
struct Rig {
  Rig(ColourMode mode, int columns, int rows) : renderer(mode), emulator(columns, rows, mode) {
    renderer.set_terminal_size(columns, rows);
  }

  // One presentation; fails the test with the first differences. A second
  // render of the same page sends nothing.
  void present(const std::string& where) {
    hidden = Renderer::has_blinking_cell(screen.page(0)) && !hidden;
    present_phase(hidden, where);
  }
  void present_phase(bool blink_hidden, const std::string& where) {
    const std::string bytes = renderer.render(screen.page(0), blink_hidden, &screen.page(1));
    emulator.feed(bytes);
    sent += bytes.size();
    ++presentations;
    const std::string report = differences(emulator, screen.page(0), blink_hidden);
    ASSERT_TRUE(report.empty()) << where << (blink_hidden ? " (blinking hidden)" : "") << "\n" << report;
    ASSERT_FALSE(emulator.cursor_visible()) << where;
    ASSERT_EQ(renderer.render(screen.page(0), blink_hidden, &screen.page(1)), "") << where;
  }
  void resize(int columns, int rows) {
    emulator.resize(columns, rows);
    renderer.set_terminal_size(columns, rows);
  }

  TextScreen screen;
  Renderer renderer;
  Emulator emulator;
  bool hidden = false;
  std::size_t sent = 0;
  int presentations = 0;
};

// A reproducible source of choices.
class Chooser {
 public:
  explicit Chooser(std::uint32_t seed) : engine_(seed) {}
  int below(int n) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(n)); }
  int between(int low, int high) { return low + below(high - low + 1); }
  bool one_in(int n) { return below(n) == 0; }

  std::string text(int length) {
    // Mostly letters and blanks; now and then a byte no terminal should see.
    static constexpr char Common[] = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJ0123456789 .,$%*()-=+#    ";
    std::string s;
    for (int i = 0; i < length; ++i) {
      if (one_in(40)) {
        static constexpr char Odd[] = {'\x01', '\x07', '\x1b', '\x7f', '\x9b', '\xb0', '\xdb', '\xff', '\n', '\r'};
        s.push_back(Odd[below(static_cast<int>(sizeof Odd))]);
      } else {
        s.push_back(Common[below(static_cast<int>(sizeof Common - 1))]);
      }
    }
    return s;
  }

 private:
  std::mt19937 engine_;
};

// One random operation on the screen, weighted towards what the program does:
// writes, colour changes, bars of blanks, scrolling on the last rows, clears
// and page copies.
void random_operation(TextScreen& screen, Chooser& choose) {
  switch (choose.below(12)) {
    case 0:
    case 1:
      screen.locate(choose.between(1, 25), choose.between(1, 80));
      break;
    case 2: {
      std::optional<int> foreground;
      std::optional<int> background;
      if (!choose.one_in(4)) foreground = choose.between(0, 31);
      if (!choose.one_in(3)) background = choose.between(0, 15);
      screen.set_colours(foreground, background);
      break;
    }
    case 3:
    case 4: {
      const bool line_end = choose.one_in(3);
      screen.write(choose.text(choose.between(0, 30)));
      if (line_end) screen.line_end();
      break;
    }
    case 5: {
      const bool line_end = choose.one_in(2);
      screen.write_unfitted(choose.text(choose.between(1, 100)));
      if (line_end) screen.line_end();
      break;
    }
    case 6: {
      // A bar: a run of blanks on a coloured background.
      screen.set_background(choose.between(0, 15));
      screen.locate(choose.between(1, 25), choose.between(1, 80));
      screen.write_unfitted(std::string(static_cast<std::size_t>(choose.between(1, 80)), ' '));
      break;
    }
    case 7: {
      // Lines written at the foot of the window scroll rows 1-24; row 25 stays.
      screen.locate(choose.one_in(2) ? 24 : 25, choose.between(1, 80));
      const int lines = choose.between(1, 5);
      for (int i = 0; i < lines; ++i) screen.write_line(choose.text(choose.between(0, 40)));
      break;
    }
    case 8:
      screen.line_end();
      break;
    case 9:
      if (choose.one_in(3)) screen.clear();
      break;
    case 10:
      if (choose.one_in(2)) {
        screen.copy_page(0, 1);
      } else {
        screen.copy_page(1, 0);
      }
      break;
    default:
      // A single cell changed: the smallest partial update.
      screen.locate(choose.between(1, 25), choose.between(1, 80));
      screen.write_unfitted(choose.text(1));
      break;
  }
}

// Leaves the emulator in a state the program did not make: text everywhere,
// attributes on, autowrap on, the cursor shown and anywhere, and perhaps
// another character set in use.
void scribble(Emulator& emulator, Chooser& choose) {
  std::string junk = "\x1b[?7h\x1b[?25h\x1b[1;4;5;7m\x1b[33;45m";
  for (int i = 0; i < 30; ++i) {
    junk += "\x1b[" + std::to_string(choose.between(1, emulator.rows())) + ";" +
            std::to_string(choose.between(1, emulator.columns())) + "H";
    junk += choose.text(choose.between(1, 20));
  }
  junk += "\x1b[38;2;1;2;3m\x1b[48;5;200m left over";
  // Another character set left in use, as a binary file sent to the screen leaves it.
  static constexpr const char* OtherSets[] = {"", "\x1b(0", "\x1b)0\x0e", "\x1b+0\x1bo", "\x1b(A"};
  junk += OtherSets[choose.below(5)];
  emulator.feed(junk);
}

struct Case {
  const char* name;
  ColourMode mode;
  int columns;
  int rows;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class RendererInEmulator : public ::testing::TestWithParam<Case> {};

TEST_P(RendererInEmulator, RandomSequencesShowEveryCellAsThePageHasIt) {
  const Case& c = GetParam();
  for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    Rig rig(c.mode, c.columns, c.rows);
    Chooser choose(seed * 7919u + static_cast<std::uint32_t>(c.columns));
    rig.screen.set_colours(choose.between(0, 15), choose.between(0, 7));
    rig.screen.clear();
    rig.present("seed " + std::to_string(seed) + " first frame");
    if (::testing::Test::HasFatalFailure()) return;
    for (int batch = 1; batch <= 300; ++batch) {
      const int operations = choose.between(1, 8);
      for (int i = 0; i < operations; ++i) random_operation(rig.screen, choose);
      const std::string where = "seed " + std::to_string(seed) + " batch " + std::to_string(batch);
      if (choose.one_in(25)) {
        // The terminal's content was lost (a suspend and resume): repaint it all.
        scribble(rig.emulator, choose);
        rig.renderer.invalidate();
      }
      rig.present(where);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

TEST_P(RendererInEmulator, ProgramLikeScriptShowsEveryFrame) {
  const Case& c = GetParam();
  Rig rig(c.mode, c.columns, c.rows);
  TextScreen& s = rig.screen;

  // A title: a blue screen with bars and centred lines.
  s.set_colours(15, 1);
  s.clear();
  s.set_background(4);
  for (int row = 3; row <= 7; ++row) {
    s.locate(row, 15);
    s.write(std::string(50, ' '));
  }
  s.set_colours(14, 4);
  s.locate(5, 36);
  s.write("KELVARIN");
  s.set_colours(31, 1);
  s.locate(20, 28);
  s.write("Press any key to begin");
  rig.present("title");
  rig.present("title, next blink phase");
  rig.present("title, blink phase after");

  // The frame: a cleared screen keeping the colours, two panels, a status row.
  s.set_colours(15, 1);
  s.clear();
  s.set_background(3);
  s.locate(1, 1);
  s.write(std::string(80, ' '));
  s.set_colours(0, 7);
  for (int row = 3; row <= 22; ++row) {
    s.locate(row, 2);
    s.write(std::string(38, ' '));
    s.locate(row, 42);
    s.write(std::string(38, ' '));
  }
  s.locate(25, 1);
  s.set_colours(15, 4);
  s.write(std::string(80, ' '));
  rig.present("frame");
  s.set_colours(0, 7);
  for (int row = 4; row <= 20; row += 2) {
    s.locate(row, 3);
    s.write("The terms of a debt decide its cost.");
    s.locate(row, 43);
    s.write("Payments of $24 a month.");
  }
  rig.present("panels");

  // A worked example: keep the narrative, draw a table that scrolls.
  s.copy_page(0, 1);
  s.locate(11, 42);
  s.write("     (Press any key)");
  rig.present("prompt");
  s.set_colours(11, 0);
  s.clear();
  for (int line = 1; line <= 45; ++line) {
    s.write_line("  Aug 1994     24.00    15.38     8.62    836.38  " + std::to_string(line));
    if (line % 7 == 0) rig.present("table line " + std::to_string(line));
  }
  s.locate(25, 1);
  s.write("To continue, press any key.");
  s.locate(24, 1);
  s.write("Total  Interest = ");
  s.write_line("517.42");
  rig.present("table end");

  // The narrative comes back and a blinking star line stands where the prompt stood.
  s.copy_page(1, 0);
  s.set_colours(30, 7);
  s.locate(11, 42);
  s.write("**********");
  s.set_colours(14, 7);
  s.write(" paid in April 1999");
  rig.present("stars");
  rig.present("stars, next blink phase");
  rig.present("stars, blink phase after");

  s.set_colours(7, 0);
  s.clear();
  rig.present("closing clear");
  // Leaving puts the cursor at the start of the line below the picture.
  rig.emulator.feed(Presenter::leave_below_picture());
  EXPECT_EQ(rig.emulator.cursor(), std::make_pair(std::min(26, c.rows), 1));
}

TEST_P(RendererInEmulator, LastColumnAndBottomRightCellLeaveTheCursorWhereTheTerminalHasIt) {
  const Case& c = GetParam();
  Rig rig(c.mode, c.columns, c.rows);
  TextScreen& s = rig.screen;
  s.set_colours(7, 0);
  s.clear();
  s.set_colours(10, 0);
  s.locate(5, 80);
  s.write("Z");
  rig.present("row 5, column 80");
  s.locate(5, 71);
  s.write("a");
  rig.present("row 5, column 71 after column 80");
  s.locate(25, 79);
  s.write("YZ");
  rig.present("bottom-right cell");
  s.locate(25, 1);
  s.write("x");
  s.locate(25, 60);
  s.write("y");
  rig.present("row 25 after the bottom-right cell");
  s.set_colours(7, 2);
  s.locate(25, 70);
  s.write(std::string(11, ' '));
  s.locate(24, 75);
  s.write("abcdef");  // does not fit: starts row 25 after scrolling
  rig.present("scrolled at row 24");
}

// A whole run of the program over its key plan, the order form printed:
// every key wait's screen is among the keyboard's shots. Run once, for
// every test that presents them.
struct ProgramRun {
  ProgramRun() {
    t.file_system.files["CLRVALUE"] = testing::SampleSettings;
    ProgramState state;
    run_program(t.console, state);
  }
  testing::KeyPlan plan = testing::KeyPlan::program("Y");
  testing::TestConsole t{plan.keys()};
};
const ProgramRun& program_run() {
  static const ProgramRun run;
  return run;
}

// The whole program, every key wait presented in turn: the title, the pages,
// every table page, the order form question and the printer prompt; the
// blinking ones in both phases.
TEST_P(RendererInEmulator, WholeRunShowsEveryScreenOfTheProgram) {
  const Case& c = GetParam();
  const auto& [plan, t] = program_run();
  ASSERT_EQ(t.keyboard.shots.size(), plan.size());
  ASSERT_FALSE(t.printer_port.bytes.empty());

  Rig rig(c.mode, c.columns, c.rows);
  int blinking = 0;
  for (std::size_t i = 0; i < t.keyboard.shots.size(); ++i) {
    const TextScreen& shot = t.keyboard.shots[i].screen;
    if (!shot.has_cleared()) continue;
    rig.screen = shot;
    const std::string where = "key wait " + std::to_string(i + 1) + " (" + plan.waits()[i].label + ")";
    rig.present_phase(false, where);
    if (Renderer::has_blinking_cell(shot.page(0))) {
      ++blinking;
      rig.present_phase(true, where);
      rig.present_phase(false, where);
    }
    if (::testing::Test::HasFatalFailure()) return;
  }
  EXPECT_GT(blinking, 0);
}

TEST_P(RendererInEmulator, ForcedFullRepaintRestoresAScribbledTerminal) {
  const Case& c = GetParam();
  Rig rig(c.mode, c.columns, c.rows);
  Chooser choose(99);
  rig.screen.set_colours(2, 5);
  rig.screen.clear();
  for (int i = 0; i < 60; ++i) random_operation(rig.screen, choose);
  rig.present("before");
  for (int round = 1; round <= 5; ++round) {
    scribble(rig.emulator, choose);
    rig.renderer.invalidate();
    rig.present("repaint " + std::to_string(round));
    for (int i = 0; i < 10; ++i) random_operation(rig.screen, choose);
    rig.present("after repaint " + std::to_string(round));
  }
}

// A narrative kept aside while a table replaces it (as a worked example
// does): the table goes on the alternate screen where the terminal is 80 x
// 25, and the narrative comes back by switching to the main screen.
void write_narrative(TextScreen& s) {
  s.set_colours(15, 1);
  s.clear();
  for (int row = 3; row <= 20; ++row) {
    s.locate(row, 5);
    s.write("A line of the narrative, number " + std::to_string(row) + ", that comes back later.");
  }
}
void write_table(TextScreen& s, int first) {
  s.set_colours(11, 0);
  s.clear();
  for (int line = first; line < first + 22; ++line) {
    s.write_line("  Aug 1994     24.00    15.38     8.62    836.38  " + std::to_string(line * 37));
  }
}

TEST_P(RendererInEmulator, APageKeptAsideComesBackFromTheMainScreen) {
  const Case& c = GetParam();
  const bool switches = c.columns == 80 && c.rows == 25;
  Rig rig(c.mode, c.columns, c.rows);
  TextScreen& s = rig.screen;
  write_narrative(s);
  rig.present("narrative");
  s.copy_page(0, 1);
  s.locate(22, 5);
  s.write("Press any key.");
  rig.present("prompt");
  for (int page = 0; page < 3; ++page) {
    write_table(s, 1 + 22 * page);
    rig.present("table page " + std::to_string(page + 1));
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(rig.renderer.on_alternate_screen(), switches) << page;
    EXPECT_EQ(rig.emulator.alternate_screen(), switches) << page;
  }
  s.copy_page(1, 0);
  const std::size_t before = rig.sent;
  rig.present("narrative back");
  EXPECT_FALSE(rig.renderer.on_alternate_screen());
  EXPECT_FALSE(rig.emulator.alternate_screen());
  // Back on the main screen, only the prompt differs from what it shows.
  if (switches) {
    EXPECT_LT(rig.sent - before, 60u);
  }
  // The same again, a second worked example.
  s.copy_page(0, 1);
  write_table(s, 100);
  rig.present("second table");
  EXPECT_EQ(rig.emulator.alternate_screen(), switches);
  s.copy_page(1, 0);
  rig.present("narrative back again");
  EXPECT_FALSE(rig.emulator.alternate_screen());
}

TEST_P(RendererInEmulator, ResizesRepaintEverything) {
  const Case& c = GetParam();
  Rig rig(c.mode, c.columns, c.rows);
  Chooser choose(5);
  rig.screen.set_colours(15, 1);
  rig.screen.clear();
  for (int i = 0; i < 80; ++i) random_operation(rig.screen, choose);
  rig.present("before");

  rig.resize(c.columns + 17, c.rows + 6);
  rig.present("enlarged");
  for (int i = 0; i < 20; ++i) random_operation(rig.screen, choose);
  rig.present("enlarged, changed");

  rig.resize(c.columns, c.rows);
  rig.present("back to the size before");
  for (int i = 0; i < 20; ++i) random_operation(rig.screen, choose);
  rig.present("back, changed");
}

// Another program may leave the terminal in another character set (the DEC
// line-drawing set after a binary file went to the screen, for one), through
// G0, through G1 shifted in, or through G2 and G3 locked in. A repaint draws
// letters as letters all the same.
TEST_P(RendererInEmulator, RepaintShowsLettersWhateverCharacterSetWasLeftInUse) {
  const Case& c = GetParam();
  const struct {
    const char* how;
    const char* bytes;
  } sets[] = {
      {"G0 the line-drawing set", "\x1b(0"},
      {"G1 the line-drawing set, shifted in", "\x1b)0\x0e"},
      {"G2 the line-drawing set, locked in", "\x1b*0\x1bn"},
      {"G3 the line-drawing set, locked in", "\x1b+0\x1bo"},
      {"G0 the British set", "\x1b(A"},
  };
  for (const auto& set : sets) {
    Rig rig(c.mode, c.columns, c.rows);
    rig.screen.set_colours(12, 3);
    rig.screen.clear();
    rig.screen.locate(3, 2);
    rig.screen.write("bpb#Ho5m1s qrstuvwxyz jklmn {|}~ `abc");
    rig.present(std::string("before: ") + set.how);
    rig.emulator.feed(set.bytes);
    rig.renderer.invalidate();  // as after a resume
    rig.present(std::string("repainted after ") + set.how);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, RendererInEmulator,
                         ::testing::Values(Case{"Ansi16At80x25", ColourMode::Ansi16, 80, 25},
                                           Case{"Cube256At80x25", ColourMode::Cube256, 80, 25},
                                           Case{"TrueColourAt80x25", ColourMode::TrueColour, 80, 25},
                                           Case{"Ansi16At100x30", ColourMode::Ansi16, 100, 30},
                                           Case{"Cube256At100x30", ColourMode::Cube256, 100, 30},
                                           Case{"TrueColourAt100x30", ColourMode::TrueColour, 100, 30}),
                         [](const ::testing::TestParamInfo<Case>& param_info) { return std::string(param_info.param.name); });

// The colours as the emulator receives them, written out: the ANSI index of
// each PC colour in 16-colour mode and its exact 24-bit value otherwise.
TEST(RendererInEmulatorColours, EveryPcColourArrivesAsItsAnsiIndexOrPaletteValue) {
  static constexpr int AnsiIndex[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  static constexpr std::uint32_t Rgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                            0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                            0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (ColourMode mode : {ColourMode::Ansi16, ColourMode::TrueColour}) {
    Rig rig(mode, 80, 25);
    for (int background = 0; background < 16; ++background) {
      rig.screen.locate(background + 1, 1);
      for (int foreground = 0; foreground < 16; ++foreground) {
        rig.screen.set_colours(foreground, background);
        rig.screen.write("X");
      }
    }
    rig.present("all colours");
    for (int background = 0; background < 16; ++background) {
      for (int foreground = 0; foreground < 16; ++foreground) {
        const VTermScreenCell cell = rig.emulator.raw(background + 1, foreground + 1);
        ASSERT_EQ(cell.chars[0], std::uint32_t{'X'});
        if (mode == ColourMode::Ansi16) {
          ASSERT_TRUE(VTERM_COLOR_IS_INDEXED(&cell.fg) && VTERM_COLOR_IS_INDEXED(&cell.bg));
          EXPECT_EQ(cell.fg.indexed.idx, AnsiIndex[foreground]) << foreground;
          // Backgrounds 8-15 show as 0-7.
          EXPECT_EQ(cell.bg.indexed.idx, AnsiIndex[background % 8]) << background;
        } else {
          ASSERT_TRUE(VTERM_COLOR_IS_RGB(&cell.fg) && VTERM_COLOR_IS_RGB(&cell.bg));
          const auto rgb = [](const VTermColor& colour) {
            return (std::uint32_t{colour.rgb.red} << 16) | (std::uint32_t{colour.rgb.green} << 8) |
                   std::uint32_t{colour.rgb.blue};
          };
          EXPECT_EQ(rgb(cell.fg), Rgb[foreground]) << foreground;
          EXPECT_EQ(rgb(cell.bg), Rgb[background % 8]) << background;
        }
      }
    }
  }
}

// The renderer blinks by itself: the emulator never gets the blink attribute,
// a blinking cell shows its character and then a blank in its background.
TEST(RendererInEmulatorColours, BlinkingCellsAlternateBetweenCharacterAndBackground) {
  Rig rig(ColourMode::Ansi16, 80, 25);
  rig.screen.set_colours(7, 0);
  rig.screen.clear();
  rig.screen.locate(11, 42);
  rig.screen.set_colours(30, 2);  // yellow blinking on green
  rig.screen.write("*");
  rig.screen.set_colours(14, 2);
  rig.screen.write("!");
  for (bool hidden : {false, true, false}) {
    rig.emulator.feed(rig.renderer.render(rig.screen.page(0), hidden));
    const VTermScreenCell star = rig.emulator.raw(11, 42);
    const VTermScreenCell steady = rig.emulator.raw(11, 43);
    EXPECT_EQ(star.attrs.blink, 0u);
    if (hidden) {
      EXPECT_TRUE(star.chars[0] == 0 || star.chars[0] == ' ') << star.chars[0];
    } else {
      EXPECT_EQ(star.chars[0], std::uint32_t{'*'});
      EXPECT_EQ(star.fg.indexed.idx, 11);
    }
    EXPECT_EQ(star.bg.indexed.idx, 2);
    EXPECT_EQ(steady.chars[0], std::uint32_t{'!'}) << hidden;
    EXPECT_EQ(steady.fg.indexed.idx, 11);
  }
}

// The presenter's notice for a window too small, as a terminal shows it:
// the size needed, the size there is, that keys wait, and nothing else; the
// picture whole again once the window fits.
TEST(PresenterInEmulator, ASmallWindowShowsOnlyTheNoticeThenThePictureWhole) {
  const auto start = Presenter::Clock::time_point{} + std::chrono::hours(1);
  Presenter presenter(ColourMode::Ansi16, true);
  Emulator emulator(80, 25, ColourMode::Ansi16);
  TextScreen screen;
  Chooser choose(5);
  screen.set_colours(15, 1);
  screen.clear();
  for (int i = 0; i < 80; ++i) random_operation(screen, choose);
  presenter.show(screen);
  emulator.feed(presenter.frame(start));

  emulator.resize(60, 20);
  presenter.resize(60, 20);
  emulator.feed(presenter.frame(start));
  EXPECT_TRUE(presenter.showing_size_notice());
  EXPECT_EQ(emulator.row_text(1), "This program needs a window of at least 80 columns by 25    ");
  EXPECT_EQ(emulator.row_text(2), "rows. This one is 60 by 20. Please enlarge it: the screen   ");
  EXPECT_EQ(emulator.row_text(3), "comes back as soon as it fits. Until then keys are ignored; ");
  EXPECT_EQ(emulator.row_text(4), "press Ctrl+C to leave.                                      ");
  for (int row = 5; row <= 20; ++row) EXPECT_EQ(emulator.row_text(row), std::string(60, ' ')) << row;
  for (int row = 1; row <= 20; ++row) {
    for (int column = 1; column <= 60; ++column) {
      const Seen seen = emulator.cell(row, column);
      EXPECT_EQ(seen.background, DefaultColour) << row << "," << column;
      EXPECT_EQ(seen.foreground, DefaultColour) << row << "," << column;
    }
  }
  EXPECT_FALSE(emulator.cursor_visible());
  // Nothing more while it stays small, whatever changes.
  for (int i = 0; i < 20; ++i) random_operation(screen, choose);
  EXPECT_EQ(presenter.frame(start + std::chrono::seconds(1)), "");

  emulator.resize(80, 25);
  presenter.resize(80, 25);
  emulator.feed(presenter.frame(start + std::chrono::seconds(2)));
  EXPECT_FALSE(presenter.showing_size_notice());
  const std::string report = differences(emulator, screen.page(0), false);
  EXPECT_TRUE(report.empty()) << report;
}

// Every way out while the alternate screen is shown ends on the main
// screen, the picture drawn there (rows one higher after the line end
// below it), the cursor shown; the crash bytes too, unless they have not
// the room, when they still bring the main screen back.
struct Ending {
  const char* name;
  std::string (*leaving)(Presenter&);
  bool picture_on_main;
};

TEST(PresenterInEmulator, EveryEndingOnTheAlternateScreenEndsOnTheMainOne) {
  const Ending endings[] = {
      {"end", [](Presenter& p) { return p.leave_at_end(); }, true},
      {"suspend", [](Presenter& p) { return p.leave(); }, true},
      {"crash", [](Presenter& p) { return p.leaving_as_shown(16384); }, true},
      {"crash without room", [](Presenter& p) { return p.leaving_as_shown(100); }, false},
  };
  for (const Ending& ending : endings) {
    for (ColourMode mode : {ColourMode::Ansi16, ColourMode::Cube256, ColourMode::TrueColour}) {
      const auto start = Presenter::Clock::time_point{} + std::chrono::hours(1);
      Presenter presenter(mode, true);
      presenter.use_alternate_screen(true);
      Emulator emulator(80, 25, mode);
      TextScreen screen;
      presenter.show(screen);
      write_narrative(screen);
      emulator.feed(presenter.frame(start));
      const TextScreen narrative = screen;
      screen.copy_page(0, 1);
      write_table(screen, 1);
      emulator.feed(presenter.frame(start));
      ASSERT_TRUE(emulator.alternate_screen()) << ending.name;

      emulator.feed(ending.leaving(presenter));
      EXPECT_FALSE(emulator.alternate_screen()) << ending.name;
      EXPECT_TRUE(emulator.cursor_visible()) << ending.name;
      EXPECT_EQ(emulator.cursor(), std::make_pair(25, 1)) << ending.name;
      const TextScreen& shown = ending.picture_on_main ? screen : narrative;
      for (int row = 1; row < 25; ++row) {
        EXPECT_EQ(emulator.row_text(row), shown.row_text(row + 1)) << ending.name << ", row " << row;
      }
    }
  }
}

// The whole program through the presenter, every key wait in turn (the
// blinking ones in both phases), on a terminal that ignores the switch to
// the alternate screen. With the alternate screen off, as the program
// decides for such a terminal, every screen is right cell for cell and no
// switch is ever sent; with it on, the narrative that comes back after a
// table is not what the page has.
TEST(PresenterInEmulator, WithoutTheAlternateScreenAWholeRunIsRightOnAMainScreenAlone) {
  const auto& [plan, t] = program_run();
  ASSERT_EQ(t.keyboard.shots.size(), plan.size());
  for (const bool alternate : {false, true}) {
    Presenter presenter(ColourMode::Ansi16, true);
    presenter.use_alternate_screen(alternate);
    Emulator emulator(80, 25, ColourMode::Ansi16, false);
    TextScreen screen;
    presenter.show(screen);
    auto now = Presenter::Clock::time_point{} + std::chrono::hours(1);
    std::string sent;
    int wrong = 0;
    int shown = 0;
    for (std::size_t i = 0; i < t.keyboard.shots.size(); ++i) {
      if (!t.keyboard.shots[i].screen.has_cleared()) continue;
      screen = t.keyboard.shots[i].screen;
      const bool blinking = Renderer::has_blinking_cell(screen.page(0));
      for (const bool hidden : blinking ? std::vector<bool>{false, true} : std::vector<bool>{false}) {
        const std::string bytes = presenter.frame(now);
        sent += bytes;
        emulator.feed(bytes);
        ++shown;
        const std::string report = differences(emulator, screen.page(0), hidden);
        if (!report.empty()) ++wrong;
        if (!alternate) {
          EXPECT_TRUE(report.empty()) << "key wait " << i + 1 << " (" << plan.waits()[i].label << ")"
                                      << (hidden ? " (blinking hidden)" : "") << "\n" << report;
        }
        now += BlinkHalfPeriod;
      }
      // The next screen at a phase that shows the blinking cells.
      now += BlinkHalfPeriod * (blinking ? 2 : 3);
    }
    const std::string leaving = presenter.leave_at_end();
    sent += leaving;
    EXPECT_GT(shown, 20);
    if (alternate) {
      EXPECT_NE(sent.find(Renderer::AlternateScreen), std::string::npos);
      EXPECT_GT(wrong, 0) << "a terminal without the alternate screen showed every screen right after all";
    } else {
      EXPECT_EQ(sent.find("\x1b[?1049"), std::string::npos);
      EXPECT_EQ(wrong, 0);
    }
  }
}

// A window made too small while a table is on the alternate screen: the
// notice shows on the main screen, and the picture comes back whole there.
TEST(PresenterInEmulator, TheSizeNoticeFromTheAlternateScreenShowsOnTheMainOne) {
  const auto start = Presenter::Clock::time_point{} + std::chrono::hours(1);
  Presenter presenter(ColourMode::Ansi16, true);
  presenter.use_alternate_screen(true);
  Emulator emulator(80, 25, ColourMode::Ansi16);
  TextScreen screen;
  presenter.show(screen);
  write_narrative(screen);
  emulator.feed(presenter.frame(start));
  screen.copy_page(0, 1);
  write_table(screen, 1);
  emulator.feed(presenter.frame(start));
  ASSERT_TRUE(emulator.alternate_screen());

  emulator.resize(60, 20);
  presenter.resize(60, 20);
  emulator.feed(presenter.frame(start));
  EXPECT_FALSE(emulator.alternate_screen());
  EXPECT_EQ(emulator.row_text(1), "This program needs a window of at least 80 columns by 25    ");

  emulator.resize(80, 25);
  presenter.resize(80, 25);
  emulator.feed(presenter.frame(start));
  const std::string report = differences(emulator, screen.page(0), false);
  EXPECT_TRUE(report.empty()) << report;
  // The narrative back: on the main screen, whatever it costs.
  screen.copy_page(1, 0);
  emulator.feed(presenter.frame(start));
  EXPECT_FALSE(emulator.alternate_screen());
  const std::string back = differences(emulator, screen.page(0), false);
  EXPECT_TRUE(back.empty()) << back;
}

// The PC's own characters (the loan program's chart) arrive as the
// characters code page 437 has at their codes, one cell each.
TEST(RendererInEmulatorCharacters, ThePcsBlockAndLineCharactersArriveAsTheirUnicode) {
  Rig rig(ColourMode::Ansi16, 80, 25);
  rig.screen.locate(3, 5);
  rig.screen.write_pc_characters(std::string{'\xDB', '\xDC', '\xDF', '\xB3', '\xC0', '\xC4', '\xC1', 'A'});
  rig.emulator.feed(rig.renderer.render(rig.screen.page(0), false));
  const std::uint32_t expected[] = {0x2588, 0x2584, 0x2580, 0x2502, 0x2514, 0x2500, 0x2534, 'A'};
  for (int i = 0; i < 8; ++i) {
    const VTermScreenCell cell = rig.emulator.raw(3, 5 + i);
    EXPECT_EQ(cell.chars[0], expected[i]) << i;
    EXPECT_EQ(cell.width, 1) << i;
  }
  EXPECT_EQ(rig.emulator.raw(3, 13).chars[0], 0u);
}

// Cells that stay as they are between two that change, skipped or written
// again: a PC character among them still arrives as its Unicode.
TEST(RendererInEmulatorCharacters, ThePcsCharactersBetweenChangedCellsStayWhole) {
  Rig rig(ColourMode::Ansi16, 80, 25);
  rig.screen.locate(3, 5);
  rig.screen.write_pc_characters(std::string{'x', '\xDB', '\xB3', 'y', ' ', ' ', 'z'});
  rig.emulator.feed(rig.renderer.render(rig.screen.page(0), false));
  rig.screen.locate(3, 5);
  rig.screen.write("a");
  rig.screen.locate(3, 8);
  rig.screen.write("b");
  rig.screen.locate(3, 11);
  rig.screen.write("c");
  rig.emulator.feed(rig.renderer.render(rig.screen.page(0), false));
  const std::uint32_t expected[] = {'a', 0x2588, 0x2502, 'b', ' ', ' ', 'c'};
  for (int i = 0; i < 7; ++i) {
    const std::uint32_t shown = rig.emulator.raw(3, 5 + i).chars[0];
    EXPECT_EQ(shown == 0 ? ' ' : shown, expected[i]) << i;  // a blank erased or written
  }
}

}  // namespace
}  // namespace kvdemo
