// The loan program in the page: kvdemo_web_run() runs it once, from its
// start-up sequence through its menu to its end, as web_main.cpp runs the
// demonstration; the page's other entry points are page.cpp's, the same
// for both programs.
#include <emscripten.h>

#include "loan_program/loan_program.hpp"
#include "web/page.hpp"

extern "C" EMSCRIPTEN_KEEPALIVE int kvdemo_web_run() {
  return kvdemo::web::run_on_page("kelvarin", kvdemo::run_loan_program);
}
