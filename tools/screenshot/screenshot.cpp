// Draws the program's own screens as SVG pictures, and tells the key waits
// of a whole run.
//
//   kvdemo_screenshot OUTPUT.svg WAIT [KEY...]
//
// Runs the demonstration against the colour settings file "CLRVALUE" of the
// current directory, answering its key waits with the KEYs given (a single
// character each; "ESC" and "ENTER" name those keys; any key not given is
// a blank), and writes the screen as it stands at key wait WAIT to
// OUTPUT.svg. WAIT is the label of a wait of a whole run ("title screen",
// "page 3", "example 1 prompt", "table 1 page 1", "table 1 close", "order
// question", ...) or its number, counted from 0. The screen is the
// program's own page 0, cell for cell, in the PC palette.
//
//   kvdemo_screenshot --loan-program OUTPUT.svg WAIT [KEY...]
//
// The same for the loan program, kelvarin, from its menu on; WAIT is the
// number of the key wait, counted from 0 (the menu). Besides the KEYs above,
// PGUP and END name those keys.
//
//   kvdemo_screenshot [--loan-program] --cells OUTPUT.json [KEY...]
//
// Runs the whole demonstration (or the loan program) the same way with the
// KEYs given, until its
// end or until the keys run out, and writes as JSON what the screen showed
// at every key wait and at the end (the screen as the program leaves it),
// and the bytes it printed: {"waits": [SCREEN...], "ended": true or false,
// "end": SCREEN or null, "printed": [BYTE...]}. A SCREEN is its 2,000 cells
// from the top left, row by row, each [CHARACTER, FOREGROUND, BACKGROUND,
// BLINKS] as it looks: the character shown, the colours as "#RRGGBB" of the
// PC palette, and whether it blinks. The browser's tests hold the page
// against it, cell for cell. Besides single characters, KEYs may be ESC,
// ENTER, UP, DOWN, LEFT and RIGHT.
//
//   kvdemo_screenshot --waits [ANSWER]
//   kvdemo_screenshot --keys ANSWER [OTHER]
//
// The key waits of a whole run whose order-form question is answered with
// ANSWER (default N), derived from the program's pages and tables as the
// tests derive them: their labels, one a line; or the keys of that run as
// one line, ANSWER at the question and OTHER (default x) at every other
// wait.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "console/keys.hpp"
#include "console/pc_character_set.hpp"
#include "program/program.hpp"
#include "loan_program/loan_program.hpp"
#include "platform/posix_file_system.hpp"
#include "platform/renderer.hpp"
#include "../../tests/support/fake_console.hpp"
#include "../../tests/support/whole_run_keys.hpp"

namespace kvdemo {
namespace {

struct Reached {};

// Answers the key waits from a list and stops the run at the wanted wait
// (or, without one, when the keys run out), keeping the screen as it was
// presented for that wait and for every wait before it.
class ScriptKeys : public KeySource, public Display {
 public:
  static constexpr int NoStop = -1;
  ScriptKeys(std::vector<std::string> keys, int stop_at) : keys_(std::move(keys)), stop_at_(stop_at) {}
  void present(const TextScreen& screen) override { shot = screen; }
  std::string wait() override {
    shots.push_back(shot);
    if (waits_ == stop_at_) throw Reached{};
    const auto index = static_cast<std::size_t>(waits_++);
    if (index < keys_.size()) return keys_[index];
    if (stop_at_ == NoStop) throw Reached{};
    return " ";
  }
  void pause_and_discard() override {}
  TextScreen shot;
  std::vector<TextScreen> shots;

 private:
  std::vector<std::string> keys_;
  int stop_at_;
  int waits_ = 0;
};

// A key by its name on the command line.
std::string key_named(const std::string& word) {
  if (word == "ESC") return std::string(EscapeKey);
  if (word == "ENTER") return std::string(EnterKey);
  if (word == "UP") return extended_key(scan_code::Up);
  if (word == "DOWN") return extended_key(scan_code::Down);
  if (word == "LEFT") return extended_key(scan_code::Left);
  if (word == "RIGHT") return extended_key(scan_code::Right);
  if (word == "PGUP") return extended_key(scan_code::PageUp);
  if (word == "END") return extended_key(scan_code::End);
  return word.substr(0, 1);
}

std::string colour(int pc) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(PcPalette[static_cast<std::size_t>(pc)]));
  return text;
}

std::string escaped(char c) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    default: return pc_character_utf8(c);
  }
}

// The part of a cell that a block character fills, as a fraction of its
// height from the top and a height: the full block, the lower and the
// upper half. Nothing for any other character.
struct BlockPart {
  double top;
  double height;
};
std::optional<BlockPart> block_part(char c) {
  switch (static_cast<unsigned char>(c)) {
    case 219: return BlockPart{0, 1};
    case 220: return BlockPart{0.5, 0.5};
    case 223: return BlockPart{0, 0.5};
    default: return std::nullopt;
  }
}

std::string json_of(const TextScreen& screen) {
  std::string out = "[";
  for (int row = 1; row <= TextScreen::Rows; ++row) {
    for (int column = 1; column <= TextScreen::Columns; ++column) {
      const Cell& cell = screen.cell(row, column);
      const CellLook look = look_of(cell);
      if (out.size() > 1) out += ",";
      out += "[\"";
      if (look.character == '"' || look.character == '\\') out += '\\';
      out += pc_character_utf8(look.character);
      out += "\",\"" + colour(look.foreground) + "\",\"" + colour(look.background) + "\"," +
             (attribute_blinks(cell.attribute) ? "true" : "false") + "]";
    }
  }
  return out + "]";
}

// What --cells writes.
std::string cells_report(const ScriptKeys& keyboard, bool ended, const std::string& printed) {
  std::string out = "{\"waits\": [\n";
  // Each piece appended on its own: a C string before a temporary string
  // gives GCC 12's optimiser a false -Wrestrict inside libstdc++.
  for (std::size_t i = 0; i < keyboard.shots.size(); ++i) {
    if (i > 0) out += ",\n";
    out += json_of(keyboard.shots[i]);
  }
  out += std::string("\n], \"ended\": ") + (ended ? "true" : "false") + ", \"end\": ";
  out += ended ? json_of(keyboard.shot) : "null";
  out += ", \"printed\": [";
  for (std::size_t i = 0; i < printed.size(); ++i) {
    if (i > 0) out += ',';
    out += std::to_string(static_cast<unsigned char>(printed[i]));
  }
  return out + "]}\n";
}

std::string svg_of(const TextScreen& screen) {
  constexpr int W = 9, H = 18;
  // Each cell as it looks on the screen: a blank shows only its background.
  auto look = [&screen](int row, int column) { return look_of(screen.cell(row, column)); };
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(80 * W) + "\" height=\"" +
                    std::to_string(25 * H) + "\" font-family=\"DejaVu Sans Mono, Consolas, monospace\" font-size=\"15\">\n";
  for (int row = 1; row <= 25; ++row) {
    // Backgrounds as runs of one colour.
    for (int column = 1; column <= 80;) {
      const int background = look(row, column).background;
      int end = column;
      while (end <= 80 && look(row, end).background == background) ++end;
      out += "<rect x=\"" + std::to_string((column - 1) * W) + "\" y=\"" + std::to_string((row - 1) * H) +
             "\" width=\"" + std::to_string((end - column) * W) + "\" height=\"" + std::to_string(H) +
             "\" fill=\"" + colour(background) + "\"/>\n";
      column = end;
    }
    // Block characters as rectangles in their foreground, so that bars
    // fill their cells whatever the font.
    for (int column = 1; column <= 80; ++column) {
      const CellLook cell = look(row, column);
      const auto part = block_part(cell.character);
      if (!part) continue;
      out += "<rect x=\"" + std::to_string((column - 1) * W) + "\" y=\"" +
             std::to_string((row - 1) * H + static_cast<int>(part->top * H)) + "\" width=\"" + std::to_string(W) +
             "\" height=\"" + std::to_string(static_cast<int>(part->height * H)) + "\" fill=\"" +
             colour(cell.foreground) + "\"/>\n";
    }
    // Characters as runs of one foreground, blanks and blocks skipped.
    const auto drawn_as_text = [&look, row](int column) {
      const char c = look(row, column).character;
      return c != ' ' && !block_part(c);
    };
    for (int column = 1; column <= 80;) {
      const CellLook first = look(row, column);
      if (!drawn_as_text(column)) {
        ++column;
        continue;
      }
      const int foreground = first.foreground;
      std::string text;
      int end = column;
      while (end <= 80 && drawn_as_text(end) && look(row, end).foreground == foreground) {
        text += escaped(look(row, end).character);
        ++end;
      }
      out += "<text x=\"" + std::to_string((column - 1) * W) + "\" y=\"" + std::to_string(row * H - 5) +
             "\" textLength=\"" + std::to_string((end - column) * W) + "\" fill=\"" + colour(foreground) +
             "\" xml:space=\"preserve\">" + text + "</text>\n";
      column = end;
    }
  }
  out += "</svg>\n";
  return out;
}

}  // namespace
}  // namespace kvdemo

int main(int argc, char** argv) {
  using namespace kvdemo;
  const std::string first = argc > 1 ? argv[1] : "";
  if (first == "--waits" || first == "--keys") {
    const std::string answer = argc > 2 ? argv[2] : "N";
    const std::string other = argc > 3 ? argv[3] : "x";
    const testing::KeyPlan plan = testing::KeyPlan::program(answer);
    if (first == "--waits") {
      for (const testing::KeyWait& wait : plan.waits()) std::cout << wait.label << '\n';
    } else {
      for (const testing::KeyWait& wait : plan.waits()) {
        std::cout << (wait.kind == testing::WaitKind::OrderQuestion ? answer : other);
      }
      std::cout << '\n';
    }
    return 0;
  }
  const bool loan_program = first == "--loan-program";
  if (loan_program) {
    --argc;
    ++argv;
  }
  if (argc < 3) {
    std::cerr << "usage: kvdemo_screenshot [--loan-program] OUTPUT.svg WAIT [KEY...]\n"
                 "       kvdemo_screenshot [--loan-program] --cells OUTPUT.json [KEY...]\n"
                 "       kvdemo_screenshot --waits [ANSWER]\n"
                 "       kvdemo_screenshot --keys ANSWER [OTHER]\n";
    return 2;
  }
  std::vector<std::string> keys;
  for (int i = 3; i < argc; ++i) keys.push_back(key_named(argv[i]));
  testing::MemoryPrinterPort printer;
  SignalChannel signals;
  PosixFileSystem files(signals);
  ProgramState state;
  if (std::string_view(argv[1]) == "--cells") {
    ScriptKeys keyboard(keys, ScriptKeys::NoStop);
    Console console(keyboard, keyboard, printer, files);
    bool ended = true;
    try {
      (loan_program ? run_loan_program : run_program)(console, state);
      // The end: the screen as the program leaves it, as a terminal shows it.
      keyboard.present(console.screen);
    } catch (const Reached&) {
      ended = false;
    }
    std::ofstream(argv[2]) << cells_report(keyboard, ended, printer.bytes);
    return 0;
  }
  const std::string wait = argv[2];
  int stop_at = 0;
  if (!wait.empty() && wait.find_first_not_of("0123456789") == std::string::npos) {
    stop_at = std::atoi(wait.c_str());
  } else if (!loan_program) {
    try {
      stop_at = static_cast<int>(testing::KeyPlan::program().at(wait));
    } catch (const std::invalid_argument& unknown) {
      std::cerr << unknown.what() << " (kvdemo_screenshot --waits lists them)\n";
      return 2;
    }
  } else {
    std::cerr << "the loan program's key waits are named by their number\n";
    return 2;
  }
  ScriptKeys keyboard(keys, stop_at);
  Console console(keyboard, keyboard, printer, files);
  try {
    (loan_program ? run_loan_program : run_program)(console, state);
    std::cerr << "the program ended before that key wait\n";
    return 1;
  } catch (const Reached&) {
  }
  std::ofstream(argv[1]) << svg_of(keyboard.shot);
  return 0;
}
