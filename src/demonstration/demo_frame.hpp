#pragma once
// The demonstration's fixed screen: a red frame with the "Instructions" title
// bar, two blue text panels side by side, a red bottom bar and the
// "Press any key." line below it.

#include <string_view>

#include "console/console.hpp"

namespace kvdemo {

enum class PanelSide { Left, Right };

// Where the frame and its panels stand, and their colours.
namespace demo_frame {

// The frame: rows 4 to 19, columns 8 to 71.
inline constexpr int FrameColumn = 8;
inline constexpr int FrameWidth = 64;
inline constexpr int TitleRow = 4;
inline constexpr int FirstPanelRow = 5;
inline constexpr int LastPanelRow = 18;
inline constexpr int BottomBarRow = 19;

// Across each row from 5 to 18: a border, the left panel, the separator,
// the right panel and a border.
inline constexpr int BorderWidth = 2;
inline constexpr int PanelWidth = 29;
inline constexpr int SeparatorWidth = 2;
inline constexpr int LeftPanelColumn = FrameColumn + BorderWidth;          // 10
inline constexpr int SeparatorColumn = LeftPanelColumn + PanelWidth;       // 39
inline constexpr int RightPanelColumn = SeparatorColumn + SeparatorWidth;  // 41
static_assert(RightPanelColumn + PanelWidth + BorderWidth == FrameColumn + FrameWidth);

// The title bar's text, at a fixed column (35 to 46).
inline constexpr std::string_view FrameTitle = "Instructions";
inline constexpr int FrameTitleColumn = 35;

// The prompt line below the frame; the closing order-form question is
// written over it, at the same place and in the same colours.
inline constexpr std::string_view FramePrompt = "Press any key.";
inline constexpr int PromptRow = 22;
inline constexpr int PromptColumn = FrameColumn;

// Where the panels' text goes: one row and one column in from each panel's
// edges, so rows 6 to 17 and at most 27 characters a line, from column 11
// in the left panel and from column 42 in the right one.
inline constexpr int LeftTextColumn = LeftPanelColumn + 1;
inline constexpr int RightTextColumn = RightPanelColumn + 1;
inline constexpr int FirstTextRow = FirstPanelRow + 1;
inline constexpr int LastTextRow = LastPanelRow - 1;
inline constexpr int PanelLineWidth = PanelWidth - 2;

// The frame's colours.
inline constexpr int FrameBackground = Red;
inline constexpr int TitleForeground = LightCyan;
inline constexpr int PromptForeground = Yellow;
inline constexpr int PromptBackground = Black;

// The colours of the panels' texts.
inline constexpr int PageForeground = LightGreen;
inline constexpr int OutcomeForeground = Yellow;
inline constexpr int StarForeground = Yellow + Blinking;
inline constexpr int PanelBackground = Blue;

constexpr int text_column(PanelSide panel) { return panel == PanelSide::Left ? LeftTextColumn : RightTextColumn; }

}  // namespace demo_frame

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
