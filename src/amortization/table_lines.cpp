#include "amortization/table_lines.hpp"

namespace kvdemo {

namespace {

// Gathers the pieces of the table into lines. Lines have no rows: text that
// starts at a column starts with blanks up to it.
class TableLines : public TableWriter {
 public:
  explicit TableLines(PlainTable& table) : table_(table) {}
  void begin_table() override {}
  void locate(int, int column) override {
    const auto blanks = static_cast<std::size_t>(column - 1);
    if (line_.size() < blanks) line_.resize(blanks, ' ');
  }
  void write(std::string_view text) override { line_ += text; }
  void write_unfitted(std::string_view text) override { line_ += text; }
  void line_end() override {
    table_.lines.push_back(std::move(line_));
    line_.clear();
  }
  void count_line() override {}
  void month_row(const MonthRow& row) override { table_.rows.push_back(row); }
  void close_table() override { table_.paid_off = true; }

 private:
  PlainTable& table_;
  std::string line_;
};

}  // namespace

PlainTable plain_table(const LoanScenario& loan, const TableLayout& layout, const ExtraPayments& extras) {
  PlainTable table;
  TableLines lines(table);
  AmortizationState state;
  state.loan = loan;
  state.extras = extras;
  table.end = write_amortization_table(lines, state, layout);
  return table;
}

}  // namespace kvdemo
