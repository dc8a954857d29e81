#pragma once
// Writing numbers on the text screen. A plain number's text is subject to
// the fit rule as a whole, trailing blank included; a picture's text is
// written character by character without it.

#include <string_view>

#include "console/text_screen.hpp"
#include "console/types.hpp"

namespace kvdemo {

void write_plain(TextScreen& screen, Single value);
void write_plain(TextScreen& screen, Integer value);
void write_picture(TextScreen& screen, Single value, std::string_view picture);
// The same, each followed by a line end.
void write_plain_line(TextScreen& screen, Single value);
void write_plain_line(TextScreen& screen, Integer value);
void write_picture_line(TextScreen& screen, Single value, std::string_view picture);

}  // namespace kvdemo
