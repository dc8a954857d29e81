#pragma once
// The page in the browser as the program's Display and KeySource. The page's
// script (site/page.js) draws and reads the keyboard; this is the
// program's side of it.
//
// - present() hands page 0's cells (page_cells.hpp) to the page, which
//   draws the rows of its grid that differ and blinks the blinking cells.
//   The page shows page 0 from the first present on: nothing was on it
//   before the program, so what the program writes before it first clears
//   the screen (the report of a missing settings file) shows where the
//   screen's cursor put it, on a blank screen.
// - wait() takes the next key the page has queued; when there is none, the
//   program's stack is put aside (Emscripten's Asyncify) and the browser
//   runs on until the page has a key: nothing runs meanwhile but the blink
//   timer.
// - The page can cancel a run that waits (the user chose another settings
//   file): the wait then throws RunCancelled, which nothing in the program
//   catches, and the run ends without touching the screen again.

#include <deque>
#include <string>

#include "console/display.hpp"
#include "console/key_source.hpp"
#include "web/page_cells.hpp"

namespace kvdemo::web {

struct RunCancelled {};

class PageDisplay : public Display {
 public:
  void present(const TextScreen& screen) override;

 private:
  PageCells cells_{};
};

class PageKeys : public KeySource {
 public:
  std::string wait() override;
  void pause_and_discard() override;
  // A key from the page's keyboard, in the order pressed.
  void press(std::string key) { keys_.push_back(std::move(key)); }

 private:
  std::deque<std::string> keys_;
};

// Hands the printed bytes to the page (see form_printer_port.hpp).
void offer_printed_form(const std::string& bytes);
// One line on the browser's console, as an error.
void report_to_console(const std::string& line);

}  // namespace kvdemo::web
