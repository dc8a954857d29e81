#pragma once
// The signals the program answers itself: Ctrl+C (SIGINT), SIGTERM, the
// terminal closed (SIGHUP), Ctrl+\ (SIGQUIT), Ctrl+Z (SIGTSTP), a resume
// (SIGCONT) and a resized window (SIGWINCH).
//
// Their handlers only note the signal and write a byte into a pipe. Every
// blocking wait of the platform (the key wait, the settings file's reads, the
// printer's writes, the terminal's output) waits through this channel: it
// polls that pipe beside its own descriptor, so a signal ends any wait at
// once, and the wait hands the signal to the listener (the terminal), which
// acts on it outside the handler: it ends the program, suspends it, or draws
// again. The handlers are installed without SA_RESTART, so a system call
// caught in the middle returns as well.
//
// SIGPIPE and SIGXFSZ are ignored: a printer or a terminal that went away and
// a file past its size limit are failed writes, reported as such, not kills.
//
// One channel exists at a time. Its handlers reach it through process globals
// (the pending signals and the pipe); besides the crash-safe restore of
// terminal_modes.hpp they are the platform's only ones.

#include <poll.h>

#include <chrono>

namespace kvdemo {

class SignalListener {
 public:
  // Acts on the signals noted (SignalChannel::take). It may end the process,
  // or stop it and return once the process is continued.
  virtual void answer_signals() = 0;

 protected:
  ~SignalListener() = default;
};

class SignalChannel {
 public:
  SignalChannel();
  ~SignalChannel();
  SignalChannel(const SignalChannel&) = delete;
  SignalChannel& operator=(const SignalChannel&) = delete;

  // Who answers the signals. Without a listener the signals take their
  // default course: Ctrl+C, SIGTERM, SIGHUP and Ctrl+\ end the process,
  // Ctrl+Z stops it.
  void listen(SignalListener* listener) { listener_ = listener; }

  // Waits until `fd` is ready for `events` (POLLIN, POLLOUT), or for
  // `timeout_ms` milliseconds (-1: no limit; fd -1: only the time and the
  // signals). A signal that arrives first is answered and ends the wait.
  // Returns the descriptor's poll events, 0 after the time or a signal: the
  // caller looks again.
  short wait(int fd, short events, int timeout_ms);
  // Answers the signals noted so far; never waits. It costs a load of one
  // flag when none is noted, so a loop that never blocks (a file that never
  // ends) calls it at every round.
  void answer_pending();

  // For a library's wait that gives up when a flag it polls turns nonzero
  // (libcups's connect looks at it every 100 ms): the flag is set when a
  // signal is noted and cleared when the signals are answered. After such a
  // wait gave up, answer_pending() answers the signal.
  static int* noted_flag();
  static bool any_signal_noted();

  // The time spent answering signals so far, the time stopped by Ctrl+Z
  // among it: a wait with a time limit leaves it out (the time left goes on
  // after a resume).
  std::chrono::steady_clock::duration time_answering() const { return time_answering_; }

  // For the listener: true (once) if the signal has been noted.
  bool take(int number);
  // Notes a signal as if it had arrived (input from a terminal that hung up
  // is a hang-up).
  void note(int number);

  // Stops the process by Ctrl+Z's default action; returns once it is
  // continued (SIGCONT is then noted).
  void stop_process();

 private:
  void drain();

  SignalListener* listener_ = nullptr;
  std::chrono::steady_clock::duration time_answering_{};
};

// Ends the process by the signal's default action, so that its parent sees
// the signal's usual status (128 + the number in a shell). It makes only
// calls that a signal handler may make: the crash-safe restore of
// terminal_modes.hpp ends with it too.
[[noreturn]] void end_by_signal(int number);

}  // namespace kvdemo
