/*
 * Draws the text screen in the console window and collects keys, on the program's thread except
 * for a reader thread for piped input. present() notes the screen and shows a frame; wait() then
 * alternates between showing frames and sleeping until input, a deadline or a control event, and
 * returns keys from one queue that both input routes fill. What the console was is kept in the
 * process-wide `saved`, filled by the constructor and used up by restore_console(), whether the
 * ending is finish(), a control event or a crash. Once `ending_` is set, show_frame() draws
 * nothing more.
 */
#include "platform_windows/windows_console.hpp"

#include <windows.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "console/pc_character_set.hpp"
#include "platform/renderer.hpp"

namespace kvdemo {

namespace {

// What the console was before the program took it, given back at every
// ending (kept in process globals so that the control handler's thread can
// give it back too).
struct SavedConsole {
  HANDLE input = nullptr;
  HANDLE output = nullptr;
  DWORD input_mode = 0;
  DWORD output_mode = 0;
  bool input_mode_saved = false;
  bool output_mode_saved = false;
  UINT code_page = 0;
  UINT output_code_page = 0;
  CONSOLE_CURSOR_INFO cursor{};
  bool cursor_saved = false;
  // The bytes that leave the picture, while the program draws.
  std::string leaving;
};
SavedConsole saved;

// Sends pieces of at most 4096 bytes and moves on by what each write took: 10000 bytes go as 4096,
// 4096 and 1808 if each is taken whole. On a failed or empty write the rest is dropped and the
// caller is not told.
void write_all(HANDLE output, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 4096));
    if (!::WriteFile(output, bytes.data(), chunk, &written, nullptr) || written == 0) return;
    bytes.remove_prefix(written);
  }
}

// Gives back only what was saved, then clears the marks, so a second call changes nothing. A code
// page of 0 means there is none to give back.
void restore_console() {
  if (saved.output_mode_saved) ::SetConsoleMode(saved.output, saved.output_mode);
  if (saved.input_mode_saved) ::SetConsoleMode(saved.input, saved.input_mode);
  if (saved.code_page != 0) ::SetConsoleCP(saved.code_page);
  if (saved.output_code_page != 0) ::SetConsoleOutputCP(saved.output_code_page);
  if (saved.cursor_saved) ::SetConsoleCursorInfo(saved.output, &saved.cursor);
  saved.input_mode_saved = saved.output_mode_saved = saved.cursor_saved = false;
  saved.code_page = saved.output_code_page = 0;
}

// After a crash or an event the program's thread did not answer: the
// picture left as it stands, the console given back.
void restore_after_crash() {
  if (!saved.leaving.empty() && saved.output != nullptr) {
    // The console is still in virtual-terminal mode here.
    write_all(saved.output, saved.leaving);
  }
  restore_console();
}

LONG WINAPI on_crash(EXCEPTION_POINTERS*) {
  restore_after_crash();
  return EXCEPTION_CONTINUE_SEARCH;
}

int milliseconds_until(Presenter::Clock::time_point deadline, Presenter::Clock::time_point now) {
  // Rounded up, as 0.3 ms cut to 0 would make the wait return before the deadline and spin. A
  // deadline already past gives 0, one over a minute away 60000; the callers loop and wait again.
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
  return static_cast<int>(std::clamp<decltype(ms)>(ms, 0, 60'000));
}

}  // namespace

// Standard input that is not a console, read on a thread of its own; the
// event is set while bytes (or the end) wait to be taken.
class WindowsConsole::PipeReader {
 public:
  // A manual-reset event, unset at first: it stays set until take() resets it. The thread starts
  // in the body, when all members are built.
  explicit PipeReader(HANDLE input) : input_(input), ready_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    std::thread([this] { run(); }).detach();
  }
  // The thread may be blocked in a read that cannot be cancelled: it is
  // left to the end of the process, and so is this object.
  HANDLE ready() const { return ready_; }
  // The bytes read so far; `ended` once the input is at its end.
  std::string take(bool& ended) {
    const std::lock_guard lock(mutex_);
    std::string bytes;
    bytes.swap(bytes_);
    ended = ended_;
    // The reset happens under the lock that run() holds to append and set, so no bytes can arrive
    // between the swap and the reset and go unsignalled. After the end the event stays set.
    if (!ended_) ::ResetEvent(ready_);
    return bytes;
  }

 private:
  void run() {
    char buffer[4096];
    for (;;) {
      DWORD got = 0;
      // Read without the lock, so take() is not held up by a read that blocks.
      const BOOL ok = ::ReadFile(input_, buffer, sizeof buffer, &got, nullptr);
      const std::lock_guard lock(mutex_);
      if (!ok || got == 0) {
        ended_ = true;
        ::SetEvent(ready_);
        return;
      }
      bytes_.append(buffer, got);
      ::SetEvent(ready_);
    }
  }

  HANDLE input_;
  HANDLE ready_;
  std::mutex mutex_;
  std::string bytes_;
  bool ended_ = false;
};

// ---------------------------------------------------------------------------
// Taking and giving back the console
// ---------------------------------------------------------------------------

WindowsConsole::WindowsConsole(ControlChannel& control)
    : control_(control),
      input_(::GetStdHandle(STD_INPUT_HANDLE)),
      output_(::GetStdHandle(STD_OUTPUT_HANDLE)),
      presenter_(ColourMode::Ansi16, true) {
  DWORD mode = 0;
  input_is_console_ = ::GetConsoleMode(input_, &mode) != 0;
  if (input_is_console_) {
    saved.input = input_;
    saved.input_mode = mode;
    saved.input_mode_saved = true;
    // Key events and window-size events; Ctrl+C stays the system's (a
    // control event), and nothing is echoed or edited.
    ::SetConsoleMode(input_, ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
  } else {
    pipe_ = std::make_unique<PipeReader>(input_);
  }
  output_is_console_ = ::GetConsoleMode(output_, &mode) != 0;
  if (output_is_console_) {
    saved.output = output_;
    saved.output_mode = mode;
    saved.output_mode_saved = true;
    ::SetConsoleMode(output_, ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING |
                                  DISABLE_NEWLINE_AUTO_RETURN);
    saved.cursor_saved = ::GetConsoleCursorInfo(output_, &saved.cursor) != 0;
  }
  saved.code_page = ::GetConsoleCP();
  saved.output_code_page = ::GetConsoleOutputCP();
  ::SetConsoleCP(CP_UTF8);
  ::SetConsoleOutputCP(CP_UTF8);
  ControlChannel::set_crash_restore(restore_after_crash);
  ::SetUnhandledExceptionFilter(on_crash);
  control_.listen(this);
  read_size();
}

WindowsConsole::~WindowsConsole() {
  finish();
  control_.listen(nullptr);
}

void WindowsConsole::finish() {
  if (ending_) return;
  // An event noted before now is answered first, so the process ends with the control event's
  // status and not as a normal end.
  control_.answer_pending();
  ending_ = true;
  leave();
}

void WindowsConsole::answer_control_event() {
  if (!ending_) {
    ending_ = true;
    leave();
  } else {
    // The leaving has already begun or is done, so the picture's bytes are not sent again; only
    // what is not yet given back is restored.
    restore_console();
  }
  ControlChannel::set_crash_restore(nullptr);
  end_by_control_event();
}

void WindowsConsole::leave() {
  if (presenter_.drawing() && !presenter_.showing_size_notice() && screen_ != nullptr) {
    // The last screen with its blinking cells showing, the cursor below it.
    write_picture(false);
    send(Presenter::leave_below_picture());
  } else {
    send(presenter_.leave_at_end());
  }
  // Emptied first, so that a crash restore from here on has no leaving bytes to send to a console
  // whose virtual-terminal mode may be off.
  saved.leaving.clear();
  restore_console();
  ControlChannel::set_crash_restore(nullptr);
}

void WindowsConsole::read_size() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (output_is_console_ && ::GetConsoleScreenBufferInfo(output_, &info)) {
    // The window's edges are inclusive, hence the + 1: Left 0 and Right 79 make 80 columns.
    presenter_.resize(info.srWindow.Right - info.srWindow.Left + 1, info.srWindow.Bottom - info.srWindow.Top + 1);
  } else {
    presenter_.resize(Renderer::Columns, Renderer::Rows);
  }
}

// ---------------------------------------------------------------------------
// Presenting the screen
// ---------------------------------------------------------------------------

void WindowsConsole::present(const TextScreen& screen) {
  // Only the address is kept: later blink frames and leave() read the page again, so the caller's
  // screen must stay alive until the console is given back.
  screen_ = &screen;
  presenter_.show(screen);
  show_frame();
}

void WindowsConsole::show_frame() {
  if (ending_) return;
  const Presenter::CellFrame frame = presenter_.cell_frame(Clock::now());
  send(frame.bytes);
  if (frame.picture_blink_hidden) write_picture(*frame.picture_blink_hidden);
  saved.leaving = presenter_.drawing() ? Presenter::leave_below_picture() : std::string();
}

void WindowsConsole::write_picture(bool blink_hidden) {
  constexpr int Columns = TextScreen::Columns;
  constexpr int Rows = TextScreen::Rows;
  if (!output_is_console_) return;
  // The cursor is read first so that only its visibility changes and its size stays. The mark is
  // set even if the read fails, so this is tried once.
  if (!cursor_hidden_) {
    CONSOLE_CURSOR_INFO cursor{};
    if (::GetConsoleCursorInfo(output_, &cursor)) {
      cursor.bVisible = FALSE;
      ::SetConsoleCursorInfo(output_, &cursor);
    }
    cursor_hidden_ = true;
  }
  const TextScreen::Page& page = screen_->page(0);
  std::vector<CHAR_INFO> cells(static_cast<std::size_t>(Columns * Rows));
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const CellLook look = look_of(page[i], blink_hidden);
    // The PC's colour numbers are the console's: blue 1, green 2, red 4,
    // bright 8; the background in the high nibble.
    cells[i].Char.UnicodeChar = static_cast<WCHAR>(pc_character_unicode(look.character));
    // Foreground 14 on background 1 gives 0x0E | 0x10 = 0x1E.
    cells[i].Attributes = static_cast<WORD>((look.foreground & 0x0F) | ((look.background & 0x0F) << 4));
  }
  CONSOLE_SCREEN_BUFFER_INFO info{};
  SHORT left = 0;
  SHORT top = 0;
  // The window may be scrolled down within a longer buffer, so the picture starts at the window's
  // corner: Top 100 puts 25 rows at 100 to 124. If the call fails it starts at 0, 0.
  if (::GetConsoleScreenBufferInfo(output_, &info)) {
    left = info.srWindow.Left;
    top = info.srWindow.Top;
  }
  SMALL_RECT area{left, top, static_cast<SHORT>(left + Columns - 1), static_cast<SHORT>(top + Rows - 1)};
  ::WriteConsoleOutputW(output_, cells.data(), COORD{Columns, Rows}, COORD{0, 0}, &area);
}

void WindowsConsole::send(std::string_view bytes) { write_all(output_, bytes); }

// ---------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------

void WindowsConsole::read_console_events() {
  INPUT_RECORD records[64];
  DWORD count = 0;
  // ReadConsoleInputW would block on an empty queue, so the count is checked first. Events beyond
  // 64 stay queued and keep the handle signalled for the next wait.
  if (!::GetNumberOfConsoleInputEvents(input_, &count) || count == 0) return;
  if (!::ReadConsoleInputW(input_, records, 64, &count)) return;
  for (DWORD i = 0; i < count; ++i) {
    const INPUT_RECORD& record = records[i];
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
      read_size();
    } else if (record.EventType == KEY_EVENT) {
      const KEY_EVENT_RECORD& event = record.Event.KeyEvent;
      const ConsoleKeyPress press{event.bKeyDown != 0, event.wVirtualKeyCode,
                                  static_cast<char16_t>(event.uChar.UnicodeChar),
                                  (event.dwControlKeyState & SHIFT_PRESSED) != 0,
                                  (event.dwControlKeyState & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0};
      if (auto key = translator_.key(press)) {
        for (WORD n = std::max<WORD>(event.wRepeatCount, 1); n > 0; --n) keys_.push_back(*key);
      }
    }
  }
}

void WindowsConsole::read_piped_bytes() {
  bool ended = false;
  const std::string bytes = pipe_->take(ended);
  if (!bytes.empty()) {
    decoder_.feed(bytes);
    escape_deadline_ = Clock::now() + KeyDecoder::EscapeWait;
  }
  while (decoder_.has_key()) keys_.push_back(decoder_.take_key());
  // Set after the last bytes are decoded; wait() looks at the key queue before it looks at this
  // mark.
  if (ended) input_ended_ = true;
}

void WindowsConsole::expire_escape_if_due(Clock::time_point now) {
  // No byte can follow once the input has ended, so an unfinished sequence need not wait for its
  // deadline.
  if (decoder_.awaiting_continuation() && (now >= escape_deadline_ || input_ended_)) {
    decoder_.expire();
    while (decoder_.has_key()) keys_.push_back(decoder_.take_key());
  }
}

std::optional<WindowsConsole::Clock::time_point> WindowsConsole::escape_deadline() const {
  if (decoder_.awaiting_continuation()) return escape_deadline_;
  return std::nullopt;
}

void WindowsConsole::wait_for_input(std::optional<Clock::time_point> limit) {
  std::optional<Clock::time_point> until = limit;
  // The earliest wins: with a limit 500 ms away, a frame due in 200 and an escape deadline in 50,
  // the wait is 50 ms.
  for (const auto& due : {escape_deadline(), presenter_.next_frame_due()}) {
    if (due && (!until || *due < *until)) until = due;
  }
  const int timeout = until ? milliseconds_until(*until, Clock::now()) : -1;
  // After the end of piped input its event stays set and would wake every wait at once, so only
  // time and control events are waited on.
  HANDLE waited = input_is_console_ ? input_ : input_ended_ ? nullptr : pipe_->ready();
  if (waited == nullptr && timeout < 0) {
    control_.wait(nullptr, -1);
    return;
  }
  if (control_.wait(waited, timeout)) {
    if (input_is_console_) {
      read_console_events();
    } else {
      read_piped_bytes();
    }
  }
}

std::string WindowsConsole::wait() {
  for (;;) {
    control_.answer_pending();
    expire_escape_if_due(Clock::now());
    if (presenter_.showing_size_notice()) {
      keys_.clear();  // keys typed while the picture cannot be seen count for nothing
    } else if (!keys_.empty()) {
      std::string key = std::move(keys_.front());
      keys_.pop_front();
      return key;
    }
    if (input_ended_ && !decoder_.awaiting_continuation()) throw ConsoleInputEnded();
    show_frame();
    wait_for_input(std::nullopt);
  }
}

void WindowsConsole::pause_and_discard() {
  const auto end = Clock::now() + DiscardPause;
  for (;;) {
    control_.answer_pending();
    const auto now = Clock::now();
    if (now >= end || input_ended_) break;
    show_frame();
    wait_for_input(end);
    keys_.clear();
    decoder_.discard();
  }
  // The loop can stop at its first test, when the input has ended, with keys still queued from
  // before.
  keys_.clear();
  decoder_.discard();
}

}  // namespace kvdemo
