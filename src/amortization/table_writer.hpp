#pragma once
// Where the amortization table goes.
//
// The table (amortization_table.cpp) computes every figure of every month
// and makes the text of every piece of every line once, in the order the
// screen shows them, and hands each piece to a TableWriter as soon as it is
// made. The writer only places the pieces: on the text screen, with the
// table's page breaks and its closing key wait (show_amortization_table), or
// in plain lines (table_lines.hpp). A run-time error raised while a row is
// computed ("Overflow") therefore stops every writer at the same piece.

#include <string_view>

#include "numbers/types.hpp"

namespace kvdemo {

// The figures of one month row, as the table stores them.
struct MonthRow {
  int number = 0;  // the payment's number: 1 for the first month
  int month = 0;   // 1 (January) to 12 (December)
  Integer year = 0;
  Single balance = 0;  // at the start of the month
  // Made this month, its extra included (in a payoff month, balance and
  // interest).
  Single payment = 0;
  Single extra = 0;  // the extra planned for this month (ExtraPayments), 0 without one
  Single interest = 0;
  Single principal = 0;  // payment less interest
  Single new_balance = 0;
  Single total_interest = 0;  // so far
};

class TableWriter {
 public:
  virtual ~TableWriter() = default;

  // The table starts on a fresh page.
  virtual void begin_table() = 0;
  // The next text starts at this row and column (a line of the heading block).
  virtual void locate(int row, int column) = 0;
  // Text at the cursor: words and plain numbers, with the text screen's fit rule.
  virtual void write(std::string_view text) = 0;
  // A picture's text, written character by character without the fit rule.
  virtual void write_unfitted(std::string_view text) = 0;
  virtual void line_end() = 0;
  // One counted step of the table; which lines count, and when a page is
  // full, is said at TablePageLength (amortization_table.hpp).
  virtual void count_line() = 0;
  // A month row has been written, line end and count included.
  virtual void month_row(const MonthRow& row) = 0;
  // The closing lines (the total interest) have been written: the screen
  // adds its prompt and waits for the key that closes the table.
  virtual void close_table() = 0;
};

}  // namespace kvdemo
