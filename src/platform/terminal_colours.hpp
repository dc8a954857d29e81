#pragma once
// Which colours the program draws in, and what it asks the terminal to
// find out. Plain code: the terminal (terminal.hpp) sends the questions,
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

 private:
  bool complete_ = false;
  bool direct_colour_ = false;
  int colours_ = 0;
  std::array<std::string, 16> palette_{};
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
// The questions, DA1 last.
std::string colour_questions();
// The setup from the answers (`choice` Auto) or for Pc.
ColourSetup colours_from_answers(const TerminalAnswers& answers, std::optional<std::string_view> term);

// The bytes that set the terminal's 16 palette entries to the PC's colours
// (each standard colour its PC colour: red #AA0000, brown for yellow).
std::string pc_palette_bytes();
// The bytes that give the palette back: every entry as it was read, or,
// where it was not read, the terminal's own default colours (OSC 104).
std::string palette_back_bytes(const TerminalAnswers& answers);

}  // namespace kvdemo
