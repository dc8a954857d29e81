#pragma once
// Ctrl+C, Ctrl+Break and the console window's close (and the user's
// logoff or the system's shutdown), which Windows hands to a handler
// (SetConsoleCtrlHandler) on a thread of its own.
//
// The handler only notes the event and sets an event object. Every wait of
// the platform (the key wait, the printer's writes) waits on that object
// beside its own handle, so such an event ends any wait at once, and the
// wait hands it to the listener (the console), which gives the console back
// and ends the process on the program's thread. Where the program's thread
// is caught in a call that does not wait through the channel (a read of a
// pipe, a write to a printer that takes nothing), the handler gives it a
// moment, then gives the console back itself (the modes saved with
// set_crash_restore) and ends the process: Windows ends it anyway a few
// seconds after a close.
//
// The process then ends with STATUS_CONTROL_C_EXIT (0xC000013A), the status
// Windows gives a console program that Ctrl+C ends.
//
// One channel exists at a time.

#include <cstdint>

namespace kvdemo {

// The status of a process that Ctrl+C, Ctrl+Break or the close ended.
inline constexpr std::uint32_t ControlCExitStatus = 0xC000013Au;

class ControlListener {
 public:
  // Acts on the event noted: ends the process.
  virtual void answer_control_event() = 0;

 protected:
  ~ControlListener() = default;
};

class ControlChannel {
 public:
  ControlChannel();
  ~ControlChannel();
  ControlChannel(const ControlChannel&) = delete;
  ControlChannel& operator=(const ControlChannel&) = delete;

  // Who answers. Without a listener an event ends the process at once
  // (after the crash restore).
  void listen(ControlListener* listener) { listener_ = listener; }

  // Waits until `handle` is signalled or for `timeout_ms` milliseconds (-1:
  // no limit; a null handle: only the time and the events). An event that
  // comes first is answered. True if the handle was signalled.
  bool wait(void* handle, int timeout_ms);
  // Answers an event noted so far; never waits.
  void answer_pending();
  bool event_noted() const;

  // What the handler thread restores before it ends the process itself:
  // the console's modes and code pages, and the bytes that leave the
  // picture. Kept in process globals, set by the console.
  static void set_crash_restore(void (*restore)());

 private:
  ControlListener* listener_ = nullptr;
};

// Ends the process with ControlCExitStatus.
[[noreturn]] void end_by_control_event();

}  // namespace kvdemo
