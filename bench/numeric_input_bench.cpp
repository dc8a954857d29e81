// Throughput of numeric file input over long files: a settings file of
// ordinary size, and one field that runs for megabytes.
#include <benchmark/benchmark.h>

#include <string>

#include "console/input_file.hpp"
#include "console/numeric_input.hpp"

namespace {

class StringSource : public kvdemo::ByteSource {
 public:
  explicit StringSource(const std::string& text) : text_(text) {}
  // The cast keeps bytes 128 to 255 positive; where char is signed, 0xFF would otherwise come out
  // as -1, the end mark.
  int get() override { return at_ < text_.size() ? static_cast<unsigned char>(text_[at_++]) : -1; }

 private:
  // Not a copy, so the text must outlive the source.
  const std::string& text_;
  std::size_t at_ = 0;
};

void ReadTheExampleFile(benchmark::State& state) {
  const std::string text = "7, 7, 7, 7, 7, 7, 15, 14, 15, 11, 0, 0, 0\r\n0, 0, 0, 1, 1, 4, 1, 0, 0, 0, 0\r\n";
  for (auto _ : state) {
    // A source cannot rewind, so each iteration needs a new one.
    StringSource source(text);
    kvdemo::NumericInput input(source);
    // One for each figure in the text: 13 on the first line, 11 on the second.
    kvdemo::Integer values[24];
    input.read_integers(values);
    benchmark::DoNotOptimize(values);
  }
}
BENCHMARK(ReadTheExampleFile);

void ReadOneLongField(benchmark::State& state) {
  // Leading zeros lengthen the field while its value stays 7, so it cannot overflow an Integer.
  const std::string text = std::string(static_cast<std::size_t>(state.range(0)), '0') + "7";
  for (auto _ : state) {
    StringSource source(text);
    kvdemo::NumericInput input(source);
    benchmark::DoNotOptimize(input.read_integer());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
// 1 MiB and 16 MiB: reading time that grows faster than the length shows as a lower byte rate at
// the second.
BENCHMARK(ReadOneLongField)->Arg(1 << 20)->Arg(16 << 20);

}  // namespace

BENCHMARK_MAIN();
