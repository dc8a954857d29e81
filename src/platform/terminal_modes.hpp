#pragma once
// The terminal's own modes, and giving the terminal back at every ending.
//
// The modes of the terminal the keys come from are saved when the program
// starts and made raw while it runs: every key byte as it comes, no echo, no
// flow control, no translation of carriage return; Ctrl+C, Ctrl+\ and Ctrl+Z
// remain signals. restore() sets the saved modes again.
//
// The leaving bytes: the bytes that give the terminal back (colours reset,
// cursor shown, autowrap on, the cursor below the picture or the line ended
// after plain output; where the palette was set, the terminal's own palette)
// are prepared here while the program runs, in one
// buffer, so that every ending sends the same: give_back() at a signal or a
// suspend, and the crash-safe restore below. The output the terminal had not
// taken yet (the rest of a frame) goes before them.
//
// A terminal that takes no output (a stalled link, a paused window) must
// not hold the ending up, nor lose these bytes: what it does not take at
// once is handed to a writer process that outlives the program. The writer
// is asleep in one write of all of them before the program goes on, and the
// terminal takes the writes of one writer after another: so when output
// flows again the terminal gets the rest of the screen and the leaving
// bytes before anything the shell writes (its prompt, "Stopped"). They
// reach the terminal with its own output processing back, and are sent so
// that they mean the same there (a line feed that only moves down as ESC D).
//
// Crash-safe restore: a signal whose default action ends the process and
// that the program does not answer itself (a crash such as SIGSEGV, SIGBUS,
// SIGFPE, SIGILL or SIGABRT, and every other: SIGUSR1, SIGUSR2, SIGALRM,
// SIGVTALRM, SIGPROF, SIGTRAP, SIGSYS, SIGSTKFLT, SIGPWR, SIGIO, SIGXCPU, the
// real-time signals) gives the terminal back from its handler as give_back()
// does, then takes its default course, so the process ends with that
// signal's usual status. The handler reaches what it needs through process
// globals, prepared beforehand.

#include <array>
#include <csignal>
#include <cstddef>
#include <string_view>

namespace kvdemo {

class TerminalModes {
 public:
  // The most the leaving bytes hold: room for a picture drawn again (on
  // the main screen, when the program ends on the alternate one).
  static constexpr std::size_t LeavingBytesLimit = 16384;

  // tty_fd: the terminal whose modes are set (-1: none); output_fd: where the
  // drawing goes. Installs the crash-safe restore on every signal still at
  // its default action, so construct it after the SignalChannel.
  TerminalModes(int tty_fd, int output_fd);
  // Restores the modes and puts the signals' default actions back.
  ~TerminalModes();
  TerminalModes(const TerminalModes&) = delete;
  TerminalModes& operator=(const TerminalModes&) = delete;

  // Raw keys; nothing happens when there is no terminal.
  void enter();
  void restore();

  // The leaving bytes from now on (at most LeavingBytesLimit); empty:
  // nothing to send.
  void set_leaving_bytes(std::string_view bytes);
  // What the terminal has still to take of a send in progress (the bytes
  // must stay alive while they are set); empty when none is.
  void set_unsent(std::string_view bytes);
  // The unsent bytes, then the leaving bytes, sent without waiting for the
  // terminal (a writer process sends what it does not take at once, see
  // above); then the saved modes. Both are used up: the leaving bytes are
  // empty afterwards, and the send in progress has nothing left to send.
  // It makes only calls that a signal handler may make.
  void give_back();

 private:
  // The signals whose default action this put back at the end.
  std::array<bool, NSIG> installed_{};
};

}  // namespace kvdemo
