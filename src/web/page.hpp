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
// - The settings file comes from the page a chunk at a time as the program
//   reads it (page_files.hpp); the program's stack is put aside while the
//   page fetches each chunk.
// - While a table is on the screen the page has its whole text, every page
//   of it (Console::table_text), for "Copy as text" and "Save as text".
// - The page can cancel a run that waits (the user chose another settings
//   file): the wait then throws RunCancelled, which nothing in the program
//   catches, and the run ends without touching the screen again.

#include <deque>
#include <string>
#include <string_view>

#include "console/display.hpp"
#include "console/key_source.hpp"
#include "program/program.hpp"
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

// One run of a program on the page, from its start to its end, with the
// page's keys, screen, printer and settings file: 0 when it ended, 1 when
// the page cancelled it. After a fatal error stop the cause line (named
// after `program_name`) goes to the page, which shows it under the screen
// and on the browser's console.
int run_on_page(std::string_view program_name, void (*program)(Console&, ProgramState&));

}  // namespace kvdemo::web
