// Any bytes as the colour settings file: the reader, used as the settings
// step uses it (one read of 13 integers, a second of 11), gives 24 values or
// stops with "Input past end of file" or "Overflow". A file held in memory
// cannot fail any other way.
//
// Two rewrites of the same bytes must read exactly alike:
// - the bytes cut off at the first Ctrl-Z, which ends the file;
// - every line end (carriage return with its line feed, carriage return
//   alone, line feed alone) written as a line feed alone.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "console/input_file.hpp"
#include "console/numeric_input.hpp"
#include "errors/run_time_error.hpp"
#include "numbers/types.hpp"

namespace {

using kvdemo::Integer;

// A file's bytes in memory. Counts how often it is asked past its end, so a
// reader that keeps asking after the end shows up.
class MemorySource : public kvdemo::ByteSource {
 public:
  explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  int get() override {
    if (at_ < bytes_.size()) return bytes_[at_++];
    ++asked_past_end_;
    return -1;
  }
  std::size_t asked_past_end() const { return asked_past_end_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  std::size_t asked_past_end_ = 0;
};

struct Outcome {
  std::array<Integer, 24> values{};
  int error = 0;  // 0 when all 24 were read
  bool operator==(const Outcome&) const = default;
};

[[noreturn]] void fault(const char* what) {
  std::fprintf(stderr, "numeric input: %s\n", what);
  std::abort();
}

Outcome read_settings(std::span<const std::uint8_t> bytes) {
  MemorySource source(bytes);
  kvdemo::NumericInput input(source);
  Outcome outcome;
  std::span<Integer> positions(outcome.values);
  try {
    input.read_integers(positions.first(13));
    input.read_integers(positions.subspan(13));
  } catch (const kvdemo::RunTimeError& error) {
    outcome.error = error.number();
    if (outcome.error != kvdemo::InputPastEndOfFile && outcome.error != kvdemo::OverflowError) {
      fault("a run-time error other than Input past end of file or Overflow");
    }
  }
  // Once the end has been seen the reader must not keep asking for more.
  if (source.asked_past_end() > 1) fault("the source was asked past its end more than once");
  return outcome;
}

std::vector<std::uint8_t> up_to_end_mark(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> kept;
  for (std::uint8_t b : bytes) {
    if (b == 26) break;
    kept.push_back(b);
  }
  return kept;
}

std::vector<std::uint8_t> line_feeds_only(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      out.push_back('\n');
    } else {
      out.push_back(bytes[i]);
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const Outcome whole = read_settings(bytes);

  const std::vector<std::uint8_t> cut = up_to_end_mark(bytes);
  if (!(read_settings(cut) == whole)) fault("the bytes after Ctrl-Z changed what was read");

  const std::vector<std::uint8_t> unix_lines = line_feeds_only(cut);
  if (!(read_settings(unix_lines) == whole)) fault("the line-end style changed what was read");
  return 0;
}
