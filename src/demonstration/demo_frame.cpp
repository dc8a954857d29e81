#include "demonstration/demo_frame.hpp"

#include "console/strings.hpp"

namespace kvdemo {

using namespace demo_frame;

namespace {

constexpr int FrameEnd = FrameColumn + FrameWidth;  // the column after the frame

// From the cursor on: blanks in the page colours for one panel, the
// separator in the frame's colour, blanks for the other panel.
void write_panels_and_separator(TextScreen& screen, int panel_blanks) {
  screen.set_colours(PageForeground, PanelBackground);
  screen.write(blanks(panel_blanks));
  screen.set_background(FrameBackground);
  screen.write(blanks(SeparatorWidth));
  screen.set_colours(PageForeground, PanelBackground);
  screen.write(blanks(panel_blanks));
}

}  // namespace

void draw_demo_frame(Console& console) {
  TextScreen& screen = console.screen;
  // No colours are set before this clear: around the frame the screen keeps
  // the background that the title screen left.
  screen.clear();

  screen.locate(TitleRow, FrameColumn);
  screen.set_colours(TitleForeground, FrameBackground);
  const int title_end = FrameTitleColumn + static_cast<int>(FrameTitle.size());
  screen.write_line(blanks(FrameTitleColumn - FrameColumn) + std::string(FrameTitle) + blanks(FrameEnd - title_end));

  // Each row: border, panel, separator, panel, border. The border cells of
  // row 5 still carry the title bar's foreground.
  for (int row = FirstPanelRow; row <= LastPanelRow; ++row) {
    screen.locate(row, FrameColumn);
    screen.write(blanks(BorderWidth));
    write_panels_and_separator(screen, PanelWidth);
    screen.set_background(FrameBackground);
    screen.write_line(blanks(BorderWidth));
  }

  screen.locate(BottomBarRow, FrameColumn);
  screen.write_line(blanks(FrameWidth));

  screen.locate(PromptRow, PromptColumn);
  screen.set_colours(PromptForeground, PromptBackground);
  screen.write_line(FramePrompt);

  screen.set_colours(PageForeground, PanelBackground);
}

void clear_panels(Console& console) {
  TextScreen& screen = console.screen;
  // Each panel but its outer margin column (10 and 69), which no text
  // reaches and which stays as the frame drew it: columns 11 to 38 and 41
  // to 68, with the separator between them.
  for (int row = FirstPanelRow; row <= LastPanelRow; ++row) {
    screen.locate(row, LeftTextColumn);
    write_panels_and_separator(screen, PanelWidth - 1);
    screen.line_end();
  }
  screen.set_colours(PageForeground, PanelBackground);
}

void write_panel_line(Console& console, PanelSide panel, int row, std::string_view text) {
  console.screen.locate(row, text_column(panel));
  console.screen.write_line(text);
}

}  // namespace kvdemo
