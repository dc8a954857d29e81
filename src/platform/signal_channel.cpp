/*
 * Carries signals out of their handlers into ordinary code. A handler marks the signal in a
 * process-wide table, raises a summary flag and writes a byte to a pipe, which wakes the poll in
 * wait. answer_pending then clears the flag and either hands over to the listener, which takes the
 * marks, or applies the default actions itself.
 */
#include "platform/signal_channel.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <type_traits>

namespace kvdemo {

namespace {

constexpr int AnsweredSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};
constexpr int IgnoredSignals[] = {SIGPIPE, SIGXFSZ};
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// What the handlers reach.
volatile std::sig_atomic_t noted[NSIG] = {};
volatile std::sig_atomic_t any_noted = 0;
// A library reads any_noted through a plain int pointer (noted_flag).
static_assert(std::is_same_v<std::sig_atomic_t, int>);
int wake_pipe[2] = {-1, -1};

void note_signal(int number) {
  // The write may change errno, and the interrupted code may be about to read its own value.
  const int saved_errno = errno;
  noted[number] = 1;
  any_noted = 1;
  const char byte = static_cast<char>(number);
  [[maybe_unused]] const ssize_t ignored = ::write(wake_pipe[1], &byte, 1);
  errno = saved_errno;
}

void install(int number) {
  struct sigaction action {};
  action.sa_handler = note_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked read or write returns at once
  ::sigaction(number, &action, nullptr);
}

void unblock(int number) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, number);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace

void end_by_signal(int number) {
  ::signal(number, SIG_DFL);
  // A signal is blocked while its own handler runs; raised then, it would only stay pending and
  // _exit would follow.
  unblock(number);
  ::raise(number);
  ::_exit(128 + number);  // a signal whose default action does not end the process
}

SignalChannel::SignalChannel() {
  // Non-blocking at both ends: a full pipe cannot hold up a handler, and drain stops once the pipe
  // is empty. Without a pipe both ends are -1, which poll skips.
  if (::pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) wake_pipe[0] = wake_pipe[1] = -1;
  for (int number : AnsweredSignals) install(number);
  for (int number : IgnoredSignals) ::signal(number, SIG_IGN);
}

SignalChannel::~SignalChannel() {
  for (int number : AnsweredSignals) ::signal(number, SIG_DFL);
  for (int number : IgnoredSignals) ::signal(number, SIG_DFL);
  for (volatile std::sig_atomic_t& flag : noted) flag = 0;
  any_noted = 0;
  for (int& fd : wake_pipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

void SignalChannel::drain() {
  char bytes[64];
  while (::read(wake_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

short SignalChannel::wait(int fd, short events, int timeout_ms) {
  // Acts on marks left from before. A signal landing between this call and the poll leaves its
  // byte in the pipe, so the poll returns at once.
  answer_pending();
  pollfd fds[2] = {{wake_pipe[0], POLLIN, 0}, {fd, events, 0}};
  const nfds_t count = fd >= 0 ? 2 : 1;
  const int ready = ::poll(fds, count, timeout_ms);
  if (ready > 0 && (fds[0].revents & POLLIN)) drain();
  answer_pending();
  return ready > 0 && count == 2 ? fds[1].revents : 0;
}

void SignalChannel::answer_pending() {
  if (!any_noted) return;
  // Cleared before the marks are taken: a signal arriving during the answer sets it again and is
  // seen at the next call.
  any_noted = 0;
  if (listener_ != nullptr) {
    const auto started = std::chrono::steady_clock::now();
    listener_->answer_signals();
    time_answering_ += std::chrono::steady_clock::now() - started;
    return;
  }
  for (int number : EndingSignals) {
    if (take(number)) end_by_signal(number);
  }
  if (take(SIGTSTP)) {
    const auto started = std::chrono::steady_clock::now();
    stop_process();
    time_answering_ += std::chrono::steady_clock::now() - started;
  }
  take(SIGCONT);
  take(SIGWINCH);
}

int* SignalChannel::noted_flag() {
  // The library reads the flag afresh after each of its waits (a call it
  // cannot see through), so the volatile may go.
  return const_cast<int*>(&any_noted);
}

bool SignalChannel::any_signal_noted() { return any_noted != 0; }

bool SignalChannel::take(int number) {
  if (!noted[number]) return false;
  noted[number] = 0;
  return true;
}

void SignalChannel::note(int number) {
  noted[number] = 1;
  any_noted = 1;
}

void SignalChannel::stop_process() {
  ::signal(SIGTSTP, SIG_DFL);
  unblock(SIGTSTP);
  ::raise(SIGTSTP);  // stops here until continued
  // The default action set above would otherwise stay in force, and the next Ctrl+Z would bypass
  // the handler.
  install(SIGTSTP);
  note(SIGCONT);
}

}  // namespace kvdemo
