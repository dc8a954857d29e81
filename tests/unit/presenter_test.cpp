// The presenter with a clock of the test's own: when it draws, the blink
// phases, a resize during a blink, the size notice, the plain lines before
// the first clear, and what leaving sends. Frames are compared with what a
// renderer of its own sends for the page in the phase expected.

#include "platform/presenter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace kvdemo {
namespace {

using std::chrono::milliseconds;
using Clock = Presenter::Clock;

// An arbitrary start: the presenter may only look at differences of times.
const Clock::time_point T0 = Clock::time_point{} + std::chrono::hours(100);

// A cleared screen with text and a blinking star line.
TextScreen blinking_page() {
  TextScreen screen;
  screen.set_colours(15, 1);
  screen.clear();
  screen.locate(3, 20);
  screen.write("Loan amortization");
  screen.set_colours(30, 1);  // yellow, blinking
  screen.locate(11, 42);
  screen.write("**********");
  return screen;
}

// The presenter is shown the screen once and follows it from then on: the y written later reaches
// the next frame without another call of show.
TEST(Presenter, DrawsNothingBeforeItIsShownAScreenAndNothingTwice) {
  Presenter presenter(ColourMode::Ansi16, true);
  EXPECT_EQ(presenter.frame(T0), "");
  TextScreen screen;
  screen.clear();
  screen.write("x");
  presenter.show(screen);
  // A renderer remembers what it last sent, so the reference must render the same pages in the
  // same order as the presenter, or the strings stop matching.
  Renderer reference(ColourMode::Ansi16);
  EXPECT_EQ(presenter.frame(T0), reference.render(screen.page(0), false));
  EXPECT_EQ(presenter.frame(T0 + milliseconds(10)), "");
  EXPECT_FALSE(presenter.next_frame_due()) << "nothing blinks: no frame is ever due by itself";
  screen.write("y");
  EXPECT_EQ(presenter.frame(T0 + milliseconds(20)), reference.render(screen.page(0), false));
}

// The phase is the whole number of 500 ms steps since the first frame with blinking cells: even
// shows them, odd hides them. The second argument of render is true in the hidden phase.
TEST(Presenter, BlinkingCellsShowForHalfASecondThenHideForHalfASecond) {
  TextScreen screen = blinking_page();
  Presenter presenter(ColourMode::Ansi16, true);
  Renderer reference(ColourMode::Ansi16);
  presenter.show(screen);
  EXPECT_EQ(presenter.frame(T0), reference.render(screen.page(0), false));
  EXPECT_EQ(presenter.next_frame_due(), T0 + milliseconds(500));
  // At 499 ms step 0 still runs and the page is unchanged, so nothing is sent; one millisecond
  // later step 1 begins and the stars are hidden.
  EXPECT_EQ(presenter.frame(T0 + milliseconds(499)), "");
  EXPECT_EQ(presenter.frame(T0 + milliseconds(500)), reference.render(screen.page(0), true));
  EXPECT_EQ(presenter.next_frame_due(), T0 + milliseconds(1000));
  EXPECT_EQ(presenter.frame(T0 + milliseconds(1000)), reference.render(screen.page(0), false));
  // A wait that woke late finds the phase of its own time, not the next one.
  EXPECT_EQ(presenter.frame(T0 + milliseconds(2700)), reference.render(screen.page(0), true));
  // 2700 / 500 gives step 5, which is odd and so hidden, and it ends at 3000.
  EXPECT_EQ(presenter.next_frame_due(), T0 + milliseconds(3000));
}

TEST(Presenter, TheBlinkClockStartsWhenBlinkingCellsAppearAndRunsWhileAnyStay) {
  TextScreen screen;
  screen.clear();
  Presenter presenter(ColourMode::Ansi16, true);
  Renderer reference(ColourMode::Ansi16);
  presenter.show(screen);
  // The result is dropped; the call keeps the reference in step with the presenter's first frame.
  reference.render(screen.page(0), false);
  presenter.frame(T0);
  EXPECT_FALSE(presenter.next_frame_due());

  screen.set_colours(30, 0);
  screen.write("*");
  // The clock starts at the frame that first draws the star, at 200 ms, so the first change is due
  // at 700.
  EXPECT_EQ(presenter.frame(T0 + milliseconds(200)), reference.render(screen.page(0), false));
  EXPECT_EQ(presenter.next_frame_due(), T0 + milliseconds(700));
  // More text while the star blinks: the clock goes on.
  screen.set_colours(14, 0);
  screen.write(" paid off");
  // 600 ms after the clock's start is step 1: the star is hidden in the same frame that draws the
  // new text, and the step ends at 200 + 1000 = 1200.
  EXPECT_EQ(presenter.frame(T0 + milliseconds(800)), reference.render(screen.page(0), true));
  EXPECT_EQ(presenter.next_frame_due(), T0 + milliseconds(1200));
  // The star gone: no more frames due.
  screen.locate(24, 1);
  screen.clear();
  // Without blinking cells the page is drawn in the shown phase, though the old clock would still
  // be in its hidden one until 1200.
  EXPECT_EQ(presenter.frame(T0 + milliseconds(900)), reference.render(screen.page(0), false));
  EXPECT_FALSE(presenter.next_frame_due());
}

TEST(Presenter, AResizeDuringABlinkRepaintsEverythingInThePhaseOfItsTime) {
  TextScreen screen = blinking_page();
  Presenter presenter(ColourMode::Ansi16, true);
  presenter.show(screen);
  presenter.frame(T0);
  presenter.frame(T0 + milliseconds(600));  // hidden

  presenter.resize(100, 30);
  // A new renderer has sent nothing yet, so its first render is the whole page at the new size; a
  // presenter that sent just the changes would not match.
  Renderer larger(ColourMode::Ansi16);
  larger.set_terminal_size(100, 30);
  EXPECT_EQ(presenter.frame(T0 + milliseconds(700)), larger.render(screen.page(0), true));
  EXPECT_EQ(presenter.next_frame_due(), T0 + milliseconds(1000));
  EXPECT_EQ(presenter.frame(T0 + milliseconds(1000)), larger.render(screen.page(0), false));
}

TEST(Presenter, AWindowTooSmallShowsOnlyTheNoticeWithNoBlinkTimerThenThePictureWhole) {
  TextScreen screen = blinking_page();
  Presenter presenter(ColourMode::Ansi16, true);
  presenter.show(screen);
  presenter.frame(T0);
  EXPECT_FALSE(presenter.showing_size_notice());

  presenter.resize(60, 20);
  EXPECT_TRUE(presenter.showing_size_notice());
  EXPECT_EQ(presenter.frame(T0 + milliseconds(100)), Presenter::size_notice(60, 20));
  EXPECT_FALSE(presenter.next_frame_due()) << "nothing blinks behind the notice";
  screen.locate(1, 1);
  screen.write("changed");
  EXPECT_EQ(presenter.frame(T0 + milliseconds(700)), "") << "the notice is drawn once";

  presenter.resize(80, 25);
  EXPECT_FALSE(presenter.showing_size_notice());
  // A fresh reference again stands for a full repaint, which must include the word written behind
  // the notice.
  Renderer reference(ColourMode::Ansi16);
  // At 2250 ms the clock that started at T0 is in its fifth phase: shown.
  EXPECT_EQ(presenter.frame(T0 + milliseconds(2250)), reference.render(screen.page(0), false));
  // 2250 / 500 gives step 4, so the clock kept its start at T0 while the notice was up, and the
  // step ends at 2500.
  EXPECT_EQ(presenter.next_frame_due(), T0 + milliseconds(2500));
}

TEST(Presenter, TheNoticeGivesTheSizesAndSaysHowToLeave) {
  const std::string notice = Presenter::size_notice(60, 20);
  EXPECT_EQ(notice.rfind(Renderer::TakeModes, 0), 0u) << "the modes, then a clear";
  std::string text = notice;
  // Each line end becomes one blank, so a phrase that was wrapped across two lines is still found.
  for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, 1, ' ');
  for (const char* part : {"at least 80 columns by 25 rows", "This one is 60 by 20", "keys are ignored",
                           "press Ctrl+C to leave."}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
  // Lines of at most 60 characters, never more than the window's rows.
  const std::string body = notice.substr(notice.find("\x1b[H\x1b[2J") + 7);
  std::size_t start = 0;
  int lines = 0;
  // A last line without a line end is counted too: end becomes the body's size, and start then
  // moves two past it, which ends the loop.
  for (std::size_t end; start <= body.size(); start = end + 2) {
    end = body.find("\r\n", start);
    if (end == std::string::npos) end = body.size();
    EXPECT_LE(end - start, 60u);
    ++lines;
  }
  EXPECT_EQ(lines, 4);
  const std::string tiny = Presenter::size_notice(30, 3);
  EXPECT_EQ(std::count(tiny.begin(), tiny.end(), '\n'), 2) << "three rows, three lines";
}

TEST(Presenter, TheNoticeWaitsForTheFirstClear) {
  // Before the program draws, a small window changes nothing: plain lines.
  TextScreen screen;
  Presenter presenter(ColourMode::Ansi16, true);
  presenter.resize(60, 20);
  presenter.show(screen);
  screen.write("report");
  EXPECT_FALSE(presenter.showing_size_notice());
  EXPECT_EQ(presenter.frame(T0), "report");
}

// The fatal error report of a missing settings file, written as the fatal
// error stop writes it, before anything was cleared.
void write_report(TextScreen& screen) {
  // The opening line end gives an empty line in plain output, and the last line is left
  // unfinished; the tests of leaving depend on that.
  screen.line_end_whole_screen();
  screen.write_keeping_colours("File not found in module KVDEMO   at address 1A2B:00C4");
  screen.line_end_whole_screen();
  screen.line_end_whole_screen();
  screen.write_keeping_colours("Hit any key to return to system");
}

TEST(Presenter, BeforeTheFirstClearWhatIsWrittenGoesOutAsPlainLines) {
  for (const bool terminal : {true, false}) {
    const std::string end = terminal ? "\r\n" : "\n";
    TextScreen screen;
    Presenter presenter(ColourMode::Ansi16, terminal);
    presenter.show(screen);
    EXPECT_EQ(presenter.frame(T0), "");
    write_report(screen);
    EXPECT_EQ(presenter.frame(T0), end + "File not found in module KVDEMO   at address 1A2B:00C4" + end + end +
                                       "Hit any key to return to system");
    EXPECT_EQ(presenter.frame(T0), "");
    screen.line_end_whole_screen();  // after the key
    // The line end written after the last frame has not been sent yet, so leave must send it.
    EXPECT_EQ(presenter.leave(), end) << "no modes, no cursor move: the plain output stays where it is";
    EXPECT_FALSE(presenter.drawing());
  }
}

TEST(Presenter, AtTheEndALineThePlainOutputLeftUnfinishedIsEnded) {
  TextScreen screen;
  Presenter presenter(ColourMode::Ansi16, true);
  presenter.show(screen);
  write_report(screen);
  presenter.frame(T0);
  EXPECT_EQ(presenter.leave_at_end(), "\r\n") << "ended at the question's key wait: what follows starts below it";
  EXPECT_FALSE(presenter.drawing());

  TextScreen answered;
  Presenter after_the_key(ColourMode::Ansi16, true);
  after_the_key.show(answered);
  write_report(answered);
  after_the_key.frame(T0);
  // This line end is still unsent. leave_at_end sends it and, the line now being finished, adds
  // none of its own; in the case above nothing was pending, so the line end there is its own.
  answered.line_end_whole_screen();
  EXPECT_EQ(after_the_key.leave_at_end(), "\r\n") << "the key's line end, and no other";
}

TEST(Presenter, PlainLinesFollowTheCursorAlongARow) {
  TextScreen screen;
  Presenter presenter(ColourMode::Ansi16, true);
  presenter.show(screen);
  screen.write("ab");
  EXPECT_EQ(presenter.frame(T0), "ab");
  screen.write("cd");
  EXPECT_EQ(presenter.frame(T0), "cd");
  screen.write_line("e");
  // The first 80 characters fill the row, a line end marks the wrap, and the last one starts the
  // next row.
  screen.write(std::string(81, 'f'));  // wraps onto the next row
  EXPECT_EQ(presenter.frame(T0), "e\r\n" + std::string(80, 'f') + "\r\nf");
}

TEST(Presenter, LeavingShowsTheBlinkingCellsAndPutsTheCursorBelowThePicture) {
  TextScreen screen = blinking_page();
  Presenter presenter(ColourMode::Ansi16, true);
  Renderer reference(ColourMode::Ansi16);
  presenter.show(screen);
  reference.render(screen.page(0), false);
  presenter.frame(T0);
  const std::string hidden = reference.render(screen.page(0), true);
  EXPECT_EQ(presenter.frame(T0 + milliseconds(500)), hidden);

  // The stars are hidden at 500 ms, so leaving has something to draw: the cells are shown again
  // first, then the cursor goes to row 25, the modes are put back and a line end moves below the
  // picture.
  const std::string leaving = presenter.leave();
  EXPECT_EQ(leaving, reference.render(screen.page(0), false) + "\x1b[25;1H" + std::string(Renderer::ModesBack) + "\r\n");
  EXPECT_EQ(Presenter::leave_below_picture(), "\x1b[25;1H" + std::string(Renderer::ModesBack) + "\r\n");
  // Taken again (after a resume): everything is drawn again.
  reference.invalidate();
  // The first frame after leaving must be a full one, hence the invalidated reference; the clock
  // still counts from T0, and step 2 is even, so the stars show.
  EXPECT_EQ(presenter.frame(T0 + milliseconds(1000)), reference.render(screen.page(0), false));
}

TEST(Presenter, LeavingFromTheNoticePutsTheCursorBelowIt) {
  TextScreen screen = blinking_page();
  Presenter presenter(ColourMode::Ansi16, true);
  presenter.show(screen);
  presenter.resize(60, 20);
  EXPECT_EQ(presenter.frame(T0), Presenter::size_notice(60, 20));
  // Unlike leaving from the picture, no cursor move is sent before the modes are put back.
  EXPECT_EQ(presenter.leave(), std::string(Renderer::ModesBack) + "\r\n");
}

TEST(Presenter, RepaintDrawsEverythingAgain) {
  TextScreen screen = blinking_page();
  Presenter presenter(ColourMode::TrueColour, true);
  presenter.show(screen);
  presenter.frame(T0);
  // Nothing changed and step 0 still runs at 100 ms, so without this call the next frame would be
  // empty.
  presenter.repaint();
  Renderer reference(ColourMode::TrueColour);
  EXPECT_EQ(presenter.frame(T0 + milliseconds(100)), reference.render(screen.page(0), false));
}

}  // namespace
}  // namespace kvdemo
