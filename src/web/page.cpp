#include "web/page.hpp"

#include <emscripten.h>

#include <cstdint>

// The page's side, in site/page.js: the object the page gave the module as
// Module.page.
// clang-format off
EM_JS(void, kvdemo_page_present, (const std::uint8_t* cells, int length), {
  Module.page.present(HEAPU8.subarray(cells, cells + length));
});
EM_JS(void, kvdemo_page_wait_begins, (), {
  Module.page.waitBegins();
});
// 1 when a key has come, 0 when the page cancels the run.
EM_ASYNC_JS(int, kvdemo_page_next_key, (), {
  return await Module.page.nextKey();
});
// 1 when the pause is over, 0 when the page cancels the run.
EM_ASYNC_JS(int, kvdemo_page_pause, (int milliseconds), {
  return await Module.page.pause(milliseconds);
});
EM_JS(void, kvdemo_page_printed, (const char* bytes, int length), {
  Module.page.printed(HEAPU8.slice(bytes, bytes + length));
});
EM_JS(void, kvdemo_page_report, (const char* line), {
  console.error(UTF8ToString(line));
});
// clang-format on

namespace kvdemo::web {

void PageDisplay::present(const TextScreen& screen) {
  encode_page(screen, cells_);
  kvdemo_page_present(cells_.data(), static_cast<int>(cells_.size()));
}

std::string PageKeys::wait() {
  kvdemo_page_wait_begins();
  while (keys_.empty()) {
    if (kvdemo_page_next_key() == 0) throw RunCancelled{};
  }
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void PageKeys::pause_and_discard() {
  if (kvdemo_page_pause(static_cast<int>(DiscardPause.count())) == 0) throw RunCancelled{};
  keys_.clear();
}

void offer_printed_form(const std::string& bytes) {
  kvdemo_page_printed(bytes.data(), static_cast<int>(bytes.size()));
}

void report_to_console(const std::string& line) { kvdemo_page_report(line.c_str()); }

}  // namespace kvdemo::web
