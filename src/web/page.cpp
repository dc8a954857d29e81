#include "web/page.hpp"

#include <emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/pc_character_set.hpp"
#include "program/cause_line.hpp"
#include "settings/settings_file.hpp"
#include "web/browser_keys.hpp"
#include "web/form_printer_port.hpp"
#include "web/page_files.hpp"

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
// 1 when the page has a settings file, else 0.
EM_JS(int, kvdemo_page_has_settings, (), {
  return Module.page.hasSettings() ? 1 : 0;
});
// The settings file's next bytes at `into`, at most `capacity`: their
// count, 0 at the end of the file, -1 when the page cancels the run.
EM_ASYNC_JS(int, kvdemo_page_settings_chunk, (unsigned char* into, int capacity), {
  const bytes = await Module.page.settingsChunk(capacity);
  if (bytes === null) return -1;
  HEAPU8.set(bytes, into);
  return bytes.length;
});
EM_JS(void, kvdemo_page_printed, (const char* bytes, int length), {
  Module.page.printed(HEAPU8.slice(bytes, bytes + length));
});
// The whole text of the table on the screen, as UTF-8 lines; null when no
// table is on it.
EM_JS(void, kvdemo_page_table_text, (const char* text), {
  Module.page.tableText(text ? UTF8ToString(text) : null);
});
EM_JS(void, kvdemo_page_cause_line, (const char* line), {
  Module.page.causeLine(UTF8ToString(line));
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

namespace {

std::size_t read_settings_chunk(unsigned char* into, std::size_t capacity) {
  const int count = kvdemo_page_settings_chunk(into, static_cast<int>(capacity));
  if (count < 0) throw RunCancelled{};
  return static_cast<std::size_t>(count);
}

void offer_printed_form(const std::string& bytes) {
  kvdemo_page_printed(bytes.data(), static_cast<int>(bytes.size()));
}

// The table's lines for the page's "Copy as text" and "Save as text", each
// character as the screen shows it.
void offer_table_text(const std::vector<std::string>& lines) {
  if (lines.empty()) {
    kvdemo_page_table_text(nullptr);
    return;
  }
  std::string text;
  for (const std::string& line : lines) {
    for (const char character : line) text += pc_character_utf8(character);
    text += '\n';
  }
  kvdemo_page_table_text(text.c_str());
}

}  // namespace

namespace {

constexpr int KeyBufferLength = 32;
char32_t key_buffer[KeyBufferLength];
// The keys of the run that is going, if one is.
PageKeys* running_keys = nullptr;

}  // namespace

int run_on_page(std::string_view program_name, void (*program)(Console&, ProgramState&)) {
  PageDisplay display;
  PageKeys keys;
  FormPrinterPort printer(offer_printed_form);
  PageFileSystem files(kvdemo_page_has_settings() ? ReadChunk(read_settings_chunk) : ReadChunk());
  Console console(display, keys, printer, files);
  console.table_text = offer_table_text;
  ProgramState state;
  // The page has one settings file, the one it gives.
  state.colour_settings.search = settings_file_named(ColourSettingsFileName);
  running_keys = &keys;
  int outcome = 0;
  try {
    program(console, state);
    // The screen as the program leaves it stays, as a terminal keeps it.
    display.present(console.screen);
    // The one line a terminal's user reads on standard error after the
    // fatal error stop; the page has no command line to name another
    // settings file with.
    if (state.stopped_by) kvdemo_page_cause_line(cause_line(program_name, *state.stopped_by).c_str());
  } catch (const RunCancelled&) {
    outcome = 1;
  }
  running_keys = nullptr;
  return outcome;
}

}  // namespace kvdemo::web

// The entry points both programs' modules share (the run itself is each
// program's own: web_main.cpp, loan_web_main.cpp).
extern "C" {

EMSCRIPTEN_KEEPALIVE char32_t* kvdemo_web_key_buffer() { return kvdemo::web::key_buffer; }

EMSCRIPTEN_KEEPALIVE int kvdemo_web_key(int length, int flags) {
  using namespace kvdemo::web;
  if (running_keys == nullptr || length < 0 || length > KeyBufferLength) return 0;
  BrowserKeyPress press{std::u32string_view(key_buffer, static_cast<std::size_t>(length)), (flags & 1) != 0,
                        (flags & 2) != 0, (flags & 4) != 0, (flags & 8) != 0};
  std::string key = console_key(press);
  if (key.empty()) return 0;
  running_keys->press(std::move(key));
  return 1;
}

EMSCRIPTEN_KEEPALIVE unsigned kvdemo_web_colour(int colour) {
  return colour >= 0 && colour < 16 ? kvdemo::PcPalette[static_cast<std::size_t>(colour)] : 0;
}

// The Unicode code point of the character PC code `code` shows (code page
// 437 beyond ASCII: 219, the full block, is U+2588).
EMSCRIPTEN_KEEPALIVE unsigned kvdemo_web_character(int code) {
  const std::string utf8 = kvdemo::pc_character_utf8(static_cast<char>(code));
  const auto lead = static_cast<unsigned char>(utf8.front());
  if (lead < 0x80) return lead;
  const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  unsigned point = lead & (0x3Fu >> more);
  for (int i = 1; i <= more; ++i) point = (point << 6) | (static_cast<unsigned char>(utf8[static_cast<std::size_t>(i)]) & 0x3Fu);
  return point;
}

EMSCRIPTEN_KEEPALIVE int kvdemo_web_blink_half_period() {
  return static_cast<int>(kvdemo::BlinkHalfPeriod.count());
}

}  // extern "C"
