// The arithmetic of the four worked tables, every month row of all four
// (the figures of each row, the month position and the year), evaluated in
// the portable Wide and, where it is the x87 80-bit format, in long double.
// Both must store the same figures; the benchmark checks that first.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "amortization/amortization_table.hpp"
#include "numbers/arithmetic.hpp"
#include "demonstration/worked_examples.hpp"

namespace {

using kvdemo::Integer;
using kvdemo::Single;

// The evaluation format and its three conversions, as the table uses them.
struct PortableWide {
  using Value = kvdemo::Wide;
  static Single store(Value value) { return kvdemo::to_single(value); }
  static Integer whole(Value value) { return kvdemo::to_integer(value); }
  static Value floor(Value value) { return kvdemo::floor_of(value); }
};

struct LongDouble {
  using Value = long double;
  static Single store(Value value) {
    const auto stored = static_cast<Single>(value);
    if (!std::isfinite(stored)) throw std::overflow_error("Overflow");
    return stored;
  }
  static Integer whole(Value value) {
    const Value nearest = std::nearbyint(value);
    if (!(nearest >= -32768 && nearest <= 32767)) throw std::overflow_error("Overflow");
    return static_cast<Integer>(nearest);
  }
  static Value floor(Value value) { return std::floor(value); }
};

// One worked table's month rows, as the table computes them; every stored
// figure is added to `figures`.
template <class Format>
void table_arithmetic(const kvdemo::WorkedExample& example, std::vector<Single>& figures) {
  using W = typename Format::Value;
  kvdemo::AmortizationState state;
  kvdemo::load_worked_example(state, example);
  const kvdemo::LoanScenario& loan = state.loan;
  const bool falling = loan.payment_mode == kvdemo::Decreasing;
  Single amount = loan.amount;
  const Single rate = loan.annual_rate;
  Single payment = loan.monthly_payment;
  Single total = 0;
  Integer year = loan.start_year;
  Single start = Format::store(W{loan.start_month} * W{9.0f} - W{8.0f});
  for (Single block = 1; block <= 50; block = Format::store(W{block} + W{1.0f})) {
    for (Single position = start; position <= 108; position = Format::store(W{position} + W{9.0f})) {
      const Single balance = amount;
      const Single paid = payment;
      const Integer name_at = Format::whole(W{position});
      const bool payoff = balance < paid;
      const Single interest = Format::store(W{balance} * W{rate} / W{12.0f});
      if (payoff) payment = Format::store(W{interest} + W{balance});
      total = Format::store(W{interest} + W{total});
      const Single principal = Format::store(W{payment} - W{interest});
      amount = payoff ? 0.0f : Format::store((W{balance} - W{paid}) + W{interest});
      if (amount < 0) amount = 0;
      if (falling) {
        payment = payment > 10 ? Format::store(Format::floor(W{amount} * W{0.02083f}) + W{1.0f}) : 10.0f;
      }
      figures.insert(figures.end(), {static_cast<Single>(name_at), balance, paid, interest, principal, amount, total});
      if (!(amount > 0)) return;
    }
    start = 1;
    year = Format::whole(W{static_cast<Single>(year)} + W{1.0f});
  }
}

template <class Format>
std::vector<Single> all_four_tables() {
  std::vector<Single> figures;
  figures.reserve(4096);
  for (const auto& example : kvdemo::worked_examples()) table_arithmetic<Format>(example, figures);
  return figures;
}

bool same_bits(const std::vector<Single>& a, const std::vector<Single>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Single)) == 0;
}

template <class Format>
void FourWorkedTables(benchmark::State& state) {
  if constexpr (std::numeric_limits<long double>::digits == 64 && std::is_same_v<Format, PortableWide>) {
    // Checked once, before the first measurement.
    static const bool same = same_bits(all_four_tables<PortableWide>(), all_four_tables<LongDouble>());
    if (!same) {
      state.SkipWithError("the portable Wide and the x87 format store different figures");
      return;
    }
  }
  std::size_t rows = 0;
  for (auto _ : state) {
    const auto figures = all_four_tables<Format>();
    rows = figures.size() / 7;
    benchmark::DoNotOptimize(figures.data());
  }
  state.counters["month_rows"] = static_cast<double>(rows);
}
BENCHMARK_TEMPLATE(FourWorkedTables, PortableWide)->Unit(benchmark::kMicrosecond);
#if defined(__x86_64__)
BENCHMARK_TEMPLATE(FourWorkedTables, LongDouble)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

BENCHMARK_MAIN();
