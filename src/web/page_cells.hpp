#pragma once
// Page 0 of the text screen as the page draws it: for each of the 2,000
// cells, from the top left row by row, four bytes: the character it shows (a
// printable one or a blank), its foreground (0-15), its background (0-7),
// and 1 when it blinks, else 0. The page hides the blinking cells itself in
// the blink's hidden phase.

#include <array>
#include <cstdint>

#include "console/text_screen.hpp"

namespace kvdemo::web {

inline constexpr int BytesPerCell = 4;
using PageCells = std::array<std::uint8_t, static_cast<std::size_t>(TextScreen::Rows * TextScreen::Columns * BytesPerCell)>;

void encode_page(const TextScreen& screen, PageCells& cells);

}  // namespace kvdemo::web
