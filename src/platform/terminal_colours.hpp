#pragma once
// Which colours the program draws in, whether it may draw on the
// terminal's alternate screen, and what it asks the terminal to find out. Plain code: the terminal (terminal.hpp) sends the questions,
// hands in the replies its key reader keeps apart, and sends the palette's
// bytes.
//
// The choice (console/colour_choice.hpp), --colours or KVDEMO_COLOURS (the
// option wins):
// - truecolor: the PC's colours exactly, as 24-bit colour;
// - pc: the 16 standard colours, with the terminal's palette set to the PC's
//   colours while the program runs (OSC 4) and given back at every ending;
// - 256: the nearest of the 256-colour cube and greys;
// - 16: the 16 standard colours, in whatever the terminal's palette makes
//   of them;
// - auto (or nothing): COLORTERM set to truecolor or 24bit is truecolor;
//   otherwise the terminal is asked. Direct colour (an SGR 38;2 read back
//   with DECRQSS, or XTGETTCAP's RGB or Tc) is truecolor; a palette that
//   answers OSC 4 queries for all 16 entries is pc; a terminal that answers
//   at all and has 256 colours (XTGETTCAP's colors, or a TERM naming
//   256color) is 256; anything else, a terminal that answers nothing among
//   them, is 16. A primary device attributes request (DA1), which every
//   terminal answers, goes last: its answer means every other answer is in.
//
// The alternate screen (see renderer.hpp) is used only where the main
// screen is known to come back as it was left. With the colour questions
// the program switches to the alternate screen, asks for mode 1049
// (DECRQM) and switches back at once, before anything is drawn: the mode
// reported set (1) means the switch took place; reset (2) means the
// terminal ignored it (xterm with titeInhibit, which reports 2 whether or
// not it switches); not recognised or permanently reset (0, 4) means it
// has no alternate screen. Only the first means yes. A second sign comes
// with it, for terminals that know no DECRQM: the cursor is moved on the
// alternate screen and its position asked once back (CPR); a terminal that
// switched brings the main screen's cursor back, one that ignored the
// switches (tmux with its option alternate-screen off) leaves it where it
// was moved, and that means no whatever else is known. Where nothing
// answers (the colours were decided without asking, or the terminal knows
// neither question), what is known decides: not on the Linux console (TERM linux,
// which most kernels never give an alternate screen), not inside GNU screen
// (STY set, or TERM screen without TMUX: its alternate screen is off unless
// configured), not where the terminal cannot be asked at all (standard
// input or output not the terminal: nothing is known of it), otherwise yes.
// Without the alternate screen every frame is drawn on the main screen.
// What terminals answer: xterm (patch 379) 1 (2 with titeInhibit, or asked
// without the switch); libvterm (0.1.4) 0, although it switches; tmux
// (3.3a) and GNU screen (4.09) nothing, so their cursor's position (both
// report it), TMUX (it has one) and STY decide.

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "console/colour_choice.hpp"
#include "platform/renderer.hpp"

namespace kvdemo {

// How long the terminal may take to answer (DA1 ends the wait at once).
inline constexpr std::chrono::milliseconds AnswerWait{200};

// What the terminal said about its colours.
class TerminalAnswers {
 public:
  // One reply as the key decoder keeps it ("[?1;2c", "P1$r0;38:2::1:2:3m",
  // "]4;1;rgb:cdcd/0000/0000"); replies that answer nothing asked are
  // ignored.
  void take(std::string_view reply);
  // The device attributes came: every answer is in.
  bool complete() const { return complete_; }
  bool direct_colour() const { return direct_colour_; }
  int colours() const { return colours_; }
  // All 16 entries of the palette were read.
  bool palette_read() const;
  // The entry as read ("rgb:cdcd/0000/0000"); empty when not read.
  const std::string& palette_entry(int index) const { return palette_[static_cast<std::size_t>(index)]; }
  // What the terminal reported of mode 1049 while switched to the
  // alternate screen (DECRPM's Ps: 0 not recognised, 1 set, 2 reset, 3
  // permanently set, 4 permanently reset); none when it did not.
  std::optional<int> alternate_screen_mode() const { return alternate_screen_mode_; }
  // Whether the cursor's position, asked after the switches, showed that
  // they took effect; none when it was not reported.
  std::optional<bool> screens_switched() const { return screens_switched_; }

 private:
  bool complete_ = false;
  bool direct_colour_ = false;
  int colours_ = 0;
  std::array<std::string, 16> palette_{};
  std::optional<int> alternate_screen_mode_;
  std::optional<bool> screens_switched_;
};

// What the program draws in: the renderer's mode, and whether the palette
// is set to the PC's colours first.
struct ColourSetup {
  ColourMode mode = ColourMode::Ansi16;
  bool pc_palette = false;
  bool operator==(const ColourSetup&) const = default;
};

// The setup decided without asking the terminal; none when it must be asked.
// `colorterm`: the variable, nothing where unset.
std::optional<ColourSetup> colours_without_asking(ColourChoice choice, std::optional<std::string_view> colorterm);
// Whether this terminal may be asked at all: one that takes these questions
// for something else (the Linux console reads ESC ] as its own palette's
// commands) is not.
bool may_ask_terminal(std::optional<std::string_view> term);
// The questions (the colours, the alternate screen), DA1 last.
std::string terminal_questions();
// The setup from the answers (`choice` Auto) or for Pc.
ColourSetup colours_from_answers(const TerminalAnswers& answers, std::optional<std::string_view> term);

// Where the program runs, as its environment says (nothing where unset).
struct TerminalPlace {
  std::optional<std::string_view> term;
  std::optional<std::string_view> sty;   // GNU screen's session
  std::optional<std::string_view> tmux;  // tmux's socket
  // Standard input and output are both the terminal.
  bool keys_and_screen = true;
};
// Whether the program may draw on the alternate screen: the terminal's
// answers (`answers`: those it gave when asked, empty when not asked), else
// what `place` tells.
bool uses_alternate_screen(const TerminalAnswers& answers, const TerminalPlace& place);

// The bytes that set the terminal's 16 palette entries to the PC's colours
// (each standard colour its PC colour: red #AA0000, brown for yellow).
std::string pc_palette_bytes();
// The bytes that give the palette back: every entry as it was read, or,
// where it was not read, the terminal's own default colours (OSC 104).
std::string palette_back_bytes(const TerminalAnswers& answers);

}  // namespace kvdemo
