#include "platform/key_decoder.hpp"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <string>
#include <vector>

namespace kvdemo {
namespace {

using Keys = std::vector<std::string>;

std::string ext(int scan) { return std::string{'\0', static_cast<char>(scan)}; }
std::string ch(int code) { return std::string(1, static_cast<char>(code)); }

Keys drain(KeyDecoder& decoder) {
  Keys keys;
  while (decoder.has_key()) keys.push_back(decoder.take_key());
  return keys;
}

// Feeds the bytes in pieces of `chunk` bytes (0: all at once) and collects the keys.
Keys decode(std::string_view bytes, std::size_t chunk = 0) {
  KeyDecoder decoder;
  if (chunk == 0) {
    decoder.feed(bytes);
  } else {
    for (std::size_t at = 0; at < bytes.size(); at += chunk) decoder.feed(bytes.substr(at, chunk));
  }
  return drain(decoder);
}

struct KeyCase {
  const char* name;
  std::string bytes;
  Keys keys;
};

// What each key press sends, and the key the console must see.
const std::vector<KeyCase> key_cases = {
    {"letters and digits", "aZ7", {"a", "Z", "7"}},
    {"Enter is carriage return", "\r", {ch(13)}},
    {"a line feed is Enter too", "\n", {ch(13)}},
    {"Tab", "\t", {ch(9)}},
    {"Backspace as DEL", "\x7f", {ch(8)}},
    {"Backspace as Ctrl+H", "\b", {ch(8)}},
    {"control keys keep their codes", "\x01\x03\x1a\x1c", {ch(1), ch(3), ch(26), ch(28)}},
    {"Ctrl+@ is an extended key", std::string(1, '\0'), {ext(3)}},
    {"blank and punctuation", " ~", {" ", "~"}},
    {"cursor keys, CSI form", "\x1b[A\x1b[B\x1b[D\x1b[C", {ext(72), ext(80), ext(75), ext(77)}},
    {"cursor keys, SS3 form", "\x1bOA\x1bOB\x1bOD\x1bOC", {ext(72), ext(80), ext(75), ext(77)}},
    {"Home and End, letter forms", "\x1b[H\x1b[F\x1bOH\x1bOF", {ext(71), ext(79), ext(71), ext(79)}},
    {"Home and End, tilde forms", "\x1b[1~\x1b[4~\x1b[7~\x1b[8~", {ext(71), ext(79), ext(71), ext(79)}},
    {"Insert, Delete, Page Up, Page Down", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {ext(82), ext(83), ext(73), ext(81)}},
    {"F1-F4, SS3 form", "\x1bOP\x1bOQ\x1bOR\x1bOS", {ext(59), ext(60), ext(61), ext(62)}},
    {"F1-F5, tilde form", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~", {ext(59), ext(60), ext(61), ext(62), ext(63)}},
    {"F6-F10", "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", {ext(64), ext(65), ext(66), ext(67), ext(68)}},
    {"F11 and F12", "\x1b[23~\x1b[24~", {ext(133), ext(134)}},
    {"F1-F5, Linux console form", "\x1b[[A\x1b[[E", {ext(59), ext(63)}},
    {"modifiers give the plain key", "\x1b[1;5A\x1b[3;2~\x1b[1;2P\x1bO2Q", {ext(72), ext(83), ext(59), ext(60)}},
    {"Shift+Tab", "\x1b[Z", {ext(15)}},
    {"keypad in application mode", "\x1bOM\x1bOp\x1bOk", {ch(13), "0", "+"}},
};

TEST(KeyDecoder, GivesEachKeyItsCode) {
  for (const auto& c : key_cases) {
    EXPECT_EQ(decode(c.bytes), c.keys) << c.name;
  }
}

TEST(KeyDecoder, GivesTheSameKeysWhenEverySequenceArrivesByteByByte) {
  for (const auto& c : key_cases) {
    EXPECT_EQ(decode(c.bytes, 1), c.keys) << c.name;
    EXPECT_EQ(decode(c.bytes, 2), c.keys) << c.name;
  }
}

TEST(KeyDecoder, LoneEscIsHeldUntilTheDeadlineThenDelivered) {
  KeyDecoder decoder;
  decoder.feed("\x1b");
  EXPECT_FALSE(decoder.has_key());
  EXPECT_TRUE(decoder.awaiting_continuation());
  decoder.expire();
  EXPECT_FALSE(decoder.awaiting_continuation());
  EXPECT_EQ(drain(decoder), Keys{ch(27)});
}

TEST(KeyDecoder, EscFollowedBySequenceSplitAcrossReadsIsOneKey) {
  KeyDecoder decoder;
  decoder.feed("x\x1b");
  EXPECT_EQ(drain(decoder), Keys{"x"});
  EXPECT_TRUE(decoder.awaiting_continuation());
  decoder.feed("[");
  EXPECT_TRUE(decoder.awaiting_continuation());
  decoder.feed("2");
  decoder.feed("4~y");
  EXPECT_EQ(drain(decoder), (Keys{ext(134), "y"}));
  EXPECT_FALSE(decoder.awaiting_continuation());
}

TEST(KeyDecoder, EscBeforeAByteThatBeginsNoSequenceIsEscThenThatKey) {
  EXPECT_EQ(decode("\x1bq"), (Keys{ch(27), "q"}));
  EXPECT_EQ(decode("\x1b\r"), (Keys{ch(27), ch(13)}));
  // Two ESCs typed ahead: the first cannot begin a sequence with the second.
  KeyDecoder decoder;
  decoder.feed("\x1b\x1b");
  EXPECT_EQ(drain(decoder), Keys{ch(27)});
  decoder.expire();
  EXPECT_EQ(drain(decoder), Keys{ch(27)});
  // ESC typed ahead of an arrow key: ESC, then the arrow.
  EXPECT_EQ(decode("\x1b\x1b[A"), (Keys{ch(27), ext(72)}));
}

TEST(KeyDecoder, SwallowsWellFormedSequencesThatNameNoKey) {
  const std::vector<std::string> unknown = {
      "\x1b[E",              // keypad 5
      "\x1b[99~",            // no such key
      "\x1b[200~",           // start of a paste
      "\x1b[<0;12;5M",       // a mouse report
      "\x1b[?1;2c",          // a device attribute report
      "\x1b[2 q",            // an intermediate byte
      "\x1b[13u",            // a key in a protocol this program does not ask for
      "\x1bOz",              // SS3 with a final that names nothing
      "\x1b[2;3;4;5;6;7;8;9;10;11;12;13;14;15~",  // more parameters than any key has
  };
  for (const auto& bytes : unknown) {
    EXPECT_EQ(decode(bytes + "k"), Keys{"k"}) << bytes.substr(1);
    EXPECT_EQ(decode(bytes + "k", 1), Keys{"k"}) << bytes.substr(1);
  }
}

// The terminal's answers to the program's questions are replies, never keys,
// whether they come whole or a byte at a time, between keys typed ahead.
TEST(KeyDecoder, TheTerminalsRepliesAreKeptApartFromTheKeys) {
  const std::string answers = std::string("a") + "\x1bP1$r0;38:2::1:2:3m\x1b\\" + "b" +
                              "\x1b]4;1;rgb:cdcd/0000/0000\x07" + "\x1b]4;9;rgb:ffff/0000/0000\x1b\\" +
                              "\x1bP0+r5463\x1b\\" + "\x1b_private\x1b\\" + "\x1b[?62;22c" + "\x1b[?1049;2$y" + "\x1b[5;5R" + "c";
  for (std::size_t chunk : {std::size_t{0}, std::size_t{1}, std::size_t{5}}) {
    KeyDecoder decoder;
    for (std::size_t at = 0; at < answers.size(); at += chunk == 0 ? answers.size() : chunk) {
      decoder.feed(std::string_view(answers).substr(at, chunk == 0 ? answers.size() : chunk));
    }
    EXPECT_EQ(drain(decoder), (Keys{"a", "b", "c"})) << chunk;
    std::vector<std::string> replies;
    while (decoder.has_reply()) replies.push_back(decoder.take_reply());
    EXPECT_EQ(replies, (std::vector<std::string>{"P1$r0;38:2::1:2:3m", "]4;1;rgb:cdcd/0000/0000",
                                                 "]4;9;rgb:ffff/0000/0000", "P0+r5463", "[?62;22c", "[?1049;2$y", "[5;5R"}))
        << chunk;
  }
}

// ESC P and ESC ] with nothing after them are keys typed (Alt+P), as before.
TEST(KeyDecoder, AnIntroducerAloneAtTheDeadlineIsTwoKeys) {
  for (const char* bytes : {"\x1bP", "\x1b]"}) {
    KeyDecoder decoder;
    decoder.feed(bytes);
    EXPECT_TRUE(decoder.awaiting_continuation());
    decoder.expire();
    EXPECT_EQ(drain(decoder), (Keys{ch(27), std::string(1, bytes[1])}));
    EXPECT_FALSE(decoder.has_reply());
  }
  // A string that never ends gives no key and no reply.
  KeyDecoder decoder;
  decoder.feed("\x1b]4;1;rgb:cd");
  decoder.expire();
  decoder.feed("x");
  EXPECT_EQ(drain(decoder), Keys{"x"});
  EXPECT_FALSE(decoder.has_reply());
}

TEST(KeyDecoder, UnfinishedSequenceAtTheDeadlineIsDroppedNotEsc) {
  for (std::string partial : {"\x1b[", "\x1bO", "\x1b[1;5", "\x1b[["}) {
    KeyDecoder decoder;
    decoder.feed(partial);
    EXPECT_TRUE(decoder.awaiting_continuation());
    decoder.expire();
    decoder.feed("a");
    EXPECT_EQ(drain(decoder), Keys{"a"}) << partial.substr(1);
  }
}

TEST(KeyDecoder, ControlByteInsideASequenceBreaksItOffAndCountsItself) {
  EXPECT_EQ(decode("\x1b[1\r"), Keys{ch(13)});
  // An ESC inside starts a new sequence.
  EXPECT_EQ(decode("\x1b[1\x1b[B"), Keys{ext(80)});
}

TEST(KeyDecoder, AMouseReportIsOneSequenceAndGivesNoKey) {
  // ESC [ M, then the button and the column and row, each a byte of any value.
  for (const std::string report : {"\x1b[M !!", "\x1b[M#\x7f\x30", "\x1b[M`\xff\xfe", "\x1b[M\x1b[A"}) {
    EXPECT_EQ(decode(report + "k"), Keys{"k"}) << report.substr(1);
    EXPECT_EQ(decode(report + "k", 1), Keys{"k"}) << report.substr(1);
  }
  KeyDecoder decoder;
  decoder.feed("\x1b[M ");
  EXPECT_TRUE(decoder.awaiting_continuation());
  decoder.expire();  // cut off: dropped
  decoder.feed("a");
  EXPECT_EQ(drain(decoder), Keys{"a"});
}

TEST(KeyDecoder, ACharacterBeyondAsciiIsOneKeyWithItsPcCode) {
  const struct {
    const char* name;
    std::string bytes;
    Keys keys;
  } cases[] = {
      {"e acute", "\xc3\xa9", {ch(130)}},
      {"u diaeresis, then a letter", "\xc3\xbcz", {ch(129), "z"}},
      {"pound sign", "\xc2\xa3", {ch(156)}},
      {"sharp s", "\xc3\x9f", {ch(225)}},
      {"a box-drawing line", "\xe2\x94\x80", {ch(196)}},
      {"the euro sign, not in the PC's set", "\xe2\x82\xac", {"?"}},
      {"a face, not in the PC's set", "\xf0\x9f\x98\x80", {"?"}},
      {"Latin-1 e acute before a letter", "\xe9z", {ch(130), "z"}},
      {"Latin-1 y diaeresis", "\xff", {ch(152)}},
      {"a continuation byte alone", "\x80", {"?"}},
      {"an overlong form", "\xc0\xaf", {"?", "?"}},
      {"a cut-off character before ESC", "\xc3\x1b[A", {"?", ext(72)}},
  };
  for (const auto& c : cases) {
    KeyDecoder whole;
    whole.feed(c.bytes);
    whole.expire();
    EXPECT_EQ(drain(whole), c.keys) << c.name;
    KeyDecoder bytewise;
    for (char b : c.bytes) bytewise.feed(std::string_view(&b, 1));
    bytewise.expire();
    EXPECT_EQ(drain(bytewise), c.keys) << c.name << ", byte by byte";
  }
}

TEST(KeyDecoder, ACharacterSplitAcrossReadsWaitsForItsRest) {
  KeyDecoder decoder;
  decoder.feed("\xe2\x94");
  EXPECT_FALSE(decoder.has_key());
  EXPECT_TRUE(decoder.awaiting_continuation());
  decoder.feed("\x82");
  EXPECT_EQ(drain(decoder), Keys{ch(179)});
  // A single Latin-1 byte that looks like the start of a character is taken
  // as itself at the deadline.
  decoder.feed("\xe9");
  EXPECT_TRUE(decoder.awaiting_continuation());
  decoder.expire();
  EXPECT_EQ(drain(decoder), Keys{ch(130)});
}

// Every character of the PC's set beyond ASCII, as the system's own
// converter writes it in UTF-8 (the C library's, or Windows's code page
// 437), gives its own code.
#ifdef _WIN32
TEST(KeyDecoder, EveryPcCharacterGivesItsCode) {
  for (int code = 128; code <= 255; ++code) {
    const char in[1] = {static_cast<char>(code)};
    wchar_t wide[2] = {};
    ASSERT_EQ(::MultiByteToWideChar(437, MB_ERR_INVALID_CHARS, in, 1, wide, 2), 1) << code;
    char out[8] = {};
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide, 1, out, sizeof out, nullptr, nullptr);
    ASSERT_GT(length, 0) << code;
    EXPECT_EQ(decode(std::string(out, static_cast<std::size_t>(length))), Keys{ch(code)}) << code;
  }
}
#else
TEST(KeyDecoder, EveryPcCharacterGivesItsCode) {
  const iconv_t to_utf8 = ::iconv_open("UTF-8", "IBM437");
  if (to_utf8 == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "the C library has no converter for code page 437";
  for (int code = 128; code <= 255; ++code) {
    char in[1] = {static_cast<char>(code)};
    char out[8] = {};
    char* in_at = in;
    char* out_at = out;
    std::size_t in_left = 1;
    std::size_t out_left = sizeof out;
    ASSERT_NE(::iconv(to_utf8, &in_at, &in_left, &out_at, &out_left), static_cast<std::size_t>(-1)) << code;
    EXPECT_EQ(decode(std::string(out, sizeof out - out_left)), Keys{ch(code)}) << code;
  }
  ::iconv_close(to_utf8);
}
#endif

TEST(KeyDecoder, KeepsTypedAheadKeysInOrderAndDiscardDropsThemAll) {
  KeyDecoder decoder;
  decoder.feed("ab\x1b[Ac");
  KeyDecoder all_of_them = decoder;
  EXPECT_EQ(drain(all_of_them), (Keys{"a", "b", ext(72), "c"}));
  EXPECT_EQ(decoder.take_key(), "a");
  EXPECT_EQ(decoder.take_key(), "b");
  decoder.feed("\x1b[");
  decoder.discard();
  EXPECT_FALSE(decoder.has_key());
  EXPECT_FALSE(decoder.awaiting_continuation());
  EXPECT_EQ(decoder.take_key(), "");
  decoder.feed("A");
  EXPECT_EQ(drain(decoder), Keys{"A"});
}

}  // namespace
}  // namespace kvdemo
