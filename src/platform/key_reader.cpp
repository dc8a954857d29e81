/*
 * Passes bytes from the descriptor to the decoder and keeps the deadline by which a held-back
 * sequence must go on, measured against the time the caller hands in.
 */
#include "platform/key_reader.hpp"

#include <unistd.h>

#include <cerrno>

namespace kvdemo {

bool KeyReader::read_ready(Clock::time_point now) {
  if (ended_) return false;
  char buffer[4096];
  const ssize_t n = ::read(fd_, buffer, sizeof buffer);
  if (n > 0) {
    decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    // Each read that leaves a sequence unfinished sets the wait anew, so a slowly arriving
    // sequence gets EscapeWait after every piece.
    if (decoder_.awaiting_continuation()) escape_deadline_ = now + EscapeWait;
    return true;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  end();
  return false;
}

void KeyReader::end() {
  ended_ = true;
  decoder_.expire();  // no continuation can come any more
}

void KeyReader::expire_if_due(Clock::time_point now) {
  if (decoder_.awaiting_continuation() && now >= escape_deadline_) decoder_.expire();
}

std::optional<KeyReader::Clock::time_point> KeyReader::deadline() const {
  if (!decoder_.awaiting_continuation()) return std::nullopt;
  return escape_deadline_;
}

}  // namespace kvdemo
