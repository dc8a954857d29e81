// The key decoder under any bytes, split at any points.
//
// Input layout: byte 0 chooses the form of the stream (even: the remaining
// bytes as they are; odd: a stream built from the escape sequences of known
// keys); byte 1 gives how many split points follow (0 to 15), one byte each
// as the length of a piece; the rest is the stream, or the recipe for it.
//
// Every stream is fed three ways: whole, in the given pieces with keys taken
// between them, and one byte at a time. After expire() at the end all three
// give the same keys, and nothing is held back any more. A stream made only
// of well-formed sequences of known keys and plain characters gives exactly
// those keys and never the ESC key.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_decoder.hpp"

namespace {

using kvdemo::extended_key;
namespace sc = kvdemo::scan_code;

[[noreturn]] void fault(const char* what) {
  std::fprintf(stderr, "key decoder: %s\n", what);
  std::abort();
}

std::vector<std::string> drain(kvdemo::KeyDecoder& decoder, std::vector<std::string> keys = {}) {
  while (decoder.has_key()) keys.push_back(decoder.take_key());
  return keys;
}

std::vector<std::string> feed_whole(std::string_view stream) {
  kvdemo::KeyDecoder decoder;
  decoder.feed(stream);
  decoder.expire();
  if (decoder.awaiting_continuation()) fault("bytes still held back after expire");
  return drain(decoder);
}

std::vector<std::string> feed_in_pieces(std::string_view stream, std::span<const std::uint8_t> lengths) {
  kvdemo::KeyDecoder decoder;
  std::vector<std::string> keys;
  for (std::uint8_t length : lengths) {
    const std::size_t n = std::min<std::size_t>(length, stream.size());
    decoder.feed(stream.substr(0, n));
    stream.remove_prefix(n);
    keys = drain(decoder, std::move(keys));
  }
  decoder.feed(stream);
  decoder.expire();
  if (decoder.awaiting_continuation()) fault("bytes still held back after expire");
  return drain(decoder, std::move(keys));
}

std::vector<std::string> feed_bytewise(std::string_view stream) {
  kvdemo::KeyDecoder decoder;
  for (char c : stream) decoder.feed(std::string_view(&c, 1));
  decoder.expire();
  return drain(decoder);
}

// How a key's sequence carries a modifier (Shift, Alt, Ctrl: 2 to 8).
enum class Modifier { None, CsiLetter, CsiNumber, Ss3 };

struct KnownKey {
  std::string_view prefix;  // up to the place where a modifier goes
  char final_byte;
  Modifier modifier;
  std::string key;
};

const std::vector<KnownKey>& known_keys() {
  static const std::vector<KnownKey> table = {
      {"\x1b[", 'A', Modifier::CsiLetter, extended_key(sc::Up)},
      {"\x1b[", 'B', Modifier::CsiLetter, extended_key(sc::Down)},
      {"\x1b[", 'C', Modifier::CsiLetter, extended_key(sc::Right)},
      {"\x1b[", 'D', Modifier::CsiLetter, extended_key(sc::Left)},
      {"\x1b[", 'H', Modifier::CsiLetter, extended_key(sc::Home)},
      {"\x1b[", 'F', Modifier::CsiLetter, extended_key(sc::End)},
      {"\x1b[", 'P', Modifier::CsiLetter, extended_key(sc::F1)},
      {"\x1b[", 'Q', Modifier::CsiLetter, extended_key(sc::F2)},
      {"\x1b[", 'R', Modifier::CsiLetter, extended_key(sc::F3)},
      {"\x1b[", 'S', Modifier::CsiLetter, extended_key(sc::F4)},
      {"\x1b[1", '~', Modifier::CsiNumber, extended_key(sc::Home)},
      {"\x1b[2", '~', Modifier::CsiNumber, extended_key(sc::Insert)},
      {"\x1b[3", '~', Modifier::CsiNumber, extended_key(sc::Delete)},
      {"\x1b[4", '~', Modifier::CsiNumber, extended_key(sc::End)},
      {"\x1b[5", '~', Modifier::CsiNumber, extended_key(sc::PageUp)},
      {"\x1b[6", '~', Modifier::CsiNumber, extended_key(sc::PageDown)},
      {"\x1b[7", '~', Modifier::CsiNumber, extended_key(sc::Home)},
      {"\x1b[8", '~', Modifier::CsiNumber, extended_key(sc::End)},
      {"\x1b[11", '~', Modifier::CsiNumber, extended_key(sc::F1)},
      {"\x1b[12", '~', Modifier::CsiNumber, extended_key(sc::F2)},
      {"\x1b[13", '~', Modifier::CsiNumber, extended_key(sc::F3)},
      {"\x1b[14", '~', Modifier::CsiNumber, extended_key(sc::F4)},
      {"\x1b[15", '~', Modifier::CsiNumber, extended_key(sc::F5)},
      {"\x1b[17", '~', Modifier::CsiNumber, extended_key(sc::F6)},
      {"\x1b[18", '~', Modifier::CsiNumber, extended_key(sc::F7)},
      {"\x1b[19", '~', Modifier::CsiNumber, extended_key(sc::F8)},
      {"\x1b[20", '~', Modifier::CsiNumber, extended_key(sc::F9)},
      {"\x1b[21", '~', Modifier::CsiNumber, extended_key(sc::F10)},
      {"\x1b[23", '~', Modifier::CsiNumber, extended_key(sc::F11)},
      {"\x1b[24", '~', Modifier::CsiNumber, extended_key(sc::F12)},
      {"\x1b[5", '^', Modifier::None, extended_key(sc::PageUp)},
      {"\x1b[6", '^', Modifier::None, extended_key(sc::PageDown)},
      {"\x1b[", 'Z', Modifier::None, extended_key(sc::ShiftTab)},
      {"\x1b[[", 'A', Modifier::None, extended_key(sc::F1)},
      {"\x1b[[", 'B', Modifier::None, extended_key(sc::F2)},
      {"\x1b[[", 'C', Modifier::None, extended_key(sc::F3)},
      {"\x1b[[", 'D', Modifier::None, extended_key(sc::F4)},
      {"\x1b[[", 'E', Modifier::None, extended_key(sc::F5)},
      {"\x1bO", 'A', Modifier::Ss3, extended_key(sc::Up)},
      {"\x1bO", 'B', Modifier::Ss3, extended_key(sc::Down)},
      {"\x1bO", 'C', Modifier::Ss3, extended_key(sc::Right)},
      {"\x1bO", 'D', Modifier::Ss3, extended_key(sc::Left)},
      {"\x1bO", 'H', Modifier::Ss3, extended_key(sc::Home)},
      {"\x1bO", 'F', Modifier::Ss3, extended_key(sc::End)},
      {"\x1bO", 'P', Modifier::Ss3, extended_key(sc::F1)},
      {"\x1bO", 'Q', Modifier::Ss3, extended_key(sc::F2)},
      {"\x1bO", 'R', Modifier::Ss3, extended_key(sc::F3)},
      {"\x1bO", 'S', Modifier::Ss3, extended_key(sc::F4)},
      {"\x1bO", 'M', Modifier::None, "\r"},
      {"\x1bO", 'j', Modifier::None, "*"},
      {"\x1bO", 'k', Modifier::None, "+"},
      {"\x1bO", 'm', Modifier::None, "-"},
      {"\x1bO", 'p', Modifier::None, "0"},
      {"\x1bO", 'y', Modifier::None, "9"},
      {"\x1bO", 'X', Modifier::None, "="},
  };
  return table;
}

// Plain keys between the sequences: printable characters, Enter, Tab,
// Backspace as DEL, and a line feed (Enter).
void add_plain(std::uint8_t choice, std::string& stream, std::vector<std::string>& expected) {
  const int pick = choice % 99;
  if (pick < 95) {
    const char c = static_cast<char>(' ' + pick);
    stream += c;
    expected.emplace_back(1, c);
  } else if (pick == 95) {
    stream += '\r';
    expected.emplace_back("\r");
  } else if (pick == 96) {
    stream += '\t';
    expected.emplace_back("\t");
  } else if (pick == 97) {
    stream += '\x7f';
    expected.emplace_back("\b");
  } else {
    stream += '\n';
    expected.emplace_back("\r");
  }
}

// Two recipe bytes per element: the key (or a plain character) and its modifier.
void build_known_stream(std::span<const std::uint8_t> recipe, std::string& stream, std::vector<std::string>& expected) {
  const auto& table = known_keys();
  for (std::size_t i = 0; i + 1 < recipe.size(); i += 2) {
    const std::size_t pick = recipe[i] % (table.size() + 1);
    if (pick == table.size()) {
      add_plain(recipe[i + 1], stream, expected);
      continue;
    }
    const KnownKey& k = table[pick];
    const int modifier = recipe[i + 1] % 9;  // 0: none, else 1 to 8
    stream += k.prefix;
    if (modifier != 0) {
      const char digit = static_cast<char>('0' + modifier);
      switch (k.modifier) {
        case Modifier::CsiLetter: stream += "1;"; stream += digit; break;
        case Modifier::CsiNumber: stream += ';'; stream += digit; break;
        case Modifier::Ss3: stream += digit; break;
        case Modifier::None: break;
      }
    }
    stream += k.final_byte;
    expected.push_back(k.key);
  }
}

bool well_formed(const std::string& key) {
  if (key.size() == 1) return true;
  return key.size() == 2 && key[0] == '\0';
}

// A key a character beyond ASCII gives: its PC code (128-255), or "?".
bool beyond_ascii(const std::string& key) {
  return key.size() == 1 && (static_cast<unsigned char>(key[0]) >= 128 || key[0] == '?');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const bool built = (data[0] & 1) != 0;
  const std::size_t splits = std::min<std::size_t>(data[1] % 16, size - 2);
  const std::span<const std::uint8_t> lengths(data + 2, splits);
  const std::span<const std::uint8_t> rest(data + 2 + splits, size - 2 - splits);

  std::string stream;
  std::vector<std::string> expected;
  if (built) {
    build_known_stream(rest, stream, expected);
  } else {
    stream.assign(reinterpret_cast<const char*>(rest.data()), rest.size());
  }

  const std::vector<std::string> whole = feed_whole(stream);
  if (feed_in_pieces(stream, lengths) != whole) fault("feeding in pieces changed the keys");
  if (feed_bytewise(stream) != whole) fault("feeding one byte at a time changed the keys");

  if (whole.size() > stream.size()) fault("more keys than bytes");
  for (const std::string& key : whole) {
    if (!well_formed(key)) fault("a key that is neither one character nor code 0 and a scan code");
  }
  if (stream.find_first_of("\x1b?") == std::string::npos) {
    // Without ESC every byte below 128 is one key, and the bytes beyond
    // ASCII give at most one key each, a PC code or "?".
    std::size_t ascii = 0;
    for (char c : stream) ascii += static_cast<unsigned char>(c) < 128 ? 1 : 0;
    std::size_t beyond = 0;
    for (const std::string& key : whole) beyond += beyond_ascii(key) ? 1 : 0;
    if (whole.size() - beyond != ascii) fault("a byte below 128 without ESC did not give exactly one key");
    if (beyond > stream.size() - ascii) fault("more keys than bytes beyond ASCII");
  }
  if (built) {
    for (const std::string& key : whole) {
      if (key == "\x1b") fault("a well-formed sequence gave the ESC key");
    }
    if (whole != expected) fault("a well-formed sequence gave the wrong keys");
  }
  return 0;
}
