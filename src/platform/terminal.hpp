#pragma once
// The terminal the program runs in, as its Display and its KeySource: keys
// come in through standard input, the screen goes out through standard
// output. This is the loop that ties the parts together:
//
// - SignalChannel (signal_channel.hpp): Ctrl+C, SIGTERM, SIGHUP, Ctrl+\,
//   Ctrl+Z, resume and resize, answered here at whatever wait they find.
// - TerminalModes (terminal_modes.hpp): raw keys, restored at every ending,
//   also from a crash.
// - Presenter (presenter.hpp): what to draw and when, blinking, the size
//   notice, and leaving the cursor below the picture.
// - KeyReader (key_reader.hpp): bytes to keys.
//
// - terminal_colours.hpp: which colours to draw in and whether the
//   alternate screen may be used, asked of the terminal before the first
//   drawing; where the terminal's palette is set to the
//   PC's colours, it is given back at every ending and while suspended.
//
// Every ending gives the terminal back as it was (its modes, the cursor
// shown, colours reset, its palette), with the last screen left on it and the cursor at
// the start of the line below the picture: a normal end, end of input,
// Ctrl+C, SIGTERM, Ctrl+\, SIGHUP and any signal that ends the process.
// A signal never waits for a terminal that takes no output: the bytes go
// after the program has ended, before the shell's (TerminalModes::give_back).
// Ctrl+Z suspends with the terminal given back, also once the program is
// ending; resuming draws everything again. While the window is too small for
// the picture, keys are dropped.

#include <stdexcept>
#include <string>
#include <string_view>

#include "console/colour_choice.hpp"
#include "console/display.hpp"
#include "console/key_source.hpp"
#include "console/text_screen.hpp"
#include "platform/key_reader.hpp"
#include "platform/presenter.hpp"
#include "platform/signal_channel.hpp"
#include "platform/terminal_colours.hpp"
#include "platform/terminal_modes.hpp"

namespace kvdemo {

// Standard input ended (it was a pipe or a file, not a terminal) while the
// program waited for a key.
struct InputEnded : std::runtime_error {
  InputEnded() : std::runtime_error("standard input ended while waiting for a key") {}
};

class Terminal : public Display, public KeySource, private SignalListener {
 public:
  // Takes the keyboard (raw keys without echo), answers the channel's
  // signals and settles the colours (asking the terminal, for Auto and Pc,
  // at most AnswerWait). Draws nothing yet. Keys come from input_fd, the
  // screen goes to output_fd (standard input and output unless a test gives
  // others).
  explicit Terminal(SignalChannel& signals, ColourChoice colours = ColourChoice::Auto, int input_fd = 0,
                    int output_fd = 1);
  // Gives the terminal back if finish() has not.
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool output_is_terminal() const { return output_is_terminal_; }
  const ColourSetup& colours() const { return colours_; }

  void present(const TextScreen& screen) override;
  // Throws InputEnded when standard input is at its end and no key is left.
  std::string wait() override;
  void pause_and_discard() override;

  // The program ends: the last screen shown, the terminal given back.
  void finish();

 private:
  using Clock = Presenter::Clock;

  void answer_signals() override;
  [[noreturn]] void end_by(int number);
  void suspend();
  void resume();
  // The bytes that give the terminal back, from the presenter's leaving
  // bytes (and the terminal's own palette): every ending sends what this
  // makes.
  std::string giving_back(std::string presenter_bytes) const;
  void read_size();
  void set_up_colours(ColourChoice choice);
  // Sends the questions and takes the answers, until the last one or AnswerWait.
  void ask(TerminalAnswers& answers);
  // What a crash sends: the leaving bytes as they stand.
  void prepare_leaving_bytes();
  // Sends what the presenter has for now.
  void show_frame();
  // Waits for input (or a signal) until the nearest deadline, at most until `limit`.
  void wait_for_input(std::optional<Clock::time_point> limit);
  // All the bytes, waiting for a terminal that is slow to take them (a
  // signal still answered at once).
  void send(std::string_view bytes);

  SignalChannel& signals_;
  int input_fd_;
  int output_fd_;
  bool input_is_terminal_ = false;
  bool output_is_terminal_ = false;
  TerminalModes modes_;
  Presenter presenter_;
  KeyReader keys_;
  ColourSetup colours_;
  // The palette's bytes: the PC's colours, and the terminal's own back
  // (both empty unless the palette is set).
  std::string palette_set_;
  std::string palette_back_;

  bool sending_ = false;
  bool send_handed_over_ = false;  // the rest of the send in progress went with the terminal given back
  bool output_gone_ = false;
  bool ending_ = false;
};

}  // namespace kvdemo
