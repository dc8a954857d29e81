/*
 * Turns a text screen into terminal output: plain lines until the screen's first clear, then a
 * rendered picture, or a size notice while the window is too small. Nothing comes out before
 * show() has set a screen. frame() and cell_frame() compare the screen's generation and blink
 * phase with those last shown and give nothing when both are unchanged; repaint() drops that
 * record. next_frame_due() relies on the blink state the last frame worked out, and leave() hands
 * the terminal back.
 */
#include "platform/presenter.hpp"

#include <algorithm>
#include <vector>

namespace kvdemo {

namespace {

// Words laid out in lines of at most `width` characters.
std::vector<std::string> wrap(std::string_view text, int width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    std::string word(text.substr(start, end - start));
    start = end + 1;
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line.push_back(' ');
    line += word;
    // A word wider than a line is cut: "abcdefgh" at width 3 gives "abc", "def" and leaves "gh" in
    // progress. Without the test for a positive width, a width of 0 would loop for ever.
    while (static_cast<int>(line.size()) > width && width > 0) {
      lines.push_back(line.substr(0, static_cast<std::size_t>(width)));
      line.erase(0, static_cast<std::size_t>(width));
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The last column of a row that is not blank; 0 for a blank row.
int last_written_column(const TextScreen& screen, int row) {
  for (int column = TextScreen::Columns; column >= 1; --column) {
    if (screen.cell(row, column).character != ' ') return column;
  }
  return 0;
}

}  // namespace

Presenter::Presenter(ColourMode mode, bool terminal_line_ends)
    : renderer_(mode), line_end_(terminal_line_ends ? "\r\n" : "\n") {}

void Presenter::show(const TextScreen& screen) {
  // Generations of two different screens cannot be compared, so a change of screen voids the
  // record. Only the pointer is kept: the screen must outlive its use here.
  if (screen_ != &screen) picture_valid_ = false;
  screen_ = &screen;
}

void Presenter::resize(int columns, int rows) {
  if (columns == columns_ && rows == rows_) return;
  columns_ = columns;
  rows_ = rows;
  if (!too_small()) renderer_.set_terminal_size(columns, rows);
  repaint();
}

// Sends nothing itself. The plain-text mark is left alone, so text already written as lines is not
// repeated.
void Presenter::repaint() {
  renderer_.invalidate();
  notice_shown_ = false;
  picture_valid_ = false;
}

// Reads screen_ unchecked, so callers test it for null first.
bool Presenter::begin_drawing() {
  if (!screen_->has_cleared()) return false;
  if (!drawing_) {
    // The first clear: from here on the program draws the whole screen.
    drawing_ = true;
    repaint();
  }
  return true;
}

bool Presenter::showing_size_notice() const { return drawing_ && too_small(); }

std::string Presenter::frame(Clock::time_point now) {
  if (screen_ == nullptr) return {};
  if (!begin_drawing()) return plain_lines();
  if (too_small()) {
    if (notice_shown_) return {};
    // The notice goes on the main screen.
    std::string out = renderer_.leave_alternate_screen();
    // repaint() clears notice_shown_, so the flag is set after it; the other way round, every
    // frame would send the notice again.
    repaint();
    notice_shown_ = true;
    return out + size_notice(columns_, rows_);
  }
  return picture(blink_hidden_at(now));
}

std::optional<Presenter::Clock::time_point> Presenter::next_frame_due() const {
  if (screen_ == nullptr || !drawing_ || too_small() || !blinking_) return std::nullopt;
  return next_phase_;
}

bool Presenter::blink_hidden_at(Clock::time_point now) {
  // This must run before picture_changes(), which records the new generation; afterwards the scan
  // for blinking cells would be skipped.
  if (!picture_valid_ || screen_->generation() != shown_generation_) {
    const bool was_blinking = blinking_;
    blinking_ = Renderer::has_blinking_cell(screen_->page(0));
    // The clock starts when blinking cells appear and runs while any stay.
    if (blinking_ && !was_blinking) blink_start_ = now;
  }
  if (!blinking_) return false;
  // Whole half periods since the start: 2.5 of them give phase 2, which is even, so the cells
  // show, and the next change falls at 3.
  const auto phases = (now - blink_start_) / BlinkHalfPeriod;
  next_phase_ = blink_start_ + (phases + 1) * BlinkHalfPeriod;
  return phases % 2 == 1;
}

// Gives either finished output or, for a picture, just the blink state, without asking the
// renderer. The picture counts as shown from then on, so frame() gives nothing for it until
// something changes.
Presenter::CellFrame Presenter::cell_frame(Clock::time_point now) {
  if (screen_ == nullptr) return {};
  if (!begin_drawing() || too_small()) return {frame(now), std::nullopt};
  const bool hidden = blink_hidden_at(now);
  if (!picture_changes(hidden)) return {};
  return {{}, hidden};
}

// More than a question: a true answer records the picture as shown, so the caller must deliver it.
bool Presenter::picture_changes(bool blink_hidden) {
  if (picture_valid_ && screen_->generation() == shown_generation_ && blink_hidden == shown_hidden_) return false;
  picture_valid_ = true;
  shown_generation_ = screen_->generation();
  shown_hidden_ = blink_hidden;
  return true;
}

std::string Presenter::picture(bool blink_hidden) {
  if (!picture_changes(blink_hidden)) return {};
  return renderer_.render(screen_->page(0), blink_hidden, alternate_screen_ ? &screen_->page(1) : nullptr);
}

std::string Presenter::plain_lines() {
  const TextScreen& screen = *screen_;
  const PlainMark now{screen.cursor_row(), screen.cursor_column(), screen.line_ends(), screen.generation()};
  if (now.row == plain_.row && now.column == plain_.column && now.line_ends == plain_.line_ends &&
      now.generation == plain_.generation) {
    return {};
  }
  // The line the cursor stood on last time is `advanced` rows above the
  // cursor's row now, as far as it is still on the screen.
  const std::uint64_t advanced = now.line_ends - plain_.line_ends;
  const int shown = static_cast<int>(std::min<std::uint64_t>(advanced, TextScreen::Rows));
  // With the mark at column 4 and two line ends since, output resumes at column 4 two rows up,
  // takes the next row whole and stops before the cursor. If more lines went by than the screen
  // holds, the old column means nothing and output starts at column 1.
  int from = shown == static_cast<int>(advanced) ? plain_.column : 1;
  std::string out;
  for (int above = shown; above >= 0; --above) {
    const int row = now.row - above;
    // The cursor's own row keeps blanks typed before the cursor; finished rows lose their trailing
    // ones. Rows above the top yield only a line end, and max() keeps the lookup on the screen.
    const int to = above == 0 ? std::min(now.column - 1, TextScreen::Columns) : last_written_column(screen, std::max(row, 1));
    if (row >= 1) {
      for (int column = from; column <= to; ++column) out.push_back(screen.cell(row, column).character);
    }
    if (above > 0) out += line_end_;
    from = 1;
  }
  plain_ = now;
  return out;
}

std::string Presenter::leave() {
  if (screen_ == nullptr) return {};
  // Nothing drawn: the plain output stays where it is, the cursor after it.
  if (!begin_drawing()) return plain_lines();
  std::string out;
  if (too_small()) {
    out += renderer_.leave_alternate_screen();
    if (!notice_shown_) out += size_notice(columns_, rows_);
    out += Renderer::ModesBack;
    out += "\r\n";
  } else {
    // The picture on the main screen, its blinking cells shown.
    out += renderer_.main_screen(screen_->page(0));
    out += picture(false);
    out += leave_below_picture();
  }
  // A frame() after leaving must draw again, even if the screen has not changed meanwhile.
  repaint();
  return out;
}

std::string Presenter::leave_at_end() {
  std::string out = leave();
  // drawing_ is read after leave(), which may itself have set it. The line end lets whatever
  // follows start on a fresh line.
  if (screen_ != nullptr && !drawing_ && screen_->cursor_column() > 1) out += line_end_;
  return out;
}

std::string Presenter::leaving_as_shown(std::size_t most) const {
  if (drawing_ && renderer_.on_alternate_screen()) {
    // Back on the main screen with the picture drawn there; where those
    // bytes would be too many, at least back on the main screen.
    Renderer copy = renderer_;
    std::string out = too_small() ? std::string() : copy.main_screen(screen_->page(0));
    out += leave_below_picture();
    if (out.size() <= most) return out;
    return std::string(Renderer::MainScreen) + leave_below_picture();
  }
  if (drawing_) return leave_below_picture();
  if (screen_ != nullptr && screen_->cursor_column() > 1) return std::string(line_end_);
  return {};
}

std::string Presenter::leave_below_picture() {
  // From the picture's last row, the line feed puts the cursor below it, scrolling if the window
  // ends there.
  std::string out = "\x1b[" + std::to_string(Renderer::Rows) + ";1H";
  out += Renderer::ModesBack;
  out += "\r\n";
  return out;
}

std::string Presenter::size_notice(int columns, int rows) {
  std::string out(Renderer::TakeModes);
  out += "\x1b[H\x1b[2J";
  const std::string text = "This program needs a window of at least " + std::to_string(Renderer::Columns) +
                           " columns by " + std::to_string(Renderer::Rows) + " rows. This one is " +
                           std::to_string(columns) + " by " + std::to_string(rows) +
                           ". Please enlarge it: the screen comes back as soon as it fits. Until then keys "
                           "are ignored; press Ctrl+C to leave.";
  const auto lines = wrap(text, columns);
  // Lines beyond the window's height are dropped and none ends in a line feed, so the notice's
  // start does not scroll away.
  for (std::size_t i = 0; i < lines.size() && static_cast<int>(i) < rows; ++i) {
    if (i > 0) out += "\r\n";
    out += lines[i];
  }
  return out;
}

}  // namespace kvdemo
