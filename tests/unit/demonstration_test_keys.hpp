#pragma once
// The keys of a whole run of the demonstration, and which key wait of the
// run shows what. Each table takes one key per page break and one closing
// key: 3 + 1, 1 + 1, 10 + 1 and 2 + 1 for examples 1 to 4.

#include <string>
#include <vector>

#include "console/run_time_error.hpp"
#include "fake_console.hpp"

namespace kvdemo::testing {

// Indexes into ScriptedKeyboard::shots for a whole run.
namespace run_shot {
inline constexpr int Page1 = 0;
inline constexpr int Page2 = 1;
inline constexpr int Example1Prompt = 2;
inline constexpr int Table1First = 3;
inline constexpr int Table1Close = 6;
inline constexpr int Page3 = 7;
inline constexpr int Example2Prompt = 8;
inline constexpr int Table2First = 9;
inline constexpr int Table2Close = 10;
inline constexpr int Page4 = 11;
inline constexpr int Example3Prompt = 12;  // page 5 is complete here
inline constexpr int Table3First = 13;
inline constexpr int Table3Close = 23;
inline constexpr int Page6 = 24;
inline constexpr int Page7 = 25;
inline constexpr int Example4Prompt = 26;
inline constexpr int Table4First = 27;
inline constexpr int Table4Close = 29;
inline constexpr int Page8 = 30;
inline constexpr int OrderQuestion = 31;  // page 9 is complete here
inline constexpr int PrinterPrompt = 32;
}  // namespace run_shot

struct RunKeys {
  std::string page1 = "1", page2 = "2";
  std::string example1 = "e", table1_close = "c", page3 = "3";
  std::string example2 = "e", table2_close = "c", page4 = "4";
  std::string example3 = "e", table3_close = "c";
  std::string page6 = "6", page7 = "7";
  std::string example4 = "e", table4_close = "c", page8 = "8";
  std::string answer = "N";
};

inline std::vector<std::string> keys_of(const RunKeys& k) {
  std::vector<std::string> keys;
  auto page_breaks = [&](int count) { keys.insert(keys.end(), static_cast<std::size_t>(count), "t"); };
  keys.insert(keys.end(), {k.page1, k.page2, k.example1});
  page_breaks(3);
  keys.insert(keys.end(), {k.table1_close, k.page3, k.example2});
  page_breaks(1);
  keys.insert(keys.end(), {k.table2_close, k.page4, k.example3});
  page_breaks(10);
  keys.insert(keys.end(), {k.table3_close, k.page6, k.page7, k.example4});
  page_breaks(2);
  keys.insert(keys.end(), {k.table4_close, k.page8, k.answer});
  return keys;
}

}  // namespace kvdemo::testing
