/*
 * Checks the caller's findings in a fixed order and returns only the first problem that applies.
 */
#include "platform/terminal_check.hpp"

namespace kvdemo {

std::optional<std::string> terminal_problem(std::optional<std::string_view> term, bool output_is_terminal) {
  if (!output_is_terminal) return "standard output is not a terminal; a colour terminal of at least 80 x 25 is needed";
  // An empty TERM counts as unset; this must precede the next test, which dereferences term.
  if (!term || term->empty()) return "TERM is not set; a colour terminal of at least 80 x 25 is needed";
  if (*term == "dumb") return "TERM is dumb; a terminal that can move the cursor and show colours is needed";
  return std::nullopt;
}

}  // namespace kvdemo
