#pragma once
// The questions that options 2 to 4 ask: the kind of payments, then the
// figures of the loan, each answered in a field at a fixed place on the
// screen with the line editor and checked as it is given.

#include <optional>

#include "console/console.hpp"
#include "loan_program/loan_figures.hpp"
#include "loan_program/loan_menu.hpp"
#include "settings/colour_settings.hpp"

namespace kvdemo {

// The answers as they were typed, kept from one visit to the questions to
// the next: each question starts with its last answer in its field, so
// that a what-if changes one figure and Enter takes the rest.
struct LoanAnswers {
  std::optional<PaymentMode> payment_mode;
  std::string balance;
  std::string rate;
  std::string payment;  // empty: the loan was given by its term
  std::string term;     // years ("30"), or months with an m ("18m")
  std::string month;
  std::string year;
  std::string extra;  // "100" or "100@3/2027"; empty: none
  std::string lumps;  // "2500@12/2030 1000@6/2031"; empty: none
};

// Asks for the loan, in this order: the kind of payments (F or D, or Enter
// for the kind shown), Total Balance, Interest rate; for fixed payments the
// Monthly payment, or Enter to give the Term in years (or months, as 18m)
// instead (for decreasing payments the first payment is shown, computed
// from the balance); Month to start, Year to start; an extra each month
// (from the first month, or from the month given after an @) and lump sums
// in single months, each left empty for none. A refused answer gets a
// one-line message and the same question again, with the answer still in
// its field to be put right. A fixed payment that does not cover the first
// month's interest is taken, with a warning that stays on the screen. ESC
// at any question gives nothing: back to the menu. Every answer taken is
// kept in `answers` for the next visit.
std::optional<LoanFigures> ask_loan_figures(Console& console, const ColourSettings& settings, MenuChoice option,
                                            LoanAnswers& answers);

}  // namespace kvdemo
