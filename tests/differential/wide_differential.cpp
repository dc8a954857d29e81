// Wide against the x87 80-bit format, bit for bit.
//
// On x86-64 `long double` is the x87 extended format: a 64-bit significand,
// rounding to nearest with ties to even after every operation, the format
// that Wide stands for. This program runs the same operations in both and
// compares every result, bit for bit: random operations of each kind in the
// ranges the program's figures meet, random operands over every bit of the
// significand, and the hard cases (ties at bit 64, carries into a new
// binade, results at the ends of the single's range, signed zeros, every
// half of Integer). It prints the number of operations and of mismatches of
// each kind, and fails on any mismatch.
//
//   kvdemo_wide_differential [random operations of each kind, default 200000] [seed]

#include <array>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "numbers/arithmetic.hpp"
#include "errors/run_time_error.hpp"

#if !defined(__x86_64__)
#error "the differential test needs the x87 80-bit format of x86-64"
#endif
static_assert(std::numeric_limits<long double>::digits == 64, "long double must be the x87 extended format");

namespace {

using kvdemo::Integer;
using kvdemo::Single;
using kvdemo::Wide;
using X87 = long double;

// ---------------------------------------------------------------------------
// The two formats' bits
// ---------------------------------------------------------------------------

struct X87Bits {
  std::uint64_t significand;  // with its explicit leading bit
  std::uint16_t sign_and_exponent;
};

X87Bits bits_of(X87 value) {
  X87Bits bits{};
  std::memcpy(&bits.significand, &value, 8);
  std::memcpy(&bits.sign_and_exponent, reinterpret_cast<const unsigned char*>(&value) + 8, 2);
  return bits;
}

X87 x87_of(bool negative, int biased_exponent, std::uint64_t significand) {
  X87 value = 0;
  const auto sign_and_exponent = static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased_exponent);
  std::memcpy(&value, &significand, 8);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &sign_and_exponent, 2);
  return value;
}

// A finite nonzero value in both formats from the same parts.
struct Pair {
  Wide wide;
  X87 x87;
};

Pair pair_of(bool negative, int exponent, std::uint64_t significand) {
  significand |= std::uint64_t{1} << 63;
  return {Wide::from_parts(negative, exponent, significand), x87_of(negative, exponent + 16383, significand)};
}

Pair pair_of(Single value) { return {Wide{value}, X87{value}}; }
Pair signed_zero(bool negative) { return {negative ? -Wide{0} : Wide{0}, negative ? -X87{0} : X87{0}}; }

std::string describe(X87 value) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", value);
  return text;
}

std::string describe(const Wide& value) {
  char text[96];
  const char* sign = value.negative() ? "-" : "+";
  switch (value.kind()) {
    case Wide::Kind::Zero:
      std::snprintf(text, sizeof text, "%s0", sign);
      break;
    case Wide::Kind::Infinite:
      std::snprintf(text, sizeof text, "%sinf", sign);
      break;
    case Wide::Kind::NotANumber:
      std::snprintf(text, sizeof text, "nan");
      break;
    case Wide::Kind::Finite:
      std::snprintf(text, sizeof text, "%s0x%016llxp%+d", sign, static_cast<unsigned long long>(value.significand()),
                    value.exponent() - 63);
      break;
  }
  return text;
}

// The same value in both formats, down to the sign of a zero (any NaN matches any NaN).
bool same(const Wide& wide, X87 x87) {
  const X87Bits bits = bits_of(x87);
  const bool negative = (bits.sign_and_exponent & 0x8000) != 0;
  const int biased = bits.sign_and_exponent & 0x7FFF;
  if (std::isnan(x87)) return wide.kind() == Wide::Kind::NotANumber;
  if (wide.kind() == Wide::Kind::NotANumber || wide.negative() != negative) return false;
  if (std::isinf(x87)) return wide.kind() == Wide::Kind::Infinite;
  if (x87 == 0) return wide.kind() == Wide::Kind::Zero;
  if (biased == 0) return false;  // an x87 subnormal: far outside anything compared here
  return wide.kind() == Wide::Kind::Finite && wide.exponent() == biased - 16383 &&
         wide.significand() == bits.significand;
}

bool same_single(Single a, Single b) {
  if (std::isnan(a) && std::isnan(b)) return true;
  std::uint32_t x = 0, y = 0;
  std::memcpy(&x, &a, 4);
  std::memcpy(&y, &b, 4);
  return x == y;
}

// ---------------------------------------------------------------------------
// The tally
// ---------------------------------------------------------------------------

struct Tally {
  long long operations = 0;
  long long mismatches = 0;
};

std::map<std::string, Tally> tallies;
std::vector<std::string> kind_order;

template <class Details>
void count(const std::string& kind, bool matched, const Details& details) {
  auto [place, added] = tallies.try_emplace(kind);
  if (added) kind_order.push_back(kind);
  Tally& tally = place->second;
  ++tally.operations;
  if (matched) return;
  if (++tally.mismatches <= 5) std::printf("MISMATCH %s: %s\n", kind.c_str(), details().c_str());
}

void check_result(const std::string& kind, const Pair& a, const Pair& b, const char* op, const Wide& wide,
                  X87 x87) {
  count(kind, same(wide, x87), [&] {
    return describe(a.x87) + " " + op + " " + describe(b.x87) + ": x87 " + describe(x87) + ", wide " + describe(wide);
  });
}

// The four operations, counted as "add", "subtract", ... followed by `suffix`.
void check_arithmetic(const std::string& suffix, const Pair& a, const Pair& b) {
  static std::map<std::string, std::array<std::string, 4>> names;
  auto [place, added] = names.try_emplace(suffix);
  if (added) place->second = {"add" + suffix, "subtract" + suffix, "multiply" + suffix, "divide" + suffix};
  const auto& [add, subtract, multiply, divide] = place->second;
  check_result(add, a, b, "+", a.wide + b.wide, a.x87 + b.x87);
  check_result(subtract, a, b, "-", a.wide - b.wide, a.x87 - b.x87);
  check_result(multiply, a, b, "*", a.wide * b.wide, a.x87 * b.x87);
  check_result(divide, a, b, "/", a.wide / b.wide, a.x87 / b.x87);
}

void check_compare(const std::string& kind, const Pair& a, const Pair& b) {
  const std::partial_ordering wide = a.wide <=> b.wide;
  const bool matched = (wide < 0) == (a.x87 < b.x87) && (wide == 0) == (a.x87 == b.x87) &&
                       (wide > 0) == (a.x87 > b.x87) && (a.wide == b.wide) == (a.x87 == b.x87) &&
                       (a.wide <= b.wide) == (a.x87 <= b.x87) && (a.wide >= b.wide) == (a.x87 >= b.x87);
  count(kind, matched, [&] { return describe(a.x87) + " <=> " + describe(b.x87); });
}

void check_floor(const std::string& kind, const Pair& a) {
  const Wide wide = kvdemo::floor_of(a.wide);
  const X87 x87 = std::floor(a.x87);
  count(kind, same(wide, x87),
        [&] { return "floor " + describe(a.x87) + ": x87 " + describe(x87) + ", wide " + describe(wide); });
}

// A conversion's result, or nothing where it raises "Overflow".
template <class Conversion>
auto unless_overflow(Conversion conversion) -> std::optional<decltype(conversion())> {
  try {
    return conversion();
  } catch (const kvdemo::RunTimeError& error) {
    if (error.number() != kvdemo::OverflowError) throw;
    return std::nullopt;
  }
}

// Storing: the nearest single, and "Overflow" where the single would be infinite or not a number.
void check_to_single(const std::string& kind, const Pair& a) {
  const Single x87 = static_cast<Single>(a.x87);
  const bool x87_overflows = !std::isfinite(x87);
  const auto wide = unless_overflow([&] { return kvdemo::to_single(a.wide); });
  count(kind, x87_overflows ? !wide : wide && same_single(*wide, x87), [&] {
    char text[160];
    std::snprintf(text, sizeof text, "to single %La: x87 %a%s, wide %a%s", a.x87, static_cast<double>(x87),
                  x87_overflows ? " (overflow)" : "", static_cast<double>(wide.value_or(0)), wide ? "" : " (overflow)");
    return std::string(text);
  });
}

// The nearest Integer, ties to even, and "Overflow" outside -32768 to 32767.
void check_to_integer(const std::string& kind, const Pair& a) {
  const X87 nearest = std::nearbyint(a.x87);  // the default rounding: to nearest, ties to even
  const bool x87_overflows = std::isnan(a.x87) || nearest < -32768 || nearest > 32767;
  const auto wide = unless_overflow([&] { return kvdemo::to_integer(a.wide); });
  count(kind, x87_overflows ? !wide : wide && *wide == static_cast<Integer>(nearest), [&] {
    char text[160];
    std::snprintf(text, sizeof text, "to integer %La: x87 %s%d, wide %s%d", a.x87, x87_overflows ? "overflow " : "",
                  x87_overflows ? 0 : static_cast<int>(nearest), wide ? "" : "overflow ", wide.value_or(0));
    return std::string(text);
  });
}

// ---------------------------------------------------------------------------
// Operands
// ---------------------------------------------------------------------------

std::mt19937_64 random_bits;

std::uint64_t next() { return random_bits(); }
int uniform(int low, int high) { return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1)); }
Single uniform_single(double low, double high) {
  return static_cast<Single>(low + (high - low) * std::ldexp(static_cast<double>(next() >> 11), -53));
}
bool coin() { return (next() & 1) != 0; }

// A significand with every bit random, or one of the shapes that rounding
// gets wrong most easily: all ones, a lone top bit, the top and bottom bits,
// a random head over zeros, a random head with its last kept bit set.
std::uint64_t significand() {
  const std::uint64_t top = std::uint64_t{1} << 63;
  switch (next() % 8) {
    case 0:
      return ~std::uint64_t{0};
    case 1:
      return top;
    case 2:
      return top | 1;
    case 3:
      return (next() | top) & ~((std::uint64_t{1} << (next() % 64)) - 1);
    case 4:
      return top | (next() & 0xFF);
    default:
      return next() | top;
  }
}

Pair random_wide(int low_exponent, int high_exponent) {
  return pair_of(coin(), uniform(low_exponent, high_exponent), significand());
}

// The figures the program meets: balances up to 10^7, rates 0 to 1,
// payments from a millionth of a dollar to 10^4, monthly interest.
Single balance() { return coin() ? uniform_single(0, 1e7) : uniform_single(0, 1e4); }
Single rate() { return uniform_single(0, 1); }
Single payment() {
  switch (next() % 3) {
    case 0:
      return uniform_single(1e-7, 1e-5);
    case 1:
      return uniform_single(1, 100);
    default:
      return uniform_single(0, 1e4);
  }
}
Single any_single() {
  const auto bits = static_cast<std::uint32_t>(next());
  Single value = 0;
  std::memcpy(&value, &bits, 4);
  return value;
}

// One operand of the program's shapes: a single figure, or an intermediate
// of its expressions (a product of two singles, a difference of a balance
// and a payment, a product over 12).
Pair program_operand() {
  const Pair b = pair_of(balance());
  switch (next() % 4) {
    case 0:
      return b;
    case 1: {
      const Pair r = pair_of(rate());
      return {b.wide * r.wide, b.x87 * r.x87};
    }
    case 2: {
      const Pair p = pair_of(payment());
      return {b.wide - p.wide, b.x87 - p.x87};
    }
    default: {
      const Pair r = pair_of(rate());
      return {b.wide * r.wide / 12, b.x87 * r.x87 / 12};
    }
  }
}

// ---------------------------------------------------------------------------
// Random operations
// ---------------------------------------------------------------------------

void random_operations(long long each) {
  for (long long i = 0; i < each; ++i) {
    // Over the whole significand, and over the program's shapes.
    check_arithmetic("", random_wide(-40, 40), random_wide(-40, 40));
    check_arithmetic(" (program's operands)", program_operand(), program_operand());
    check_compare("compare", random_wide(-3, 3), coin() ? random_wide(-3, 3) : random_wide(-3, -3));

    const Single f = any_single();
    count("from single", same(Wide{f}, X87{f}), [&] { return "from single " + describe(X87{f}); });
    const auto n = static_cast<int>(next());
    const int small = uniform(-40000, 40000);
    count("from int", same(Wide{n}, X87(n)) && same(Wide{small}, X87(small)), [&] { return std::to_string(n); });

    check_floor("floor", random_wide(-4, 70));
    check_to_single("to single", random_wide(-160, 130));
    check_to_single("to single (program's expressions)", program_operand());
    const Pair whole = pair_of(static_cast<Single>(uniform(-40000, 40000)));
    const Pair fraction = coin() ? random_wide(-70, -1) : pair_of(static_cast<Single>(uniform(-1, 1)) / 2);
    check_to_integer("to integer", {whole.wide + fraction.wide, whole.x87 + fraction.x87});

    // The table's expressions themselves, end to end.
    const Pair b = pair_of(balance()), r = pair_of(rate()), p = pair_of(payment());
    const Pair interest = pair_of(static_cast<Single>(b.x87 * r.x87 / 12));
    check_to_single("interest  b x rate / 12", {b.wide * r.wide / 12, b.x87 * r.x87 / 12});
    check_to_single("new balance  (b - P) + I", {(b.wide - p.wide) + interest.wide, (b.x87 - p.x87) + interest.x87});
    check_to_single("payoff  I + b", {interest.wide + b.wide, interest.x87 + b.x87});
    check_to_single("principal  P - I", {p.wide - interest.wide, p.x87 - interest.x87});
    const Pair share = pair_of(0.02083f), one = pair_of(1.0f);
    check_to_single("falling payment  [b x 0.02083] + 1",
                    {kvdemo::floor_of(b.wide * share.wide) + one.wide, std::floor(b.x87 * share.x87) + one.x87});
    const Pair month = pair_of(static_cast<Single>(uniform(1, 12)));
    check_to_single("month position  m x 9 - 8", {month.wide * 9 - 8, month.x87 * 9 - 8});
    const auto year = static_cast<Integer>(uniform(-32768, 32767));
    check_to_integer("year  y + 1", {Wide{year} + 1, X87(year) + 1});
  }
}

// ---------------------------------------------------------------------------
// Hard cases
// ---------------------------------------------------------------------------

void hard_cases() {
  const std::uint64_t top = std::uint64_t{1} << 63;
  const std::uint64_t ones = ~std::uint64_t{0};

  // Exact ties at bit 64: a whole number of 64 bits plus a half, a quarter,
  // three quarters, or a half and a hair, of either parity.
  for (std::uint64_t low = 0; low < 64; ++low) {
    for (const std::uint64_t head : {top, top | 0x5555555555555554, ones - 63}) {
      const Pair whole = pair_of(false, 63, head | low);
      for (const Single part : {0.5f, 0.25f, 0.75f, 1.5f, 0.5f + 0x1p-20f, 0.5f - 0x1p-20f}) {
        const Pair fraction = pair_of(part);
        for (const bool negative : {false, true}) {
          const Pair f = negative ? Pair{-fraction.wide, -fraction.x87} : fraction;
          check_result("hard: ties at bit 64", whole, f, "+", whole.wide + f.wide, whole.x87 + f.x87);
          check_result("hard: ties at bit 64", whole, f, "-", whole.wide - f.wide, whole.x87 - f.x87);
        }
      }
    }
  }
  // Products halfway between two neighbours: an odd number of w bits times an odd number of 65 - w bits.
  for (int i = 0; i < 200000; ++i) {
    const int w = uniform(2, 63);
    const std::uint64_t x = (next() >> (64 - w)) | 1 | (std::uint64_t{1} << (w - 1));
    const std::uint64_t y = (next() >> (w - 1)) | 1 | (std::uint64_t{1} << (64 - w));
    const Pair a = pair_of(coin(), w - 1, x << (64 - w));
    const Pair b = pair_of(coin(), 64 - w, y << (w - 1));
    check_result("hard: ties at bit 64", a, b, "*", a.wide * b.wide, a.x87 * b.x87);
  }

  // Carries into a new binade: all ones plus a half step or more, and products and quotients near 2.
  for (int shift = 1; shift < 70; ++shift) {
    const Pair all_ones = pair_of(false, 0, ones);
    for (const std::uint64_t bump : {top, top | 1, ones}) {
      const Pair small = pair_of(false, -63 - shift + 1, bump);
      check_result("hard: carries into a new binade", all_ones, small, "+", all_ones.wide + small.wide,
                   all_ones.x87 + small.x87);
      check_floor("hard: carries into a new binade", {-(all_ones.wide * Wide{0x1p1f} * Wide{std::ldexp(1.0f, shift)}),
                                                      -(all_ones.x87 * 2 * std::ldexp(X87{1}, shift))});
    }
  }
  for (int i = 0; i < 100000; ++i) {
    const Pair a = pair_of(false, 0, ones - (next() % 1024));
    const Pair b = pair_of(false, 0, ones - (next() % 1024));
    check_result("hard: carries into a new binade", a, b, "*", a.wide * b.wide, a.x87 * b.x87);
    const Pair c = pair_of(false, 0, top + (next() % 1024));
    check_result("hard: carries into a new binade", a, c, "/", a.wide / c.wide, a.x87 / c.x87);
  }

  // Subtracting across every gap of exponents: the smaller operand between
  // a quarter and a half step of the larger, and far below it.
  for (int gap = 0; gap <= 140; ++gap) {
    for (int i = 0; i < 2000; ++i) {
      const Pair a = pair_of(coin(), 0, significand());
      const Pair b = pair_of(coin(), -gap, significand());
      check_arithmetic(" (hard: every gap of exponents)", a, b);
      check_arithmetic(" (hard: every gap of exponents)", b, a);
    }
  }

  // Results just below and above the largest single, and around its smallest subnormal.
  const X87 largest = std::numeric_limits<Single>::max();
  for (int k = -4096; k <= 4096; ++k) {
    for (const int exponent : {90, 103, 104}) {
      const X87 offset = std::ldexp(X87(k), exponent - 12);
      const Pair value = {Wide{std::numeric_limits<Single>::max()} + Wide{std::ldexp(static_cast<Single>(k), exponent - 12)},
                          largest + offset};
      check_to_single("hard: at the largest single", value);
      check_to_single("hard: at the largest single", {-value.wide, -value.x87});
    }
  }
  for (int exponent = -155; exponent <= -124; ++exponent) {
    for (int i = 0; i < 4000; ++i) {
      const std::uint64_t s = (i % 3 == 0) ? (significand() & ~((std::uint64_t{1} << 40) - 1)) : significand();
      check_to_single("hard: at the smallest subnormal", pair_of(coin(), exponent, s));
    }
  }
  for (std::uint64_t k = 0; k <= 4096; ++k) {  // k halves of the smallest subnormal, and a hair off
    for (const int hair : {-1, 0, 1}) {
      const Wide wide = Wide{static_cast<Single>(k)} * Wide{0x1p-75f} * Wide{0x1p-75f} +
                        Wide{static_cast<Single>(hair)} * Wide{0x1p-105f} * Wide{0x1p-105f};
      const X87 x87 = std::ldexp(X87(k), -150) + std::ldexp(X87(hair), -210);
      check_to_single("hard: at the smallest subnormal", {wide, x87});
    }
  }

  // Signed zeros through every operation.
  const std::vector<Pair> zeros_and_more = {signed_zero(false), signed_zero(true), pair_of(1.0f), pair_of(-1.0f),
                                            pair_of(0.5f),      pair_of(-0.5f),    pair_of(false, 3, ones)};
  for (const Pair& a : zeros_and_more) {
    for (const Pair& b : zeros_and_more) {
      check_arithmetic(" (hard: signed zeros)", a, b);
      check_compare("hard: signed zeros", a, b);
    }
    check_floor("hard: signed zeros", a);
    check_to_single("hard: signed zeros", a);
    check_to_integer("hard: signed zeros", a);
  }

  // Every half of Integer, and a hair either side of it.
  for (int k = -32770; k <= 32769; ++k) {
    const Pair half = pair_of(static_cast<Single>(k) + 0.5f);
    const Pair hair = pair_of(0x1p-40f);
    check_to_integer("hard: every half of Integer", half);
    check_to_integer("hard: every half of Integer", {half.wide + hair.wide, half.x87 + hair.x87});
    check_to_integer("hard: every half of Integer", {half.wide - hair.wide, half.x87 - hair.x87});
    check_to_integer("hard: every half of Integer", pair_of(static_cast<Single>(k)));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const long long each = argc > 1 ? std::atoll(argv[1]) : 200000;
  random_bits.seed(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20240611);
  if (std::fegetround() != FE_TONEAREST) return 2;

  random_operations(each);
  hard_cases();

  long long mismatches = 0;
  std::printf("%-48s %14s %10s\n", "kind", "operations", "mismatches");
  for (const std::string& kind : kind_order) {
    const Tally& tally = tallies[kind];
    std::printf("%-48s %14lld %10lld\n", kind.c_str(), tally.operations, tally.mismatches);
    mismatches += tally.mismatches;
  }
  std::printf("%s\n", mismatches == 0 ? "no mismatch" : "MISMATCHES FOUND");
  return mismatches == 0 ? 0 : 1;
}
