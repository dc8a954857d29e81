#pragma once
// The Windows console the program runs in, as its Display and its
// KeySource. The picture is written cell by cell into the console's buffer
// (WriteConsoleOutputW, the PC's colours being the console's 16), which
// every Windows console shows alike; the presenter (platform/presenter.hpp)
// decides when, with the same blink clock, the same plain lines before the
// program's first clear and the same notice of a window too small as on a
// terminal, those as text with virtual-terminal sequences
// (ENABLE_VIRTUAL_TERMINAL_PROCESSING). Keys come in as the console's key
// events (ReadConsoleInputW, console_keys.hpp). Every picture goes into the
// one buffer the console shows: the alternate screen is never used,
// whatever the console (conhost has one), so a page that comes back
// after a table is written as it is, like any other.
//
// - The console's input and output modes, code pages and cursor are saved
//   when it is taken and given back at every ending: a normal end, Ctrl+C,
//   Ctrl+Break, the window's close (control_events.hpp), and a crash.
// - The last screen is left on the console with the cursor at the start of
//   the line below the picture, colours reset and the cursor shown.
// - A window smaller than 80 x 25 shows the notice of the size needed
//   (window-size events), and keys typed meanwhile are dropped.
// - Waits (for a key, for the next blink phase) take no processor: they wait
//   on the input handle and the control channel's event until the next
//   deadline.
//
// Keys from a pipe or a file (standard input not a console) are read as
// bytes through the terminal's key decoder; at their end the wait throws
// ConsoleInputEnded.

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>

#include "console/display.hpp"
#include "console/key_source.hpp"
#include "console/text_screen.hpp"
#include "platform/key_decoder.hpp"
#include "platform/presenter.hpp"
#include "platform_windows/console_keys.hpp"
#include "platform_windows/control_events.hpp"

namespace kvdemo {

// Standard input ended (a pipe or a file) while a key was awaited.
struct ConsoleInputEnded : std::runtime_error {
  ConsoleInputEnded() : std::runtime_error("standard input ended while waiting for a key") {}
};

class WindowsConsole : public Display, public KeySource, private ControlListener {
 public:
  // Takes the console (its modes, the UTF-8 code page) and answers the
  // channel's events. Draws nothing yet.
  explicit WindowsConsole(ControlChannel& control);
  ~WindowsConsole() override;
  WindowsConsole(const WindowsConsole&) = delete;
  WindowsConsole& operator=(const WindowsConsole&) = delete;

  bool output_is_console() const { return output_is_console_; }

  void present(const TextScreen& screen) override;
  std::string wait() override;
  void pause_and_discard() override;

  // The program ends: the last screen shown, the console given back.
  void finish();

 private:
  using Clock = Presenter::Clock;

  void answer_control_event() override;
  // The last screen left, the console given back.
  void leave();
  void read_size();
  void show_frame();
  // The page's cells into the console's window, in this blink phase.
  void write_picture(bool blink_hidden);
  void send(std::string_view bytes);
  // Waits for input or the next deadline, at most until `limit`, and reads
  // what came.
  void wait_for_input(std::optional<Clock::time_point> limit);
  void read_console_events();
  void read_piped_bytes();
  void expire_escape_if_due(Clock::time_point now);
  std::optional<Clock::time_point> escape_deadline() const;

  class PipeReader;

  ControlChannel& control_;
  void* input_ = nullptr;
  void* output_ = nullptr;
  bool input_is_console_ = false;
  bool output_is_console_ = false;
  bool input_ended_ = false;
  Presenter presenter_;
  const TextScreen* screen_ = nullptr;
  ConsoleKeyTranslator translator_;
  std::deque<std::string> keys_;
  // Piped bytes: read on a thread of their own (a pipe cannot be waited
  // on), decoded as a terminal's.
  std::unique_ptr<PipeReader> pipe_;
  KeyDecoder decoder_;
  Clock::time_point escape_deadline_{};
  bool ending_ = false;
  bool cursor_hidden_ = false;
};

}  // namespace kvdemo
