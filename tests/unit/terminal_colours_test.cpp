// Which colours the program draws in: the questions to the terminal, the
// answers read, and the palette's bytes.

#include "platform/terminal_colours.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvdemo {
namespace {

// Hands the replies over one at a time, in order. They are written without the leading escape byte
// and without a terminator.
TerminalAnswers answered(const std::vector<std::string>& replies) {
  TerminalAnswers answers;
  for (const auto& reply : replies) answers.take(reply);
  return answers;
}

std::vector<std::string> xterm_palette() {
  std::vector<std::string> replies;
  // The last component carries the index in four digits, 7 as 0007 and 12 as 0012, so no two
  // entries are equal and a mix-up would show.
  for (int i = 0; i < 16; ++i) replies.push_back("]4;" + std::to_string(i) + ";rgb:cdcd/0000/00" + (i < 10 ? "0" : "") + std::to_string(i));
  return replies;
}

TEST(TerminalColours, TheQuestionsEndWithTheDeviceAttributesRequest) {
  const std::string questions = terminal_questions();
  // Sets the direct colour 1, 2, 3, asks for the current attributes and resets them. A terminal
  // that reports the same three numbers has kept the colour exactly.
  EXPECT_NE(questions.find("\x1b[38;2;1;2;3m\x1bP$qm\x1b\\\x1b[0m"), std::string::npos);
  // The last string saves the cursor, puts it at 5;5, switches to the alternate screen, asks for
  // the mode, moves to 3;3, switches back and asks for the position. An answer of 5;5 means the
  // cursor came back with the main screen, 3;3 that no switch took place. The literal is split
  // before the digits 7 and 8 because \x1b7 would be read as one longer hex escape.
  for (const char* asked : {"\x1bP+q524742\x1b\\", "\x1bP+q5463\x1b\\", "\x1bP+q636f6c6f7273\x1b\\",
                            "\x1b]4;0;?\x1b\\", "\x1b]4;15;?\x1b\\", "\x1b" "7\x1b[5;5H\x1b[?1049h\x1b[?1049$p\x1b[3;3H\x1b[?1049l\x1b[6n\x1b" "8"}) {
    // The message skips the escape byte at the front.
    EXPECT_NE(questions.find(asked), std::string::npos) << asked + 1;
  }
  // Terminals answer in the order asked, so the reply to this last request shows that no earlier
  // answer is still to come.
  EXPECT_TRUE(questions.ends_with("\x1b[c"));
}

TEST(TerminalColours, WhatTheAnswersChoose) {
  std::vector<std::string> palette_and_end = xterm_palette();
  palette_and_end.push_back("[?64;1;2;6;9;15;16;17;18;21;22;28c");
  // The replies and TERM together decide the setup. TERM with 256 colours counts only once
  // something has answered: silence under xterm-256color still gives 16 colours. XTGETTCAP writes
  // names and values as hex digits of their characters, so 38 is the value 8 and 323536 is 256.
  // The second field of the setup is true only in the case where all sixteen palette entries were
  // read.
  const struct {
    const char* terminal;
    std::vector<std::string> replies;
    const char* term;
    ColourSetup setup;
  } cases[] = {
      {"nothing answers", {}, "xterm-256color", {ColourMode::Ansi16, false}},
      {"DA1 alone, 16 colours", {"[?1;2c"}, "screen", {ColourMode::Ansi16, false}},
      {"DA1 alone, TERM with 256 colours", {"[?1;2c"}, "tmux-256color", {ColourMode::Cube256, false}},
      {"colors 256 by XTGETTCAP", {"P1+r636f6c6f7273=323536", "[?1;2c"}, "xterm", {ColourMode::Cube256, false}},
      {"colors 8 by XTGETTCAP", {"P1+r636f6c6f7273=38", "[?1;2c"}, "vt220", {ColourMode::Ansi16, false}},
      {"SGR read back, colons", {"P1$r0;38:2::1:2:3m", "[?1;2c"}, "xterm", {ColourMode::TrueColour, false}},
      {"SGR read back, semicolons", {"P1$r38;2;1;2;3m", "[?1;2c"}, "xterm", {ColourMode::TrueColour, false}},
      {"SGR read back as the nearest index", {"P1$r0;38:5:16m", "[?1;2c"}, "xterm", {ColourMode::Ansi16, false}},
      {"SGR refused", {"P0$r", "[?1;2c"}, "xterm", {ColourMode::Ansi16, false}},
      {"XTGETTCAP RGB", {"P1+r524742=38", "[?1;2c"}, "xterm", {ColourMode::TrueColour, false}},
      {"XTGETTCAP Tc", {"P1+r5463", "[?1;2c"}, "xterm", {ColourMode::TrueColour, false}},
      {"XTGETTCAP Tc unknown", {"P0+r5463", "[?1;2c"}, "xterm", {ColourMode::Ansi16, false}},
      {"the whole palette", palette_and_end, "xterm", {ColourMode::Ansi16, true}},
  };
  for (const auto& c : cases) {
    const TerminalAnswers answers = answered(c.replies);
    EXPECT_EQ(colours_from_answers(answers, c.term), c.setup) << c.terminal;
  }
}

TEST(TerminalColours, APaletteIsReadOnlyWhenEveryEntryIsWellFormed) {
  std::vector<std::string> replies = xterm_palette();
  // Leaves entries 0 to 14, so the palette is one short and whatever is added next decides the
  // result.
  replies.pop_back();
  EXPECT_FALSE(answered(replies).palette_read());
  // Each of these would complete the palette if it were taken as entry 15: too few components,
  // five digits in one, another notation, bytes after the colour, two entries in one reply, and
  // indexes that are not a plain 15.
  for (const char* odd : {"]4;15;rgb:ffff/ffff", "]4;15;rgb:fffff/0/0", "]4;15;#ffffff", "]4;15;rgb:ff/ff/ff\x1b[2J",
                          "]4;15;rgb:ff/ff/ff;16;rgb:0/0/0", "]4;x5;rgb:ff/ff/ff", "]4;115;rgb:ff/ff/ff"}) {
    std::vector<std::string> with = replies;
    with.push_back(odd);
    EXPECT_FALSE(answered(with).palette_read()) << odd;
  }
  // Components of one, two and three digits are all well formed, and the lengths may differ within
  // one colour.
  replies.push_back("]4;15;rgb:f/ff/fff");
  const TerminalAnswers answers = answered(replies);
  EXPECT_TRUE(answers.palette_read());
  EXPECT_EQ(answers.palette_entry(1), "rgb:cdcd/0000/0001");
  // The text comes back as it was received, not widened to four digits, so it can be sent to the
  // terminal again unchanged.
  EXPECT_EQ(answers.palette_entry(15), "rgb:f/ff/fff");
}

TEST(TerminalColours, ThePaletteIsSetToThePcColoursAndGivenBackAsItWasRead) {
  // All sixteen entries travel in one sequence, as pairs of index and colour. Entry 3 is aa/55/00,
  // with half the green that entry 7 would suggest.
  EXPECT_EQ(pc_palette_bytes(),
            "\x1b]4;0;rgb:00/00/00;1;rgb:aa/00/00;2;rgb:00/aa/00;3;rgb:aa/55/00;4;rgb:00/00/aa;5;rgb:aa/00/aa;"
            "6;rgb:00/aa/aa;7;rgb:aa/aa/aa;8;rgb:55/55/55;9;rgb:ff/55/55;10;rgb:55/ff/55;11;rgb:ff/ff/55;"
            "12;rgb:55/55/ff;13;rgb:ff/55/ff;14;rgb:55/ff/ff;15;rgb:ff/ff/ff\x1b\\");
  // The entries come from the replies, so a palette of the user's own is restored rather than the
  // defaults.
  const std::string back = palette_back_bytes(answered(xterm_palette()));
  EXPECT_TRUE(back.starts_with("\x1b]4;0;rgb:cdcd/0000/0000;1;rgb:cdcd/0000/0001;")) << back;
  EXPECT_TRUE(back.ends_with(";15;rgb:cdcd/0000/0015\x1b\\")) << back;
  // Not read: the terminal's own defaults.
  EXPECT_EQ(palette_back_bytes(TerminalAnswers{}), "\x1b]104\x1b\\");
}

TEST(TerminalColours, WhatIsDecidedWithoutAsking) {
  // An explicit choice wins over the second argument: Cube256 stays Cube256 beside truecolor. Only
  // Auto looks at that argument, and only truecolor and 24bit settle it; nullopt means the
  // terminal has to be asked.
  EXPECT_EQ(colours_without_asking(ColourChoice::TrueColour, std::nullopt), (ColourSetup{ColourMode::TrueColour, false}));
  EXPECT_EQ(colours_without_asking(ColourChoice::Cube256, "truecolor"), (ColourSetup{ColourMode::Cube256, false}));
  EXPECT_EQ(colours_without_asking(ColourChoice::Ansi16, "24bit"), (ColourSetup{ColourMode::Ansi16, false}));
  EXPECT_EQ(colours_without_asking(ColourChoice::Auto, "truecolor"), (ColourSetup{ColourMode::TrueColour, false}));
  EXPECT_EQ(colours_without_asking(ColourChoice::Auto, "24bit"), (ColourSetup{ColourMode::TrueColour, false}));
  EXPECT_EQ(colours_without_asking(ColourChoice::Auto, "yes"), std::nullopt);
  EXPECT_EQ(colours_without_asking(ColourChoice::Auto, std::nullopt), std::nullopt);
  EXPECT_EQ(colours_without_asking(ColourChoice::Pc, "truecolor"), std::nullopt);  // its palette is read first
  EXPECT_FALSE(may_ask_terminal("linux"));
  EXPECT_FALSE(may_ask_terminal(std::nullopt));
  EXPECT_TRUE(may_ask_terminal("xterm"));
}

// Whether the alternate screen is used: the terminal's report of mode 1049
// while switched to it where it gave one, else what the environment tells.
TEST(TerminalColours, WhereTheAlternateScreenIsUsed) {
  // Stands for a variable that is set; its wording plays no part in the cases.
  const std::string_view set = "set";
  // The place holds TERM, STY, TMUX and whether keys and screen are the terminal. A cursor left at
  // 3;3 overrules a report of set, while a report of reset stands even if the cursor came back. A
  // report of set outweighs STY, but a cursor that came back does not. In a window of three rows
  // the move to 5;5 stops at 3;5, so column 5 still shows that the cursor returned. The Linux
  // console is refused whatever it reports.
  const struct {
    const char* terminal;
    std::vector<std::string> replies;
    TerminalPlace place;
    bool used;
  } cases[] = {
      {"xterm: set, switched", {"[?1049;1$y", "[?1;2c"}, {"xterm-256color", {}, {}, true}, true},
      {"xterm with titeInhibit: reset, the switch ignored", {"[?1049;2$y", "[?1;2c"}, {"xterm", {}, {}, true}, false},
      {"libvterm: not recognised", {"[?1049;0$y", "[?1;2c"}, {"xterm", {}, {}, true}, false},
      {"permanently set", {"[?1049;3$y", "[?1;2c"}, {"xterm", {}, {}, true}, false},
      {"permanently reset", {"[?1049;4$y", "[?1;2c"}, {"xterm", {}, {}, true}, false},
      {"a report inside GNU screen wins", {"[?1049;1$y", "[?1;2c"}, {"screen", set, {}, true}, true},
      {"another mode's report", {"[?1047;2$y", "[?1;2c"}, {"vt220", {}, {}, true}, true},
      {"a malformed report, ignored", {"[?1049;22$y", "[?1;2c"}, {"xterm", {}, {}, true}, true},
      {"tmux: no report", {"[?1;2c"}, {"tmux-256color", {}, set, true}, true},
      {"tmux: the cursor came back with the main screen", {"[5;5R", "[?1;2c"}, {"tmux-256color", {}, set, true}, true},
      {"tmux with its alternate screen off: the cursor stayed where it was moved", {"[3;3R", "[?1;2c"},
       {"tmux-256color", {}, set, true}, false},
      {"a window of three rows, switched", {"[3;5R", "[?1;2c"}, {"tmux-256color", {}, set, true}, true},
      {"a position that tells nothing", {"[4;4R", "[?1;2c"}, {"tmux-256color", {}, set, true}, true},
      {"set, yet the cursor stayed", {"[?1049;1$y", "[3;3R", "[?1;2c"}, {"xterm", {}, {}, true}, false},
      {"reset, though the cursor came back", {"[?1049;2$y", "[5;5R", "[?1;2c"}, {"xterm", {}, {}, true}, false},
      {"GNU screen, the cursor back: STY still decides", {"[5;5R", "[?1;2c"}, {"screen", set, {}, true}, false},
      {"tmux with TERM screen", {"[?1;2c"}, {"screen-256color", {}, set, true}, true},
      {"not asked, an xterm", {}, {"xterm", {}, {}, true}, true},
      {"GNU screen: STY", {"[?1;2c"}, {"xterm-256color", set, {}, true}, false},
      {"GNU screen: STY, not asked", {}, {"screen.xterm-256color", set, {}, true}, false},
      {"GNU screen: TERM screen without TMUX", {}, {"screen-256color", {}, {}, true}, false},
      {"tmux inside GNU screen", {"[?1;2c"}, {"tmux-256color", set, set, true}, false},
      {"the Linux console", {}, {"linux", {}, {}, true}, false},
      {"the Linux console, a reply", {"[?1049;1$y"}, {"linux-16color", {}, {}, true}, false},
      {"no TERM", {}, {std::nullopt, {}, {}, true}, false},
      {"keys or screen not the terminal", {}, {"xterm", {}, {}, false}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(uses_alternate_screen(answered(c.replies), c.place), c.used) << c.terminal;
}

}  // namespace
}  // namespace kvdemo
