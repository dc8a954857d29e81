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

// Asks for the loan, in this order: the kind of payments (F or D), Total
// Balance, Interest rate, for fixed payments the Monthly payment (for
// falling payments the first payment is shown, computed from the balance),
// Month to start and Year to start. A refused answer gets a one-line
// message and the same question again, with the answer still in its field
// to be put right. A fixed payment that does not cover the first month's
// interest is taken, with a warning that stays on the screen. ESC at any
// question gives nothing: back to the menu.
std::optional<LoanFigures> ask_loan_figures(Console& console, const ColourSettings& settings, MenuChoice option);

}  // namespace kvdemo
