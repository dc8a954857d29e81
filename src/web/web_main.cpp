// The program in the page: the entry points the page's script calls.
//
//   kvdemo_web_run(settings, length)   one run of the program, from the
//       start-up sequence to its end, with the colour settings file's bytes
//       (length -1: the page has no such file). The page calls it through
//       ccall's async mode: it returns at each key wait and resolves when
//       the run ends (0) or was cancelled (1). Every run starts afresh: a
//       new screen, new state, nothing kept from the run before.
//   kvdemo_web_key(length, flags)      a key press, its KeyboardEvent.key
//       written as code points into kvdemo_web_key_buffer(); flags: 1 Ctrl,
//       2 Alt, 4 Meta, 8 AltGr. 1 when the program takes it (the page then
//       keeps the browser from acting on it), 0 when it is the browser's or
//       no run is going.
//   kvdemo_web_colour(n)               the 24-bit colour of PC colour n.
//   kvdemo_web_blink_half_period()     in milliseconds.
#include <emscripten.h>

#include <optional>
#include <string>

#include "program/cause_line.hpp"
#include "program/program.hpp"
#include "web/browser_keys.hpp"
#include "web/form_printer_port.hpp"
#include "web/page.hpp"
#include "web/page_files.hpp"

namespace {

constexpr int KeyBufferLength = 32;
char32_t key_buffer[KeyBufferLength];
// The keys of the run that is going, if one is.
kvdemo::web::PageKeys* running_keys = nullptr;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int kvdemo_web_run(const char* settings, int length) {
  using namespace kvdemo;
  using namespace kvdemo::web;
  std::optional<std::string> colour_settings;
  if (length >= 0) colour_settings.emplace(settings, static_cast<std::size_t>(length));
  PageDisplay display;
  PageKeys keys;
  FormPrinterPort printer(offer_printed_form);
  PageFileSystem files(std::move(colour_settings));
  Console console(display, keys, printer, files);
  ProgramState state;
  // The page has one settings file, the one it gave.
  state.colour_settings.search = settings_file_named(ColourSettingsFileName);
  running_keys = &keys;
  int outcome = 0;
  try {
    run_program(console, state);
    // The screen as the program leaves it stays, as a terminal keeps it.
    display.present(console.screen);
    // The one line a terminal's user reads on standard error after the
    // fatal error stop goes to the browser's console; the page has no
    // command line to name another settings file with.
    if (state.stopped_by) report_to_console(cause_line("kvdemo", *state.stopped_by));
  } catch (const RunCancelled&) {
    outcome = 1;
  }
  running_keys = nullptr;
  return outcome;
}

EMSCRIPTEN_KEEPALIVE char32_t* kvdemo_web_key_buffer() { return key_buffer; }

EMSCRIPTEN_KEEPALIVE int kvdemo_web_key(int length, int flags) {
  if (running_keys == nullptr || length < 0 || length > KeyBufferLength) return 0;
  kvdemo::web::BrowserKeyPress press{std::u32string_view(key_buffer, static_cast<std::size_t>(length)),
                                     (flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0, (flags & 8) != 0};
  std::string key = kvdemo::web::console_key(press);
  if (key.empty()) return 0;
  running_keys->press(std::move(key));
  return 1;
}

EMSCRIPTEN_KEEPALIVE unsigned kvdemo_web_colour(int colour) {
  return colour >= 0 && colour < 16 ? kvdemo::PcPalette[static_cast<std::size_t>(colour)] : 0;
}

EMSCRIPTEN_KEEPALIVE int kvdemo_web_blink_half_period() {
  return static_cast<int>(kvdemo::BlinkHalfPeriod.count());
}

}  // extern "C"
