#pragma once
// The terminal the program runs in: its keys come in through standard input,
// page 0 of the text screen goes out through standard output.
//
// Page 0 is presented whenever the program waits for a key, when it ends, and
// in full after a resize or a resume. Until the program first clears the
// screen it has drawn nothing of its own: the terminal keeps what it shows,
// and what the program writes appears as plain lines below the prompt.
//
// The terminal always comes back as it was (its modes, the cursor visible,
// colours reset), with the last screen left on it and the cursor where the
// program left it: after a normal end, Ctrl+C, SIGTERM, SIGHUP and a crash.
// Ctrl+Z suspends with the terminal restored; resuming repaints the screen.

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/keyboard.hpp"
#include "console/text_screen.hpp"
#include "platform/key_decoder.hpp"
#include "platform/renderer.hpp"

namespace kvdemo {

// Standard input ended (it was a pipe or a file, not a terminal) while the
// program waited for a key.
struct InputEnded : std::runtime_error {
  InputEnded() : std::runtime_error("standard input ended while waiting for a key") {}
};

// Makes sure descriptors 0, 1 and 2 are open (on /dev/null where they were
// not), so that no file the program opens takes their place.
void ensure_standard_descriptors();

// One line on standard error (a line end is added).
void report_to_standard_error(std::string_view line);

class Terminal : public Keyboard {
 public:
  // Takes the keyboard: raw keys without echo (Ctrl+C and Ctrl+Z stay
  // signals) and the signal handlers. Draws nothing yet.
  Terminal();
  // Restores the terminal if finish() has not.
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool output_is_terminal() const { return output_is_terminal_; }

  std::string poll(TextScreen& screen) override;
  // Throws InputEnded when standard input is at its end and no key is left.
  std::string wait(TextScreen& screen) override;
  void pause_and_discard(TextScreen& screen) override;

  // The program ends: the last screen shown, the cursor where the program
  // left it, the terminal's own modes and colours back.
  void finish(TextScreen& screen);

 private:
  using Clock = std::chrono::steady_clock;

  void enter_modes();
  void restore(const TextScreen& screen, bool for_suspend);
  void present(TextScreen& screen);
  void handle_signals(TextScreen& screen);
  void read_input();
  void expire_escape_if_due(Clock::time_point now);
  // Blocks until input, a signal or the nearest deadline (never longer than `limit` ms; -1 none).
  void block(int limit_ms);
  int milliseconds_until_deadline(Clock::time_point now) const;
  void update_blink(const TextScreen& screen, Clock::time_point now);
  void read_size();
  void send(const std::string& bytes);

  int input_fd_ = 0;
  int output_fd_ = 1;
  int tty_fd_ = -1;  // where the modes are set: standard input, else standard output
  bool output_is_terminal_ = false;
  bool modes_entered_ = false;
  bool taken_over_ = false;  // the program has cleared the screen and draws on it
  bool finished_ = false;
  bool input_ended_ = false;
  bool output_broken_ = false;
  bool repaint_needed_ = false;

  KeyDecoder decoder_;
  Renderer renderer_;
  Clock::time_point escape_deadline_{};
  bool blinking_ = false;      // a blinking cell is on the screen
  bool blink_hidden_ = false;  // the phase in which blinking cells are hidden
  Clock::time_point blink_toggle_{};
  std::uint64_t presented_generation_ = ~std::uint64_t{0};
  bool presented_hidden_ = false;
};

}  // namespace kvdemo
