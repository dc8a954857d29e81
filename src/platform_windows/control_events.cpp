#include "platform_windows/control_events.hpp"

#include <windows.h>

#include <atomic>

namespace kvdemo {

namespace {

// Set by the handler thread, read by the program's.
std::atomic<bool> noted{false};
HANDLE noted_event = nullptr;
std::atomic<void (*)()> crash_restore{nullptr};
// How long the handler lets the program's thread end the process itself.
constexpr DWORD ProgramThreadGrace = 2000;

BOOL WINAPI on_control_event(DWORD kind) {
  switch (kind) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      break;
    default:
      return FALSE;
  }
  noted = true;
  if (noted_event != nullptr) ::SetEvent(noted_event);
  // The program's thread ends the process at its next wait; if it is caught
  // elsewhere, this thread does it.
  ::Sleep(ProgramThreadGrace);
  if (auto restore = crash_restore.load()) restore();
  ::ExitProcess(ControlCExitStatus);
}

}  // namespace

ControlChannel::ControlChannel() {
  noted_event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ::SetConsoleCtrlHandler(on_control_event, TRUE);
}

ControlChannel::~ControlChannel() {
  ::SetConsoleCtrlHandler(on_control_event, FALSE);
  if (noted_event != nullptr) ::CloseHandle(noted_event);
  noted_event = nullptr;
}

bool ControlChannel::event_noted() const { return noted.load(); }

void ControlChannel::answer_pending() {
  if (!noted.load()) return;
  if (listener_ != nullptr) listener_->answer_control_event();
  end_by_control_event();
}

bool ControlChannel::wait(void* handle, int timeout_ms) {
  answer_pending();
  HANDLE handles[2] = {noted_event, handle};
  const DWORD count = handle != nullptr ? 2 : 1;
  const DWORD result =
      ::WaitForMultipleObjects(count, handles, FALSE, timeout_ms < 0 ? INFINITE : static_cast<DWORD>(timeout_ms));
  answer_pending();
  return count == 2 && result == WAIT_OBJECT_0 + 1;
}

void ControlChannel::set_crash_restore(void (*restore)()) { crash_restore = restore; }

void end_by_control_event() {
  if (auto restore = crash_restore.exchange(nullptr)) restore();
  ::ExitProcess(ControlCExitStatus);
}

}  // namespace kvdemo
