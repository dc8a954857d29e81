#pragma once
#include <string_view>

#include "amortization/amortization_table.hpp"
#include "console/console.hpp"

namespace kvdemo {

// The guided demonstration: the frame, nine pages with four worked examples,
// and the closing order-form question. Returns with 7 on 0 in force.
void run_demonstration(Console& console, AmortizationState& state);

// Whether the key that answers "Print-out order form? (Y/N)" prints the
// form: Y, in either case.
bool prints_order_form(std::string_view answer);

}  // namespace kvdemo
