/*
 * Hands out bytes from one block and calls fill only when at_ reaches filled_.
 */
#include "console/buffered_byte_source.hpp"

namespace kvdemo {

BufferedByteSource::BufferedByteSource(std::size_t block_bytes)
    : block_(std::make_unique<unsigned char[]>(block_bytes)), capacity_(block_bytes) {}

int BufferedByteSource::get() {
  if (at_ == filled_) {
    if (ended_) return -1;
    const std::size_t count = fill(block_.get(), capacity_);
    if (count == 0) {
      ended_ = true;
      return -1;
    }
    at_ = 0;
    filled_ = count;
  }
  // The bytes are unsigned, so 255 comes back as 255 and cannot be mistaken for -1.
  return block_[at_++];
}

}  // namespace kvdemo
