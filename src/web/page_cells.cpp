/*
 * Flattens page 0 into consecutive four-byte groups: the cell at index 80 starts at byte 320. The
 * order of the writes is the layout.
 */
#include "web/page_cells.hpp"

namespace kvdemo::web {

void encode_page(const TextScreen& screen, PageCells& cells) {
  std::size_t at = 0;
  for (const Cell& cell : screen.page(0)) {
    const CellLook look = look_of(cell);
    cells[at++] = static_cast<std::uint8_t>(look.character);
    cells[at++] = look.foreground;
    cells[at++] = look.background;
    cells[at++] = attribute_blinks(cell.attribute) ? 1 : 0;
  }
}

}  // namespace kvdemo::web
