#include "platform/terminal_colours.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace kvdemo {

namespace {

// XTGETTCAP's names, hex-encoded as they are asked and answered.
constexpr std::string_view RgbName = "524742";          // RGB
constexpr std::string_view TcName = "5463";             // Tc
constexpr std::string_view ColorsName = "636f6c6f7273";  // colors

// DECRQM for mode 1049 between the switch to the alternate screen and the
// switch back, and the start of its report before Ps. Around it, the
// cursor where it was (DECSC first, DECRC last) and a second sign for a
// terminal that reports no modes: the cursor stands at column 5 when the
// screens are switched, is moved to column 3 on the alternate screen, and
// the position is asked (CPR) once back. A terminal that switched brings
// the main screen's cursor back with it (column 5); one that ignored the
// switches (tmux with its alternate screen turned off) leaves it at 3.
// The rows (5 and 3, never 1 in a window of more than one row) keep the
// report apart from a modified F3 key (CSI 1 ; m R).
constexpr std::string_view AlternateScreenQuestion =
    "\x1b" "7\x1b[5;5H\x1b[?1049h\x1b[?1049$p\x1b[3;3H\x1b[?1049l\x1b[6n\x1b" "8";
constexpr std::string_view AlternateScreenReport = "[?1049;";
constexpr char ColumnWhenSwitched = '5';
constexpr char ColumnWhenIgnored = '3';

// The colour the direct-colour question sets and reads back.
constexpr std::string_view ProbeColour = "1;2;3";

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool is_hex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// A palette entry as the terminal reports it: rgb: and three groups of one
// to four hex digits. Nothing else is ever sent back to the terminal.
bool is_rgb_colour(std::string_view text) {
  if (!starts_with(text, "rgb:")) return false;
  text.remove_prefix(4);
  for (int group = 0; group < 3; ++group) {
    std::size_t digits = 0;
    while (digits < text.size() && is_hex(text[digits])) ++digits;
    if (digits == 0 || digits > 4) return false;
    text.remove_prefix(digits);
    if (group < 2) {
      if (text.empty() || text[0] != '/') return false;
      text.remove_prefix(1);
    }
  }
  return text.empty();
}

// Hex-encoded text decoded ("323536" is "256"); nothing where it is not hex.
std::optional<std::string> hex_decoded(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string text;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    if (!is_hex(hex[i]) || !is_hex(hex[i + 1])) return std::nullopt;
    text.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return text;
}

std::string hex_colour(std::uint32_t rgb) {
  char text[24];
  std::snprintf(text, sizeof text, "rgb:%02x/%02x/%02x", static_cast<unsigned>((rgb >> 16) & 0xFF),
                static_cast<unsigned>((rgb >> 8) & 0xFF), static_cast<unsigned>(rgb & 0xFF));
  return text;
}

}  // namespace

void TerminalAnswers::take(std::string_view reply) {
  if (starts_with(reply, "[?") && reply.back() == 'c') {
    complete_ = true;
  } else if (starts_with(reply, AlternateScreenReport) && reply.size() == AlternateScreenReport.size() + 3 &&
             reply.ends_with("$y")) {
    const char ps = reply[AlternateScreenReport.size()];
    if (ps >= '0' && ps <= '4') alternate_screen_mode_ = ps - '0';
  } else if (starts_with(reply, "[") && reply.size() >= 5 && reply.back() == 'R' &&
             reply[reply.size() - 3] == ';') {
    // The cursor's position report, "[row;columnR": only its column counts.
    const char column = reply[reply.size() - 2];
    if (column == ColumnWhenSwitched) screens_switched_ = true;
    if (column == ColumnWhenIgnored) screens_switched_ = false;
  } else if (starts_with(reply, "P1$r")) {
    // The SGR in force, read back: the colour set survives only where the
    // terminal keeps direct colour ("38:2::1:2:3", "38;2;1;2;3").
    std::string colons(ProbeColour);
    std::replace(colons.begin(), colons.end(), ';', ':');
    if (reply.find(ProbeColour) != std::string_view::npos || reply.find(colons) != std::string_view::npos) {
      direct_colour_ = true;
    }
  } else if (starts_with(reply, "P1+r")) {
    const std::string_view capability = reply.substr(4);
    const std::size_t equals = capability.find('=');
    const std::string_view name = capability.substr(0, equals);
    if (name == RgbName || name == TcName) direct_colour_ = true;
    if (name == ColorsName && equals != std::string_view::npos) {
      const auto value = hex_decoded(capability.substr(equals + 1));
      if (value && !value->empty() && value->size() <= 9 &&
          std::all_of(value->begin(), value->end(), [](char c) { return c >= '0' && c <= '9'; })) {
        colours_ = std::stoi(*value);
      }
    }
  } else if (starts_with(reply, "]4;")) {
    const std::string_view rest = reply.substr(3);
    const std::size_t semicolon = rest.find(';');
    if (semicolon == std::string_view::npos || semicolon == 0 || semicolon > 2) return;
    int index = 0;
    for (char c : rest.substr(0, semicolon)) {
      if (c < '0' || c > '9') return;
      index = index * 10 + (c - '0');
    }
    const std::string_view colour = rest.substr(semicolon + 1);
    if (index < 16 && is_rgb_colour(colour)) palette_[static_cast<std::size_t>(index)] = std::string(colour);
  }
}

bool TerminalAnswers::palette_read() const {
  return std::all_of(palette_.begin(), palette_.end(), [](const std::string& entry) { return !entry.empty(); });
}

std::optional<ColourSetup> colours_without_asking(ColourChoice choice, std::optional<std::string_view> colorterm) {
  switch (choice) {
    case ColourChoice::TrueColour: return ColourSetup{ColourMode::TrueColour, false};
    case ColourChoice::Cube256: return ColourSetup{ColourMode::Cube256, false};
    case ColourChoice::Ansi16: return ColourSetup{ColourMode::Ansi16, false};
    case ColourChoice::Pc: return std::nullopt;  // the palette is read first, to be given back
    case ColourChoice::Auto: break;
  }
  if (colorterm && (*colorterm == "truecolor" || *colorterm == "24bit")) return ColourSetup{ColourMode::TrueColour, false};
  return std::nullopt;
}

bool may_ask_terminal(std::optional<std::string_view> term) {
  return term && *term != "linux" && !starts_with(*term, "linux-");
}

std::string terminal_questions() {
  std::string out;
  // Direct colour: a colour set and the SGR in force read back, then reset.
  out += "\x1b[38;2;";
  out += ProbeColour;
  out += "m\x1bP$qm\x1b\\\x1b[0m";
  for (std::string_view name : {RgbName, TcName, ColorsName}) {
    out += "\x1bP+q";
    out += name;
    out += "\x1b\\";
  }
  for (int index = 0; index < 16; ++index) out += "\x1b]4;" + std::to_string(index) + ";?\x1b\\";
  out += AlternateScreenQuestion;
  out += "\x1b[c";
  return out;
}

ColourSetup colours_from_answers(const TerminalAnswers& answers, std::optional<std::string_view> term) {
  if (answers.direct_colour()) return {ColourMode::TrueColour, false};
  if (answers.palette_read()) return {ColourMode::Ansi16, true};
  const bool many = answers.colours() >= 256 || (term && term->find("256color") != std::string_view::npos);
  if (answers.complete() && many) return {ColourMode::Cube256, false};
  return {ColourMode::Ansi16, false};
}

bool uses_alternate_screen(const TerminalAnswers& answers, const TerminalPlace& place) {
  if (!place.keys_and_screen || !may_ask_terminal(place.term)) return false;
  if (answers.screens_switched() == false) return false;
  if (const auto mode = answers.alternate_screen_mode()) return *mode == 1;
  if (place.sty) return false;
  if (starts_with(*place.term, "screen") && !place.tmux) return false;
  return true;
}

std::string pc_palette_bytes() {
  std::string out = "\x1b]4";
  for (int ansi = 0; ansi < 16; ++ansi) {
    // Appended piece by piece: GCC 12 at -O3 gives a false -Wrestrict
    // warning for a literal put before a temporary string.
    out += ';';
    out += std::to_string(ansi);
    out += ';';
    out += hex_colour(PcPalette[static_cast<std::size_t>(pc_colour_of_ansi(ansi))]);
  }
  out += "\x1b\\";
  return out;
}

std::string palette_back_bytes(const TerminalAnswers& answers) {
  if (!answers.palette_read()) return "\x1b]104\x1b\\";
  std::string out = "\x1b]4";
  for (int index = 0; index < 16; ++index) {
    out += ';';
    out += std::to_string(index);
    out += ';';
    out += answers.palette_entry(index);
  }
  out += "\x1b\\";
  return out;
}

}  // namespace kvdemo
