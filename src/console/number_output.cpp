#include "console/number_output.hpp"

#include "console/number_format.hpp"

namespace kvdemo {

// A plain number goes through the fit rule as one text, its trailing blank
// included, so it never starts at the end of a row and breaks across two.
void write_plain(TextScreen& screen, Single value, bool line_end) { screen.write(format_plain(value), line_end); }

void write_plain(TextScreen& screen, Integer value, bool line_end) { screen.write(format_plain(value), line_end); }

void write_picture(TextScreen& screen, Single value, std::string_view picture, bool line_end) {
  screen.write_unfitted(format_picture(value, picture), line_end);
}

}  // namespace kvdemo
