#include "platform/terminal.hpp"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace kvdemo {

namespace {

// The most written at one go once the terminal has room: little enough that
// the write does not wait where it could not answer a signal.
constexpr std::size_t WriteChunk = 1024;

std::optional<std::string_view> variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string_view(value);
}

int milliseconds_until(std::chrono::steady_clock::time_point deadline, std::chrono::steady_clock::time_point now) {
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
  return static_cast<int>(std::clamp<decltype(ms)>(ms, 0, 60'000));
}

// Where the modes are set: standard input, else standard output (keys come
// from elsewhere, but typing must not echo over the screen).
int modes_descriptor(int input_fd, int output_fd) {
  if (::isatty(input_fd) == 1) return input_fd;
  if (::isatty(output_fd) == 1) return output_fd;
  return -1;
}

}  // namespace

// ---------------------------------------------------------------------------
// Taking and giving back the terminal
// ---------------------------------------------------------------------------

Terminal::Terminal(SignalChannel& signals, ColourChoice colours, int input_fd, int output_fd)
    : signals_(signals),
      input_fd_(input_fd),
      output_fd_(output_fd),
      input_is_terminal_(::isatty(input_fd_) == 1),
      output_is_terminal_(::isatty(output_fd_) == 1),
      modes_(modes_descriptor(input_fd_, output_fd_), output_fd_),
      presenter_(ColourMode::Ansi16, output_is_terminal_),
      keys_(input_fd_) {
  signals_.listen(this);
  modes_.enter();
  read_size();
  set_up_colours(colours);
}

void Terminal::set_up_colours(ColourChoice choice) {
  const auto term = variable("TERM");
  std::optional<ColourSetup> setup = colours_without_asking(choice, variable("COLORTERM"));
  TerminalAnswers answers;
  // Only a terminal that is both the keys and the screen can be asked: its
  // answers come in with the keys.
  const TerminalPlace place{term, variable("STY"), variable("TMUX"), input_is_terminal_ && output_is_terminal_};
  if (!setup) {
    if (place.keys_and_screen && may_ask_terminal(term)) ask(answers);
    setup = choice == ColourChoice::Pc ? ColourSetup{ColourMode::Ansi16, true} : colours_from_answers(answers, term);
  }
  presenter_.use_alternate_screen(uses_alternate_screen(answers, place));
  colours_ = *setup;
  presenter_.set_colour_mode(colours_.mode);
  if (colours_.pc_palette) {
    palette_set_ = pc_palette_bytes();
    palette_back_ = palette_back_bytes(answers);
    send(palette_set_);
  }
  prepare_leaving_bytes();
}

void Terminal::ask(TerminalAnswers& answers) {
  send(terminal_questions());
  const auto until = Clock::now() + AnswerWait;
  for (;;) {
    signals_.answer_pending();
    while (keys_.has_reply()) answers.take(keys_.take_reply());
    if (answers.complete() || keys_.ended() || Clock::now() >= until) return;
    wait_for_input(until);
    keys_.expire_if_due(Clock::now());
  }
}

void Terminal::prepare_leaving_bytes() {
  const std::size_t room = TerminalModes::LeavingBytesLimit - std::min(palette_back_.size(), TerminalModes::LeavingBytesLimit);
  modes_.set_leaving_bytes(giving_back(presenter_.leaving_as_shown(room)));
}

Terminal::~Terminal() {
  finish();
  signals_.listen(nullptr);
}

std::string Terminal::giving_back(std::string presenter_bytes) const { return presenter_bytes + palette_back_; }

void Terminal::finish() {
  if (ending_) return;
  signals_.answer_pending();
  ending_ = true;
  const std::string leaving = giving_back(presenter_.leave_at_end());
  // From here on what is unsent of them is all that a signal still sends.
  modes_.set_leaving_bytes({});
  send(leaving);
  modes_.restore();
}

void Terminal::read_size() {
  winsize size{};
  const int fd = output_is_terminal_ ? output_fd_ : input_is_terminal_ ? input_fd_ : -1;
  if (fd >= 0 && ::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    presenter_.resize(size.ws_col, size.ws_row);
  } else {
    presenter_.resize(Renderer::Columns, Renderer::Rows);
  }
}

// ---------------------------------------------------------------------------
// Signals, answered at whatever wait they find the program in
// ---------------------------------------------------------------------------

void Terminal::answer_signals() {
  for (int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    if (signals_.take(number)) end_by(number);
  }
  if (signals_.take(SIGTSTP)) suspend();
  if (signals_.take(SIGCONT)) resume();
  if (signals_.take(SIGWINCH)) read_size();
  show_frame();
}

void Terminal::end_by(int number) {
  // Once the program is ending, the leaving bytes are on their way (the
  // unsent rest of them) or gone.
  if (!ending_) {
    ending_ = true;
    modes_.set_leaving_bytes(giving_back(presenter_.leave_at_end()));
  }
  modes_.give_back();
  end_by_signal(number);
}

void Terminal::suspend() {
  if (!ending_) modes_.set_leaving_bytes(giving_back(presenter_.leave()));
  modes_.give_back();
  if (sending_) send_handed_over_ = true;
  signals_.stop_process();  // notes SIGCONT once continued
}

void Terminal::resume() {
  // Resumed (also after a stop from outside): the modes and the palette
  // again, everything drawn again; once the program is ending, the terminal
  // stays given back.
  if (ending_) return;
  modes_.enter();
  if (!sending_) send(palette_set_);
  presenter_.repaint();
  read_size();
}

// ---------------------------------------------------------------------------
// Presenting the screen
// ---------------------------------------------------------------------------

void Terminal::present(const TextScreen& screen) {
  presenter_.show(screen);
  show_frame();
}

void Terminal::show_frame() {
  if (sending_ || ending_) return;  // never in the middle of other bytes
  const std::string bytes = presenter_.frame(Clock::now());
  // A signal that ends the process while the frame is on its way sends the
  // frame's unsent rest first, then the leaving bytes: they start from the
  // screen as the whole frame leaves it (the alternate one, when the frame
  // switches to it). Again afterwards, for whatever was answered meanwhile.
  prepare_leaving_bytes();
  send(bytes);
  prepare_leaving_bytes();
}

void Terminal::send(std::string_view bytes) {
  if (output_gone_ || bytes.empty()) return;
  sending_ = true;
  send_handed_over_ = false;
  while (!bytes.empty() && !output_gone_ && !send_handed_over_) {
    modes_.set_unsent(bytes);
    if (!(signals_.wait(output_fd_, POLLOUT, -1) & (POLLOUT | POLLERR | POLLHUP))) continue;
    if (send_handed_over_) break;
    const ssize_t n = ::write(output_fd_, bytes.data(), std::min(bytes.size(), WriteChunk));
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
      continue;
    } else {
      // The terminal is gone (EPIPE, EIO): a hang-up, whether or not its
      // SIGHUP comes.
      output_gone_ = true;
      signals_.note(SIGHUP);
    }
  }
  modes_.set_unsent({});
  sending_ = false;
  send_handed_over_ = false;
}

// ---------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------

void Terminal::wait_for_input(std::optional<Clock::time_point> limit) {
  const auto now = Clock::now();
  std::optional<Clock::time_point> until = limit;
  for (const auto& due : {keys_.deadline(), presenter_.next_frame_due()}) {
    if (due && (!until || *due < *until)) until = due;
  }
  const int timeout = until ? milliseconds_until(*until, now) : -1;
  const short ready = signals_.wait(keys_.descriptor(), POLLIN, timeout);
  if (ready & POLLNVAL) {
    keys_.end();
  } else if (ready & (POLLIN | POLLHUP | POLLERR)) {
    // A terminal in raw mode gives no end of input unless it has been
    // closed: that is a hang-up, whether or not its SIGHUP has come.
    if (!keys_.read_ready(Clock::now()) && input_is_terminal_) signals_.note(SIGHUP);
  }
}

std::string Terminal::wait() {
  for (;;) {
    signals_.answer_pending();
    keys_.expire_if_due(Clock::now());
    if (presenter_.showing_size_notice()) {
      keys_.discard();  // keys typed while the picture cannot be seen count for nothing
    } else if (keys_.has_key()) {
      return keys_.take_key();
    }
    if (keys_.ended() && !keys_.awaiting_continuation()) throw InputEnded();
    show_frame();  // the next blink phase, when one is due
    wait_for_input(std::nullopt);
  }
}

void Terminal::pause_and_discard() {
  const auto end = Clock::now() + DiscardPause;
  for (;;) {
    signals_.answer_pending();
    const auto now = Clock::now();
    if (now >= end || keys_.ended()) break;
    keys_.expire_if_due(now);
    show_frame();
    wait_for_input(end);
    // Dropped as they come, so that keys that never stop (standard input a
    // device such as /dev/zero) take no memory meanwhile.
    keys_.discard();
  }
  signals_.answer_pending();
  keys_.discard();
}

}  // namespace kvdemo
