#pragma once
// The demonstration's fixed screen: a red frame with the "Instructions" title
// bar, two blue text panels side by side, a red bottom bar and the
// "Press any key." line below it.

#include <string_view>

#include "console/console.hpp"

namespace kvdemo {

enum class PanelSide { Left, Right };

// Where the panels' text goes: rows 6 to 17, 27 characters at most a line.
inline constexpr int LeftTextColumn = 11;
inline constexpr int RightTextColumn = 42;
inline constexpr int FirstTextRow = 6;
inline constexpr int LastTextRow = 17;
inline constexpr int PanelLineWidth = 27;

// The colours of the panels' texts.
inline constexpr int PageForeground = 10;
inline constexpr int OutcomeForeground = 14;
inline constexpr int StarForeground = 30;
inline constexpr int PanelBackground = 1;

constexpr int text_column(PanelSide panel) { return panel == PanelSide::Left ? LeftTextColumn : RightTextColumn; }

// Clears the screen in the colours current on entry, draws the frame and
// the prompt line, and leaves 10 on 1 current.
void draw_demo_frame(Console& console);
// Blanks both panels and repaints the separator; leaves 10 on 1 current and
// the cursor at row 19, column 1.
void clear_panels(Console& console);
// One panel line at its row and the panel's text column, in the colours
// current, followed by a line end.
void write_panel_line(Console& console, PanelSide panel, int row, std::string_view text);

}  // namespace kvdemo
