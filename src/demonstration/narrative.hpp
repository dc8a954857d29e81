#pragma once
// The narrative of the demonstration: nine pages of panel lines, held as
// data and played by run_demonstration.

#include <span>
#include <string_view>

#include "demonstration/demo_frame.hpp"

namespace kvdemo {

// One step of a page: a panel line at its row, or (example 1 to 4) the
// point where a worked example runs.
struct NarrativeEntry {
  PanelSide panel;
  int row;
  std::string_view text;
  int example;
};

enum class PageEnd {
  Pause,         // wait for a key, then the ESC test
  TableKey,      // the ESC test on the key that closed the page's last table
  OrderQuestion, // no pause: the closing order-form question follows
};

struct NarrativePage {
  // Blank the panels before the page (not needed after a page whose last
  // worked example left them blank).
  bool clear_first;
  std::span<const NarrativeEntry> entries;
  PageEnd end;
};

std::span<const NarrativePage> narrative_pages();

}  // namespace kvdemo
