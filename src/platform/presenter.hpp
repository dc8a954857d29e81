#pragma once
// When and what the terminal is shown: the text screen turned into the bytes
// of a frame at the right moments, the blink clock, and the notice of a
// window too small. It knows nothing of descriptors or of the real clock:
// the caller says what time it is and sends the bytes.
//
// - Until the program first clears the screen it has drawn nothing: the
//   terminal keeps what it shows, and what the program writes appears as
//   plain lines below it (its characters and line ends, as the screen's
//   cursor went).
// - From the first clear on, a frame brings the terminal from what it shows
//   to page 0, and is empty when nothing changed.
// - While a blinking cell is on the screen, the blinking cells show for half
//   a second and hide for half a second, from the moment they appeared; a
//   frame is due at each change of phase. Without blinking cells no frame is
//   ever due by itself.
// - A window smaller than 80 x 25 shows only a notice of the size needed
//   (and that keys wait until then); the picture comes back whole as soon as
//   the window fits.
// - Leaving (the end of the program or a suspend) shows the screen with its
//   blinking cells visible, gives the terminal its colours, cursor and
//   autowrap back, and puts the cursor at the start of the line below the
//   picture (or below the notice), where the shell's prompt then appears,
//   always on the terminal's main screen (the renderer may have drawn on
//   the alternate one, where it may use it).
//   Plain output stays where it is; at the end a line that it left
//   unfinished is ended.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/text_screen.hpp"
#include "platform/renderer.hpp"

namespace kvdemo {

class Presenter {
 public:
  using Clock = std::chrono::steady_clock;

  // terminal_line_ends: the output is a terminal in raw mode, where a line
  // end is a carriage return and a line feed; else a line feed alone.
  Presenter(ColourMode mode, bool terminal_line_ends);

  // The screen to show from now on. It must stay alive while it is shown.
  void show(const TextScreen& screen);
  // The terminal's size in cells.
  void resize(int columns, int rows);
  // The colours to draw in from now on (before the first frame).
  void set_colour_mode(ColourMode mode) { renderer_.set_colour_mode(mode); }
  // Whether a page the program keeps aside may wait on the main screen
  // while another is drawn on the alternate one (terminal_colours.hpp
  // decides; before the first frame). Without it, the default, every frame
  // is drawn on the main screen.
  void use_alternate_screen(bool usable) { alternate_screen_ = usable; }
  // The terminal's content is unknown (after a resume): the next frame
  // draws everything again.
  void repaint();

  // The bytes that bring the terminal up to date at `now`; empty when
  // nothing is new.
  std::string frame(Clock::time_point now);
  // When the next frame is due although nothing changes (the next blink
  // phase), as of the last frame; none when no frame will be.
  std::optional<Clock::time_point> next_frame_due() const;
  // The same for a display that writes the picture's cells itself (a
  // console's cell buffer) instead of sending the renderer's bytes: the
  // plain lines and the size notice as bytes, and whether the picture must
  // be written now, in which blink phase (true: blinking cells hidden).
  struct CellFrame {
    std::string bytes;
    std::optional<bool> picture_blink_hidden;
  };
  CellFrame cell_frame(Clock::time_point now);
  // The program draws on the terminal (it has cleared the screen).
  bool drawing() const { return drawing_; }
  bool showing_size_notice() const;

  // The bytes that give the terminal back (see above). The next frame after
  // them draws everything again.
  std::string leave();
  // The same at the end of the program: where the plain output stops in the
  // middle of a line (the error report's question, when the program ends at
  // its key wait), a line end follows it, so that what comes next on the
  // terminal (a line on standard error, the shell's note) starts on a line
  // of its own. A suspend leaves the cursor where it is (leave).
  std::string leave_at_end();
  // What leaving from the picture sends once the last frame is out.
  static std::string leave_below_picture();
  // What the end sends right after the last frame, without drawing: below
  // the picture while the program draws (on the alternate screen: back on
  // the main one with the picture drawn there, or only back on it where
  // that would take more than `most` bytes), a line end after plain output
  // that stops in the middle of a line (the error report's question), else
  // nothing. A crash sends it as it stands.
  std::string leaving_as_shown(std::size_t most) const;
  // The notice for a window of this size.
  static std::string size_notice(int columns, int rows);

 private:
  bool too_small() const { return columns_ < Renderer::Columns || rows_ < Renderer::Rows; }
  // Before the screen's first clear the program's output is plain lines
  // (false); from the first clear on the whole screen is drawn (true).
  bool begin_drawing();
  std::string plain_lines();
  std::string picture(bool blink_hidden);
  // True when the picture in this blink phase differs from the one shown,
  // which counts as shown from now on.
  bool picture_changes(bool blink_hidden);
  bool blink_hidden_at(Clock::time_point now);

  Renderer renderer_;
  std::string_view line_end_;
  const TextScreen* screen_ = nullptr;
  int columns_ = Renderer::Columns;
  int rows_ = Renderer::Rows;
  bool drawing_ = false;
  bool notice_shown_ = false;
  bool alternate_screen_ = false;

  // Where the plain lines stand: the screen's cursor and line count when
  // they were last shown.
  struct PlainMark {
    int row = TextScreen().cursor_row();
    int column = TextScreen().cursor_column();
    std::uint64_t line_ends = 0;
    std::uint64_t generation = 0;
  } plain_;

  // The picture last shown, and the blink clock.
  std::uint64_t shown_generation_ = 0;
  bool shown_hidden_ = false;
  bool picture_valid_ = false;
  bool blinking_ = false;
  Clock::time_point blink_start_{};
  Clock::time_point next_phase_{};
};

}  // namespace kvdemo
