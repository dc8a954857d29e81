#pragma once
// The order form's bytes exactly as the printer receives them, from the
// fixture that the end-to-end tests compare with too (order_form.prn): 20
// lines, each ended by carriage return and line feed, the spacing lines one
// blank, the last line a form feed.

#include <cstddef>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#ifndef KVDEMO_TEST_SUPPORT_DIR
#error "the build names the folder of the test fixtures (KVDEMO_TEST_SUPPORT_DIR)"
#endif

namespace kvdemo::testing {

inline const std::string& order_form_bytes() {
  static const std::string bytes = [] {
    std::ifstream in(KVDEMO_TEST_SUPPORT_DIR "/order_form.prn", std::ios::binary);
    if (!in) throw std::runtime_error("no fixture " KVDEMO_TEST_SUPPORT_DIR "/order_form.prn");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  return bytes;
}

// The form's first `count` lines, each with its line end.
inline std::string order_form_lines(std::size_t count) {
  const std::string& bytes = order_form_bytes();
  std::size_t end = 0;
  for (std::size_t i = 0; i < count; ++i) {
    end = bytes.find("\r\n", end);
    if (end == std::string::npos) throw std::runtime_error("the order form has fewer lines");
    end += 2;
  }
  return bytes.substr(0, end);
}

}  // namespace kvdemo::testing
