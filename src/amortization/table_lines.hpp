#pragma once
// The amortization table as plain lines: the lines the screen table shows,
// in the same order and with the same text, without its page breaks and
// prompts. The heading block keeps its 27 leading blanks (it starts at
// column 28 on the screen), and a row wider than 80 columns stays one line.

#include <string>
#include <vector>

#include "amortization/amortization_table.hpp"

namespace kvdemo {

struct PlainTable {
  // The heading block, the column headings and rule, year lines and "~~~~~"
  // lines, month rows, and, when the loan is paid off, the total interest.
  std::vector<std::string> lines;
  // The figures of every month row, in order.
  std::vector<MonthRow> rows;
  // False when fifty years were not enough (the lines end with December of
  // the last year) or the balance grew past the layout's largest.
  bool paid_off = false;
  TableEnd end = TableEnd::YearLimit;
};

// The table for `loan`, with any payments on top of the regular ones,
// computed as the screen table computes it (in a state of its own). A
// run-time error ("Overflow") is raised as the screen table raises it.
PlainTable plain_table(const LoanScenario& loan, const TableLayout& layout = DemonstrationTableLayout,
                       const ExtraPayments& extras = {});

}  // namespace kvdemo
