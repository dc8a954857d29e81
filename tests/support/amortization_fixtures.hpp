#pragma once
// Running a whole amortization table over a scripted keyboard, and reading
// its pages back: every page is the screen as it stood at a key wait (a page
// break or the closing prompt), and a table cut short after fifty years adds
// the screen as it was left.

#include <string>
#include <vector>

#include "amortization/amortization_table.hpp"
#include "fake_console.hpp"

namespace kvdemo::testing {

// The table's column heading and its rule, and the prompt at every page break.
inline const std::string TableHeading = "Month     Balance    Payment  Interest  Principal  Balance    Tot.Int";
inline const std::string TableRule = "~~~~~~~~~ ~~~~~~~~~  ~~~~~~~  ~~~~~~~~  ~~~~~~~~~  ~~~~~~~~~  ~~~~~~~~~";
inline const std::string PagePrompt = "To continue, press any key.";

inline LoanScenario loan_of(Single amount, Single annual_rate, Single monthly_payment, Single start_month,
                            Integer start_year, PaymentMode payment_mode = Fixed) {
  LoanScenario loan;
  loan.amount = amount;
  loan.annual_rate = annual_rate;
  loan.monthly_payment = monthly_payment;
  loan.start_month = start_month;
  loan.start_year = start_year;
  loan.payment_mode = payment_mode;
  return loan;
}

// An extra of `amount` every month from `from` on.
inline ExtraPayments monthly_extra(Single amount, TableMonth from) {
  ExtraPayments extras;
  extras.monthly = amount;
  extras.monthly_from = from;
  return extras;
}

// One month row found on a page, with the year line it stands under.
struct TableRow {
  int page = 0;  // 0 for the first page
  int row = 0;   // screen row, 1 to 24
  int year = 0;
  std::string month;  // the name, without its padding
  std::string text;   // the whole screen row, 80 characters
};

// An 80-character screen row holding the given text from column 1.
inline std::string screen_row(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

struct TableRun {
  explicit TableRun(const LoanScenario& loan, std::vector<std::string> keys = std::vector<std::string>(60, "k"))
      : t(std::move(keys)) {
    state.loan = loan;
    state.TableLineCount = 0;
    show_amortization_table(t.console, state);
  }

  TestConsole t;
  AmortizationState state;

  const std::vector<ScreenShot>& shots() const { return t.keyboard.shots; }
  const TextScreen& screen() const { return t.console.screen; }

  // The pages in order: the screen at each key wait, then the screen as it
  // was left if the table returned without a wait at its end.
  std::vector<const TextScreen*> pages() const {
    std::vector<const TextScreen*> out;
    for (const auto& shot : shots()) out.push_back(&shot.screen);
    if (out.empty() || out.back()->page(0) != screen().page(0)) out.push_back(&screen());
    return out;
  }

  std::vector<TableRow> month_rows() const {
    static const char* const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    std::vector<TableRow> rows;
    int year = 0;
    const auto all = pages();
    for (std::size_t p = 0; p < all.size(); ++p) {
      for (int r = 1; r <= 24; ++r) {
        const std::string text = all[p]->row_text(r);
        if (is_year_line(text)) {
          year = std::stoi(text.substr(1, 4));
          continue;
        }
        for (const char* name : names) {
          std::string padded(name);
          padded.resize(9, ' ');
          if (text.compare(0, 9, padded) == 0) rows.push_back({static_cast<int>(p), r, year, name, text});
        }
      }
    }
    return rows;
  }

 private:
  static bool is_year_line(const std::string& text) {
    if (text[0] != ' ' || text[5] != ' ') return false;
    for (int i = 1; i <= 4; ++i) {
      if (text[static_cast<std::size_t>(i)] < '0' || text[static_cast<std::size_t>(i)] > '9') return false;
    }
    return text.find_first_not_of(' ', 5) == std::string::npos;
  }
};

}  // namespace kvdemo::testing
