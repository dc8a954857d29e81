// The signal channel: a signal ending a wait at once and reaching its
// listener; a broken pipe that is a failed write, not the end of the program.

#include "platform/signal_channel.hpp"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

namespace kvdemo {
namespace {

struct Listener : SignalListener {
  explicit Listener(SignalChannel& channel) : signals(channel) {}
  void answer_signals() override {
    if (signals.take(SIGWINCH)) ++resizes;
  }
  SignalChannel& signals;
  int resizes = 0;
};

TEST(SignalChannel, ASignalEndsAWaitAtOnceAndReachesTheListener) {
  SignalChannel signals;
  Listener listener(signals);
  signals.listen(&listener);
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  // From another thread, as a signal comes at any moment; the wait would
  // otherwise last a minute.
  std::thread sender([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::kill(::getpid(), SIGWINCH);
  });
  const short ready = signals.wait(pipe_fds[0], POLLIN, 60'000);
  sender.join();
  EXPECT_EQ(ready, 0) << "nothing to read: the signal ended the wait";
  EXPECT_EQ(listener.resizes, 1);

  ASSERT_EQ(::write(pipe_fds[1], "k", 1), 1);
  EXPECT_EQ(signals.wait(pipe_fds[0], POLLIN, 60'000) & POLLIN, POLLIN);
  EXPECT_EQ(signals.wait(-1, 0, 0), 0) << "only the time: it has passed";
  signals.listen(nullptr);
  ::close(pipe_fds[0]);
  ::close(pipe_fds[1]);
}

TEST(SignalChannel, BrokenPipesAreFailedWritesNotKills) {
  SignalChannel signals;
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  ::close(pipe_fds[0]);
  errno = 0;
  EXPECT_EQ(::write(pipe_fds[1], "x", 1), -1);
  EXPECT_EQ(errno, EPIPE);
  ::close(pipe_fds[1]);
}

}  // namespace
}  // namespace kvdemo
