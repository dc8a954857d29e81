#include "loan_program/loan_menu.hpp"

#include <array>

#include "console/keys.hpp"
#include "screens/title_screen.hpp"

namespace kvdemo {

namespace {

constexpr std::string_view Title = "KELVARIN Loan Amortization";

// Fixed places, as on the title screen: two bands, the title box with the
// version under it, the choices in the notice colours, the note and the
// prompt. Nothing is written with a line end on the last rows, so nothing
// scrolls.
constexpr int UpperBandRow = 2;
constexpr int BoxRow = 6;
constexpr int BoxColumn = 26;
constexpr int VersionRow = 10;
constexpr int VersionColumn = 34;
constexpr int FirstChoiceRow = 12;
constexpr int ChoiceColumn = 22;
constexpr int LowerBandRow = 18;
constexpr int NoteRow = 22;
constexpr int PromptRow = 23;
constexpr int PromptColumn = 22;
constexpr int PromptForeground = Yellow;

// The box is 30 columns wide: the title and two blanks on either side, to
// column 55.
static_assert(BoxColumn + 2 + static_cast<int>(Title.size()) + 2 - 1 == 55);

struct Choice {
  std::string_view key;
  MenuChoice choice;
  std::string_view line;
};
constexpr std::array<Choice, 5> Choices{{
    {"1", MenuChoice::Demonstration, "1    See the demonstration"},
    {"2", MenuChoice::ScreenOnly, "2    Display on the screen only"},
    {"3", MenuChoice::PrintOnly, "3    Print-out only"},
    {"4", MenuChoice::ScreenAndPrint, "4    Both: the screen, then the print-out"},
    {EscapeKey, MenuChoice::Leave, "ESC  Leave KELVARIN"},
}};

constexpr std::string_view Prompt = "Press 1, 2, 3 or 4 (ESC to leave).";

void draw_menu(TextScreen& screen, const ColourSettings& settings, std::string_view note) {
  write_title_head(screen, settings, {UpperBandRow, BoxRow, BoxColumn, Title, VersionRow, VersionColumn});

  set_colour_pair(screen, settings, ColourPair::Notice);
  for (std::size_t i = 0; i < Choices.size(); ++i) {
    screen.locate(FirstChoiceRow + static_cast<int>(i), ChoiceColumn);
    screen.write(Choices[i].line);
  }

  set_colour_pair(screen, settings, ColourPair::TitleScreen);
  screen.locate(LowerBandRow, 1);
  write_title_band(screen, settings);

  screen.set_colours(PromptForeground, settings.background(ColourPair::TitleScreen));
  if (!note.empty()) {
    screen.locate(NoteRow, PromptColumn);
    screen.write(note);
  }
  screen.locate(PromptRow, PromptColumn);
  screen.write(Prompt);
}

}  // namespace

std::string_view menu_option_name(MenuChoice choice) {
  switch (choice) {
    case MenuChoice::Demonstration: return "The demonstration";
    case MenuChoice::ScreenOnly: return "Display on the screen only";
    case MenuChoice::PrintOnly: return "Print-out only";
    case MenuChoice::ScreenAndPrint: return "The screen, then the print-out";
    case MenuChoice::Leave: return "Leave KELVARIN";
  }
  return {};
}

MenuChoice choose_from_menu(Console& console, const ColourSettings& settings, std::string_view note) {
  draw_menu(console.screen, settings, note);
  for (;;) {
    wait_for_key(console);
    for (const Choice& choice : Choices) {
      if (console.LastKey == choice.key) return choice.choice;
    }
  }
}

}  // namespace kvdemo
