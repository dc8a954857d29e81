#include "demonstration/demo_frame.hpp"

#include "console/strings.hpp"

namespace kvdemo {

namespace {
constexpr int FrameColumn = 8;
constexpr int FrameWidth = 64;
constexpr int TitleRow = 4;
constexpr int FirstPanelRow = 5;
constexpr int LastPanelRow = 18;
constexpr int BottomBarRow = 19;
constexpr int PromptRow = 22;
constexpr int FrameBackground = 4;
constexpr int TitleForeground = 11;
constexpr int PromptForeground = 14;
constexpr int PromptBackground = 0;
}  // namespace

void draw_demo_frame(Console& console) {
  TextScreen& screen = console.screen;
  // No colours are set before this clear: around the frame the screen keeps
  // the background that the title screen left.
  screen.clear();

  screen.locate(TitleRow, FrameColumn);
  screen.set_colours(TitleForeground, FrameBackground);
  screen.write_line(blanks(2) + blanks(25) + "Instructions" + blanks(25));

  // Each row: border, panel, separator, panel, border. The border cells of
  // row 5 still carry the title bar's foreground.
  for (int row = FirstPanelRow; row <= LastPanelRow; ++row) {
    screen.locate(row, FrameColumn);
    screen.write(blanks(2));
    screen.set_colours(PageForeground, PanelBackground);
    screen.write(blanks(29));
    screen.set_background(FrameBackground);
    screen.write(blanks(2));
    screen.set_colours(PageForeground, PanelBackground);
    screen.write(blanks(29));
    screen.set_background(FrameBackground);
    screen.write_line(blanks(2));
  }

  screen.locate(BottomBarRow, FrameColumn);
  screen.write_line(blanks(FrameWidth));

  screen.locate(PromptRow, FrameColumn);
  screen.set_colours(PromptForeground, PromptBackground);
  screen.write_line("Press any key.");

  screen.set_colours(PageForeground, PanelBackground);
}

void clear_panels(Console& console) {
  TextScreen& screen = console.screen;
  // Columns 11 to 68 only: the outer margin columns 10 and 69 are never
  // reached by text and stay as the frame drew them.
  for (int row = FirstPanelRow; row <= LastPanelRow; ++row) {
    screen.locate(row, LeftTextColumn);
    screen.set_colours(PageForeground, PanelBackground);
    screen.write(blanks(28));
    screen.set_background(FrameBackground);
    screen.write(blanks(2));
    screen.set_colours(PageForeground, PanelBackground);
    screen.write_line(blanks(28));
  }
  screen.set_colours(PageForeground, PanelBackground);
}

void write_panel_line(Console& console, PanelSide panel, int row, std::string_view text) {
  console.screen.locate(row, text_column(panel));
  console.screen.write_line(text);
}

}  // namespace kvdemo
