#pragma once
// The key waits of a whole run, in the order they come, and a key for each.
//
// The waits are derived from the program itself: the narrative's pages (a
// pause after each page that ends with one, a prompt for each worked
// example), each worked example's table run with the example's own figures
// (one wait for every page break and one for the closing prompt), the
// order-form question, and the printer prompt when the answer prints the
// form. A change to the pages or to the paging changes the waits with it.
//
// Each wait has a label that names the prompt on the screen:
//   "title screen", "page 3" (the pause after page 3), "example 2 prompt",
//   "table 1 page 2" (the second page break of the first table),
//   "table 1 close", "order question", "printer prompt".
// prompt_on() reads from a screen which kind of prompt it shows, so a test
// can check that each wait of a run shows what its label says.
//
// No test framework is needed here: the benchmark and kvdemo_screenshot use
// the same waits.

#include <cstddef>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "amortization/amortization_table.hpp"
#include "console/keys.hpp"
#include "demonstration/demo_frame.hpp"
#include "demonstration/demonstration.hpp"
#include "demonstration/narrative.hpp"
#include "demonstration/worked_examples.hpp"
#include "fake_console.hpp"

namespace kvdemo::testing {

enum class WaitKind {
  TitleScreen,     // "To continue, press any key." below the title picture
  PagePause,       // the end of a page: only "Press any key." below the frame
  ExamplePrompt,   // "(Press any key)" in a panel
  TablePageBreak,  // "To continue, press any key." on row 24 of a table page
  TableClose,      // the total interest, then "To continue, press any key."
  OrderQuestion,   // "Print-out order form? (Y/N)"
  PrinterPrompt,   // "When printer is ready, press any key."
  Unknown,
};

// So that a failing check names the kind of wait.
inline void PrintTo(WaitKind kind, std::ostream* out) {
  static const char* const names[] = {"TitleScreen",   "PagePause",     "ExamplePrompt", "TablePageBreak",
                                      "TableClose",    "OrderQuestion", "PrinterPrompt", "Unknown"};
  *out << names[static_cast<int>(kind)];
}

struct KeyWait {
  WaitKind kind;
  std::string label;
};

// The key waits of one worked example's table: a page break for every page
// but the last, then the closing prompt. The table is run with the example's
// figures as its example point loads them, on a console of its own.
inline std::vector<KeyWait> table_waits(int example_number) {
  const WorkedExample& example = worked_examples()[static_cast<std::size_t>(example_number - 1)];
  AmortizationState state;  // payment mode Fixed, as the program start leaves it
  load_worked_example(state, example);
  TestConsole table(std::vector<std::string>(100, "k"));
  show_amortization_table(table.console, state);
  if (state.loan.amount != 0) throw std::logic_error("a worked example whose loan is never paid off");

  const std::string table_label = "table " + std::to_string(example_number);
  std::vector<KeyWait> waits;
  const std::size_t page_breaks = table.keyboard.shots.size() - 1;
  for (std::size_t page = 1; page <= page_breaks; ++page) {
    waits.push_back({WaitKind::TablePageBreak, table_label + " page " + std::to_string(page)});
  }
  waits.push_back({WaitKind::TableClose, table_label + " close"});
  return waits;
}

// The key waits of run_demonstration when every page is turned with a key
// other than ESC and the order-form question is answered with `answer`.
inline std::vector<KeyWait> demonstration_waits(std::string_view answer) {
  std::vector<KeyWait> waits;
  int page_number = 0;
  for (const NarrativePage& page : narrative_pages()) {
    ++page_number;
    for (const NarrativeEntry& entry : page.entries) {
      if (entry.example == 0) continue;
      waits.push_back({WaitKind::ExamplePrompt, "example " + std::to_string(entry.example) + " prompt"});
      for (KeyWait& wait : table_waits(entry.example)) waits.push_back(std::move(wait));
    }
    if (page.end == PageEnd::Pause) waits.push_back({WaitKind::PagePause, "page " + std::to_string(page_number)});
    if (page.end == PageEnd::OrderQuestion) {
      waits.push_back({WaitKind::OrderQuestion, "order question"});
      if (prints_order_form(answer)) waits.push_back({WaitKind::PrinterPrompt, "printer prompt"});
    }
  }
  return waits;
}

// The key waits of run_program: the title screen, then the demonstration.
inline std::vector<KeyWait> program_waits(std::string_view answer) {
  std::vector<KeyWait> waits{{WaitKind::TitleScreen, "title screen"}};
  for (KeyWait& wait : demonstration_waits(answer)) waits.push_back(std::move(wait));
  return waits;
}

// The waits of a whole run and the key that answers each. By default a wait
// takes a key that tells it apart in a test ("t" the title screen, the
// page's digit at its pause, "e" an example prompt, "b" a page break, "c" a
// table's closing prompt, "k" the printer prompt) and the order-form
// question takes the answer; press() puts another key at a wait.
//
// A key that ends the run early (ESC at a pause) leaves the keys after it
// unread.
class KeyPlan {
 public:
  static KeyPlan demonstration(std::string answer = "N") { return KeyPlan(demonstration_waits(answer), answer); }
  static KeyPlan program(std::string answer = "N") { return KeyPlan(program_waits(answer), answer); }

  const std::vector<KeyWait>& waits() const { return waits_; }
  const std::vector<std::string>& keys() const { return keys_; }
  std::size_t size() const { return waits_.size(); }

  // The position of the wait with this label (from 0); a label that the run
  // does not have is a fault of the test.
  std::size_t at(std::string_view label) const {
    for (std::size_t i = 0; i < waits_.size(); ++i) {
      if (waits_[i].label == label) return i;
    }
    throw std::invalid_argument("a whole run has no key wait \"" + std::string(label) + "\"");
  }
  // The same as a count: the waits up to and including this one.
  std::size_t through(std::string_view label) const { return at(label) + 1; }

  KeyPlan& press(std::string_view label, std::string key) {
    keys_[at(label)] = std::move(key);
    return *this;
  }

 private:
  KeyPlan(std::vector<KeyWait> waits, const std::string& answer) : waits_(std::move(waits)) {
    for (const KeyWait& wait : waits_) keys_.push_back(default_key(wait, answer));
  }

  static std::string default_key(const KeyWait& wait, const std::string& answer) {
    switch (wait.kind) {
      case WaitKind::TitleScreen: return "t";
      case WaitKind::PagePause: return wait.label.substr(wait.label.rfind(' ') + 1);
      case WaitKind::ExamplePrompt: return "e";
      case WaitKind::TablePageBreak: return "b";
      case WaitKind::TableClose: return "c";
      case WaitKind::OrderQuestion: return answer;
      case WaitKind::PrinterPrompt: return "k";
      case WaitKind::Unknown: break;
    }
    return "x";
  }

  std::vector<KeyWait> waits_;
  std::vector<std::string> keys_;
};

// Which prompt a screen shows, read from the screen alone.
inline WaitKind prompt_on(const TextScreen& screen) {
  auto text_at = [&screen](int row, int column, std::size_t length) {
    return screen.row_text(row).substr(static_cast<std::size_t>(column - 1), length);
  };
  auto shows = [&screen](std::string_view text) { return shows_anywhere(screen, text); };
  const std::string prompt(ContinuePrompt);
  if (shows("When printer is ready, press any key.")) return WaitKind::PrinterPrompt;
  if (text_at(demo_frame::PromptRow, demo_frame::PromptColumn, 27) == "Print-out order form? (Y/N)") return WaitKind::OrderQuestion;
  if (shows("Kelvarinomics Demo") && shows(prompt)) return WaitKind::TitleScreen;
  if (shows("Total  Interest = ") && shows(prompt)) return WaitKind::TableClose;
  if (text_at(TextScreen::WindowRows, 1, prompt.size()) == prompt) return WaitKind::TablePageBreak;
  if (text_at(demo_frame::TitleRow, demo_frame::FrameTitleColumn, demo_frame::FrameTitle.size()) == demo_frame::FrameTitle &&
      text_at(demo_frame::PromptRow, demo_frame::PromptColumn, demo_frame::FramePrompt.size()) == demo_frame::FramePrompt) {
    return shows("(Press any key)") ? WaitKind::ExamplePrompt : WaitKind::PagePause;
  }
  return WaitKind::Unknown;
}

}  // namespace kvdemo::testing
