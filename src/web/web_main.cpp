// The demonstration in the page: the entry points the page's script calls.
//
//   kvdemo_web_run()                   one run of the program, from the
//       start-up sequence to its end, reading the settings file the page
//       offers (page_files.hpp). The page calls it through ccall's async
//       mode: it returns at each wait and resolves when the run ends (0)
//       or was cancelled (1). Every run starts afresh: a new screen, new
//       state, nothing kept from the run before.
//   kvdemo_web_key(length, flags)      a key press, its KeyboardEvent.key
//       written as code points into kvdemo_web_key_buffer(); flags: 1 Ctrl,
//       2 Alt, 4 Meta, 8 AltGr. 1 when the program takes it (the page then
//       keeps the browser from acting on it), 0 when it is the browser's or
//       no run is going.
//   kvdemo_web_colour(n)               the 24-bit colour of PC colour n.
//   kvdemo_web_blink_half_period()     in milliseconds.
//
// All but the first are page.cpp's, the same for the loan program
// (loan_web_main.cpp).
#include <emscripten.h>

#include "program/program.hpp"
#include "web/page.hpp"

extern "C" EMSCRIPTEN_KEEPALIVE int kvdemo_web_run() { return kvdemo::web::run_on_page("kvdemo", kvdemo::run_program); }
