#pragma once
// The terminal's own modes, and giving the terminal back at every ending.
//
// The modes of the terminal the keys come from are saved when the program
// starts and made raw while it runs: every key byte as it comes, no echo, no
// flow control, no translation of carriage return; Ctrl+C, Ctrl+\ and Ctrl+Z
// remain signals. restore() sets the saved modes again.
//
// Crash-safe restore: a signal whose default action ends the process and
// that the program does not answer itself (a crash such as SIGSEGV, SIGBUS,
// SIGFPE, SIGILL or SIGABRT, and every other: SIGUSR1, SIGUSR2, SIGALRM,
// SIGVTALRM, SIGPROF, SIGTRAP, SIGSYS, SIGSTKFLT, SIGPWR, SIGIO, SIGXCPU, the
// real-time signals) gives the terminal back from its handler: the saved
// modes and the bytes it was given (while the program draws on the screen:
// colours reset, cursor shown, autowrap on, the cursor below the picture;
// where the palette was set: the terminal's own palette).
// Then the signal takes its default course, so the process ends with that
// signal's usual status. The handler reaches what it needs through process
// globals, prepared beforehand.

#include <array>
#include <csignal>
#include <cstddef>
#include <string_view>

namespace kvdemo {

class TerminalModes {
 public:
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
  // A crash writes these bytes (at most CrashBytesLimit) before it restores
  // the modes; empty: nothing to write.
  static constexpr std::size_t CrashBytesLimit = 1023;
  void set_crash_bytes(std::string_view bytes);

 private:
  // The signals whose default action this put back at the end.
  std::array<bool, NSIG> installed_{};
};

}  // namespace kvdemo
