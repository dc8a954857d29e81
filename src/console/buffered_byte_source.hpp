#pragma once
// A file's bytes taken a block at a time from wherever the file is (the
// operating system, the page) and handed out one at a time. Each reader
// says only how to read its next block (`fill`); the buffer, when it is
// refilled, and the end of the file are kept here.

#include <cstddef>
#include <memory>

#include "console/input_file.hpp"

namespace kvdemo {

class BufferedByteSource : public ByteSource {
 public:
  // The block a file is read in unless its reader asks for another.
  static constexpr std::size_t DefaultBlockBytes = 4096;

  explicit BufferedByteSource(std::size_t block_bytes = DefaultBlockBytes);
  BufferedByteSource(const BufferedByteSource&) = delete;
  BufferedByteSource& operator=(const BufferedByteSource&) = delete;

  // The next byte, or -1 at the end. The next block is read only once the
  // last one is used up; once a fill has found the end, the end stays the
  // end and nothing more is read. A fill's error goes on to the caller,
  // and the next get reads again.
  int get() final;

 protected:
  // Puts up to `capacity` of the file's next bytes at `into` and returns
  // their count (fewer than asked is no end): 0 at the end of the file. A
  // read fault raises its run-time error.
  virtual std::size_t fill(unsigned char* into, std::size_t capacity) = 0;

 private:
  std::unique_ptr<unsigned char[]> block_;
  std::size_t capacity_;
  std::size_t at_ = 0;
  std::size_t filled_ = 0;
  bool ended_ = false;
};

}  // namespace kvdemo
