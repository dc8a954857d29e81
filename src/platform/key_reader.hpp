#pragma once
// The keys typed on the terminal: the bytes of standard input turned into
// keys through the KeyDecoder, with the short wait that tells a lone ESC from
// the start of a key's escape sequence. It reads only when told that input
// is there, so it never blocks.

#include <chrono>
#include <optional>
#include <string>

#include "platform/key_decoder.hpp"

namespace kvdemo {

class KeyReader {
 public:
  using Clock = std::chrono::steady_clock;
  // How long the rest of an escape sequence may take to arrive.
  static constexpr std::chrono::milliseconds EscapeWait = KeyDecoder::EscapeWait;

  explicit KeyReader(int input_fd) : fd_(input_fd) {}

  // The descriptor to wait on; -1 once input has ended.
  int descriptor() const { return ended_ ? -1 : fd_; }
  // Input is ready (or has ended): reads it once. False when it has ended
  // now: at its end, or the descriptor failed.
  bool read_ready(Clock::time_point now);
  // Input can be read no more.
  void end();
  bool ended() const { return ended_; }

  // The escape deadline passed: a lone ESC becomes the ESC key, an
  // unfinished sequence is dropped.
  void expire_if_due(Clock::time_point now);
  // When expire_if_due next has something to do; none when nothing is held.
  std::optional<Clock::time_point> deadline() const;
  bool awaiting_continuation() const { return decoder_.awaiting_continuation(); }

  bool has_key() const { return decoder_.has_key(); }
  // The terminal's replies to questions, kept apart from the keys.
  bool has_reply() const { return decoder_.has_reply(); }
  std::string take_reply() { return decoder_.take_reply(); }
  std::string take_key() { return decoder_.take_key(); }
  // Drops every key decoded and any sequence in progress.
  void discard() { decoder_.discard(); }

 private:
  int fd_;
  bool ended_ = false;
  KeyDecoder decoder_;
  Clock::time_point escape_deadline_{};
};

}  // namespace kvdemo
