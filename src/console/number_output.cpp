#include "console/number_output.hpp"

#include "console/number_format.hpp"

namespace kvdemo {

// A plain number goes through the fit rule as one text, its trailing blank
// included, so it never starts at the end of a row and breaks across two.
void write_plain(TextScreen& screen, Single value) { screen.write(format_plain(value)); }

void write_plain(TextScreen& screen, Integer value) { screen.write(format_plain(value)); }

void write_picture(TextScreen& screen, Single value, std::string_view picture) {
  screen.write_unfitted(format_picture(value, picture));
}

void write_plain_line(TextScreen& screen, Single value) { screen.write_line(format_plain(value)); }

void write_plain_line(TextScreen& screen, Integer value) { screen.write_line(format_plain(value)); }

void write_picture_line(TextScreen& screen, Single value, std::string_view picture) {
  write_picture(screen, value, picture);
  screen.line_end();
}

}  // namespace kvdemo
