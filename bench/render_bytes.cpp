// Terminal output of one whole run of the program: every key wait presents
// page 0 through the renderer, as the terminal does. Measured against the
// cells that changed between consecutive presentations, against repainting
// every cell each time, and against what ncurses sends for the same frames,
// in each colour mode (pc, the PC palette set, sends what 16 colours do).
// The figures are for a terminal with the alternate screen; one row gives
// the bytes for a terminal without it, every frame on the main screen.
//
// ncurses's figure is a fixed reference: 54,434 bytes, ncurses 6.4 in 16
// colours drawing the same 34 screens of a whole run, each replayed and
// checked frame by frame through libvterm. The goal is at most half of it.
// Where ncurses is installed, it also draws the frames here, in each mode
// on xterm-16color, xterm-256color and xterm-direct (ncurses-term), and
// its bytes are shown beside (not checked frame by frame).
//
// Run it from the directory that holds the sample settings file CLRVALUE,
// or name that directory:   render_bytes [directory]
// It ends with status 1 when the bytes sent exceed 1.5 times the changed
// cells; it says, without failing, where they exceed half of ncurses's.

#include <array>
#include <cstdio>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#if KVDEMO_HAVE_NCURSES
#include <curses.h>
#include <sys/stat.h>
#endif

#include "console/console.hpp"
#include "program/program.hpp"
#include "platform/posix_file_system.hpp"
#include "platform/presenter.hpp"
#include "platform/renderer.hpp"
#include "platform/signal_channel.hpp"
#include "settings/colour_settings.hpp"
// The key waits of a whole run, as the tests derive them.
#include "../tests/support/whole_run_keys.hpp"

namespace {

using kvdemo::CellLook;
using kvdemo::ColourMode;
using kvdemo::look_of;
using kvdemo::looks_same;
using kvdemo::Renderer;
using kvdemo::TextScreen;

constexpr double RatioLimit = 1.5;
constexpr std::size_t NcursesBytes = 54'434;  // see above
constexpr double NcursesGoal = 0.5;
constexpr std::array<ColourMode, 3> Modes = {ColourMode::Ansi16, ColourMode::Cube256, ColourMode::TrueColour};

// What the bytes of a frame are spent on.
struct Breakdown {
  std::size_t characters = 0;
  std::size_t colours = 0;  // SGR
  std::size_t moves = 0;    // CUP, CUU/CUD/CUF/CUB, CHA, VPA, CR, LF, BS, HT
  std::size_t repeats = 0;  // REP
  std::size_t erases = 0;   // EL, ECH, ED
  std::size_t modes = 0;    // private modes (autowrap, cursor, the screen), the character set, tab stops
  std::size_t other = 0;

  void add(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      if (bytes[i] == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
        std::size_t j = i + 2;
        const bool private_mode = j < bytes.size() && bytes[j] == '?';
        while (j < bytes.size() && !(bytes[j] >= 0x40 && bytes[j] <= 0x7e)) ++j;
        const char final_byte = j < bytes.size() ? bytes[j] : '\0';
        const std::size_t length = (j < bytes.size() ? j + 1 : j) - i;
        if (private_mode || final_byte == 'g') {
          modes += length;
        } else if (final_byte == 'm') {
          colours += length;
        } else if (std::string_view("HABCDGd").find(final_byte) != std::string_view::npos) {
          moves += length;
        } else if (final_byte == 'b') {
          repeats += length;
        } else if (std::string_view("KXJ").find(final_byte) != std::string_view::npos) {
          erases += length;
        } else {
          other += length;
        }
        i += length;
      } else if (bytes[i] == '\x1b' && i + 2 < bytes.size() && bytes[i + 1] == '(') {
        modes += 3;  // a character set designated
        i += 3;
      } else if (bytes[i] == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == 'H') {
        modes += 2;  // a tab stop set
        i += 2;
      } else if (bytes[i] == '\x0f') {
        ++modes;  // shifted in
        ++i;
      } else if (bytes[i] == '\r' || bytes[i] == '\n' || bytes[i] == '\b' || bytes[i] == '\t') {
        ++moves;
        ++i;
      } else if (kvdemo::is_printable(bytes[i])) {
        ++characters;
        ++i;
      } else {
        ++other;
        ++i;
      }
    }
  }
};

// One way of presenting: a renderer in a colour mode, incremental or
// repainting everything at each presentation, perhaps with one blink cycle
// (hidden, then shown) after each presentation that has blinking cells, and
// on a terminal with the alternate screen or without.
struct Channel {
  Channel(ColourMode mode, bool repaint, bool blink, bool alternate = true)
      : renderer(mode), full_repaint(repaint), blink_cycle(blink), alternate_screen(alternate) {}
  // The page kept aside (page 1) goes with it, as the presenter gives it
  // where the terminal has the alternate screen.
  void present(const TextScreen& screen) {
    const TextScreen::Page& page = screen.page(0);
    const TextScreen::Page* kept = alternate_screen ? &screen.page(1) : nullptr;
    if (full_repaint) renderer.invalidate();
    send(renderer.render(page, false, kept));
    if (blink_cycle && Renderer::has_blinking_cell(page)) {
      send(renderer.render(page, true, kept));
      send(renderer.render(page, false, kept));
    }
  }
  void send(const std::string& bytes) {
    sent += bytes.size();
    breakdown.add(bytes);
  }
  Renderer renderer;
  bool full_repaint;
  bool blink_cycle;
  bool alternate_screen;
  std::size_t sent = 0;
  Breakdown breakdown;
};

#if KVDEMO_HAVE_NCURSES
// ncurses (Debian's) drawing the same frames, in the same colours, on the
// terminal description of the mode (xterm-16color, xterm-256color,
// xterm-direct), its bytes counted. Blanks are drawn in one foreground, as
// the renderer may draw them in any.
class NcursesChannel {
 public:
  explicit NcursesChannel(ColourMode mode) : mode_(mode) {
    const char* name = mode == ColourMode::Ansi16 ? "xterm-16color" : mode == ColourMode::Cube256 ? "xterm-256color" : "xterm-direct";
    ::setenv("LINES", "25", 1);
    ::setenv("COLUMNS", "80", 1);
    out_ = std::tmpfile();  // ncurses writes to its descriptor, so a real file
    in_ = std::fopen("/dev/null", "r");
    screen_ = ::newterm(name, out_, in_);
    if (screen_ == nullptr) return;
    ::set_term(screen_);
    ::start_color();
    ::curs_set(0);
  }
  ~NcursesChannel() {
    if (screen_ != nullptr) {
      ::set_term(screen_);
      ::endwin();
      ::delscreen(screen_);
    }
    if (out_ != nullptr) std::fclose(out_);
    if (in_ != nullptr) std::fclose(in_);
  }
  NcursesChannel(const NcursesChannel&) = delete;
  NcursesChannel& operator=(const NcursesChannel&) = delete;

  bool working() const { return screen_ != nullptr; }
  void present(const TextScreen::Page& page) {
    if (!working()) return;
    ::set_term(screen_);
    for (int row = 0; row < TextScreen::Rows; ++row) {
      for (int column = 0; column < TextScreen::Columns; ++column) {
        const CellLook look = look_of(page[static_cast<std::size_t>(row * TextScreen::Columns + column)]);
        const int foreground = look.character == ' ' ? static_cast<int>(kvdemo::White) : look.foreground;
        attr_set(A_NORMAL, static_cast<short>(pair(foreground, look.background)), nullptr);
        mvaddch(row, column, static_cast<chtype>(static_cast<unsigned char>(look.character)));
      }
    }
    ::refresh();
  }
  std::size_t sent() const {
    struct stat status {};
    return out_ != nullptr && ::fstat(::fileno(out_), &status) == 0 ? static_cast<std::size_t>(status.st_size) : 0;
  }

 private:
  int colour(int pc) const {
    switch (mode_) {
      case ColourMode::TrueColour: return static_cast<int>(kvdemo::PcPalette[static_cast<std::size_t>(pc)]);
      case ColourMode::Cube256: return kvdemo::cube_colour_of_pc(pc);
      case ColourMode::Ansi16: break;
    }
    return kvdemo::ansi_colour_of_pc(pc);
  }
  int pair(int foreground, int background) {
    const int key = foreground * 16 + background;
    if (pairs_[static_cast<std::size_t>(key)] == 0) {
      pairs_[static_cast<std::size_t>(key)] = ++pair_count_;
      init_extended_pair(pair_count_, colour(foreground), colour(background));
    }
    return pairs_[static_cast<std::size_t>(key)];
  }

  ColourMode mode_;
  FILE* out_ = nullptr;
  FILE* in_ = nullptr;
  SCREEN* screen_ = nullptr;
  std::array<int, 256> pairs_{};
  int pair_count_ = 0;
};
#endif

// The keyboard and display of the run: keys from a script, and every
// presentation sent through every channel, skipping those where nothing on
// page 0 changed (the terminal does the same).
class PresentingKeyboard : public kvdemo::KeySource, public kvdemo::Display {
 public:
  explicit PresentingKeyboard(std::vector<std::string> keys) : keys_(keys.begin(), keys.end()) {
    for (ColourMode mode : Modes) {
#if KVDEMO_HAVE_NCURSES
      ncurses.push_back(std::make_unique<NcursesChannel>(mode));
#endif
      channels.emplace_back(mode, false, false);
      channels.emplace_back(mode, true, false);
      channels.emplace_back(mode, false, true);
      channels.emplace_back(mode, false, false, false);
    }
    // Before the program draws, the terminal shows blanks in its own colours.
    shown_.fill(CellLook{' ', kvdemo::White, kvdemo::Black});
  }

  std::string wait() override {
    std::string key = take();
    if (key.empty()) throw std::runtime_error("the run wanted more keys than the script has");
    ++waits;
    return key;
  }
  void pause_and_discard() override {
    discarded += keys_.size();
    keys_.clear();
  }

  void present(const TextScreen& screen) override {
    if (!screen.has_cleared()) {
      plain_.show(screen);
      plain_bytes += plain_.frame(kvdemo::Presenter::Clock::now()).size();
      return;
    }
    if (screen.generation() == presented_generation_) return;
    presented_generation_ = screen.generation();
    ++presentations;
    const TextScreen::Page& page = screen.page(0);
    bool blinking = false;
    for (std::size_t i = 0; i < page.size(); ++i) {
      const CellLook now = look_of(page[i]);
      if (!looks_same(now, shown_[i])) ++changed_cells;
      shown_[i] = now;
      // A blink cycle changes each visible blinking cell twice.
      if (!looks_same(now, look_of(page[i], true))) blinking_changes += 2;
      blinking = blinking || kvdemo::attribute_blinks(page[i].attribute);
    }
    if (blinking) ++blink_cycles;
    for (Channel& channel : channels) channel.present(screen);
#if KVDEMO_HAVE_NCURSES
    for (auto& channel : ncurses) channel->present(page);
#endif
  }

  std::vector<Channel> channels;
#if KVDEMO_HAVE_NCURSES
  std::vector<std::unique_ptr<NcursesChannel>> ncurses;
#endif
  std::size_t presentations = 0;
  std::size_t changed_cells = 0;
  std::size_t blinking_changes = 0;
  std::size_t blink_cycles = 0;
  std::size_t plain_bytes = 0;
  std::size_t discarded = 0;
  int waits = 0;
  std::size_t keys_left() const { return keys_.size(); }

 private:
  std::string take() {
    if (keys_.empty()) return {};
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }
  std::deque<std::string> keys_;
  kvdemo::Presenter plain_{ColourMode::Ansi16, true};  // the plain lines before the first clear
  std::uint64_t presented_generation_ = ~std::uint64_t{0};
  std::array<CellLook, static_cast<std::size_t>(TextScreen::Rows * TextScreen::Columns)> shown_{};
};

class MemoryPrinterPort : public kvdemo::PrinterPort {
 public:
  void open(kvdemo::SourceLocation) override {}
  void write(std::string_view data, kvdemo::SourceLocation) override { bytes.append(data); }
  void close() override {}
  std::string bytes;
};

// The settings file from a named directory.
class DirectoryFileSystem : public kvdemo::FileSystem {
 public:
  DirectoryFileSystem(std::string directory, kvdemo::SignalChannel& signals)
      : directory_(std::move(directory)), files_(signals) {}
  std::unique_ptr<kvdemo::ByteSource> open_for_input(const std::string& name, kvdemo::SourceLocation where) override {
    return files_.open_for_input(directory_ + "/" + name, where);
  }
  std::unique_ptr<kvdemo::ByteSource> open_if_present(const std::string& name, kvdemo::SourceLocation where) override {
    return files_.open_if_present(directory_ + "/" + name, where);
  }

 private:
  std::string directory_;
  kvdemo::PosixFileSystem files_;
};

std::string with_thousands(std::size_t n) {
  const std::string digits = std::to_string(n);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string directory = argc > 1 ? argv[1] : ".";
  kvdemo::SignalChannel signals;
  {
    // The run must find its settings, or it would end at the fatal error stop.
    DirectoryFileSystem probe(directory, signals);
    try {
      probe.open_for_input(kvdemo::ColourSettingsFileName, kvdemo::SourceLocation::current());
    } catch (const std::exception&) {
      std::fprintf(stderr, "render_bytes: no readable %s in %s (run it from the directory that holds it)\n",
                   kvdemo::ColourSettingsFileName, directory.c_str());
      return 2;
    }
  }

  // Every key wait of the run, the order-form question answered Y.
  const std::vector<std::string> keys = kvdemo::testing::KeyPlan::program("Y").keys();
  PresentingKeyboard keyboard(keys);
  MemoryPrinterPort printer;
  DirectoryFileSystem files(directory, signals);
  kvdemo::Console console(keyboard, keyboard, printer, files);
  kvdemo::ProgramState state;
  kvdemo::run_program(console, state);  // ends by presenting the last screen

  if (keyboard.keys_left() != 0 || keyboard.discarded != 0 || printer.bytes.empty()) {
    std::fprintf(stderr, "render_bytes: the run did not go through to the printed form (%zu keys left)\n",
                 keyboard.keys_left());
    return 2;
  }

  // Four channels for each mode: incremental, full repaint, with blinking,
  // without the alternate screen.
  auto channel = [&keyboard](std::size_t mode, std::size_t kind) -> const Channel& {
    return keyboard.channels[mode * 4 + kind];
  };
  const std::size_t lower = keyboard.changed_cells;
  const std::size_t every_cell = keyboard.presentations * static_cast<std::size_t>(TextScreen::Rows * TextScreen::Columns);
  auto ratio = [](std::size_t bytes, std::size_t to) { return to == 0 ? 0.0 : static_cast<double>(bytes) / static_cast<double>(to); };

  std::printf("Terminal output of one whole run: %zu keys, %d key waits, %zu presentations, %zu bytes of form printed\n\n",
              keys.size(), keyboard.waits, keyboard.presentations, printer.bytes.size());
  std::printf("%-46s %12s %12s %12s\n", "", "16 colours", "256 colours", "24-bit");
  auto row = [&](const char* label, auto value) {
    std::printf("%-46s", label);
    for (std::size_t m = 0; m < Modes.size(); ++m) std::printf(" %12s", with_thousands(value(m)).c_str());
    std::printf("\n");
  };
  auto ratio_row = [&](const char* label, auto value) {
    std::printf("%-46s", label);
    for (std::size_t m = 0; m < Modes.size(); ++m) std::printf(" %12.3f", value(m));
    std::printf("\n");
  };
  row("bytes sent", [&](std::size_t m) { return channel(m, 0).sent; });
  row("cells changed between frames", [&](std::size_t) { return lower; });
  ratio_row("ratio to the cells changed (at most 1.5)", [&](std::size_t m) { return ratio(channel(m, 0).sent, lower); });
  row("ncurses 6.4 for the same frames (16 colours)", [&](std::size_t) { return NcursesBytes; });
  ratio_row("ratio to ncurses (goal: at most 0.5)", [&](std::size_t m) { return ratio(channel(m, 0).sent, NcursesBytes); });
#if KVDEMO_HAVE_NCURSES
  // Measured here, each mode on its own terminal description: a second
  // figure, not checked frame by frame as the reference was (the goal is
  // judged against the reference).
  auto measured = [&keyboard](std::size_t m) -> std::size_t {
    return keyboard.ncurses[m]->working() ? keyboard.ncurses[m]->sent() : 0;
  };
  row("ncurses drawing them here (unchecked)", measured);
  ratio_row("  ratio to those", [&](std::size_t m) { return ratio(channel(m, 0).sent, measured(m)); });
#endif
  row("without the alternate screen", [&](std::size_t m) { return channel(m, 3).sent; });
  ratio_row("  its ratio to the cells changed", [&](std::size_t m) { return ratio(channel(m, 3).sent, lower); });
  row("full repaint at every presentation", [&](std::size_t m) { return channel(m, 1).sent; });
  ratio_row("  its ratio to the cells changed", [&](std::size_t m) { return ratio(channel(m, 1).sent, lower); });
  row("every cell one byte at every presentation", [&](std::size_t) { return every_cell; });
  std::printf("\nOf the bytes sent:\n");
  row("  characters", [&](std::size_t m) { return channel(m, 0).breakdown.characters; });
  row("  colour changes (SGR)", [&](std::size_t m) { return channel(m, 0).breakdown.colours; });
  row("  moves (CUP, CUx, CHA, VPA, CR, LF, BS, HT)", [&](std::size_t m) { return channel(m, 0).breakdown.moves; });
  row("  repeats (REP)", [&](std::size_t m) { return channel(m, 0).breakdown.repeats; });
  row("  erases (EL, ECH, ED)", [&](std::size_t m) { return channel(m, 0).breakdown.erases; });
  row("  modes, screens, character set, tab stops", [&](std::size_t m) { return channel(m, 0).breakdown.modes; });
  row("  anything else", [&](std::size_t m) { return channel(m, 0).breakdown.other; });
  std::printf("\nWith one blink cycle (hidden, shown) at each of the %zu presentations with blinking cells:\n",
              keyboard.blink_cycles);
  const std::size_t blink_lower = lower + keyboard.blinking_changes;
  row("bytes sent", [&](std::size_t m) { return channel(m, 2).sent; });
  row("cells changed between frames", [&](std::size_t) { return blink_lower; });
  ratio_row("ratio to the cells changed", [&](std::size_t m) { return ratio(channel(m, 2).sent, blink_lower); });
  if (keyboard.plain_bytes != 0) std::printf("(and %zu bytes of plain output before the first clear)\n", keyboard.plain_bytes);

  bool within = true;
  bool goal = true;
  for (std::size_t m = 0; m < Modes.size(); ++m) {
    within = within && ratio(channel(m, 0).sent, lower) <= RatioLimit;
    goal = goal && ratio(channel(m, 0).sent, NcursesBytes) <= NcursesGoal;
  }
  std::printf("\n%s\n%s\n", within ? "within the limit of 1.5 times the cells changed, in every mode"
                                    : "ABOVE the limit of 1.5 times the cells changed",
              goal ? "at most half of ncurses's bytes, in every mode" : "more than half of ncurses's bytes (the goal)");
  return within ? 0 : 1;
}
