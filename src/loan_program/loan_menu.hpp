#pragma once
// The loan program's menu: an 80 x 25 screen in the title screen's style and
// colours (the colour settings), with its five choices.

#include <string_view>

#include "console/console.hpp"
#include "settings/colour_settings.hpp"

namespace kvdemo {

enum class MenuChoice {
  Demonstration,  // 1: the guided demonstration, then back to the menu
  ScreenOnly,     // 2: the table on the screen
  PrintOnly,      // 3: the table on the printer
  ScreenAndPrint, // 4: both, the screen first
  Leave,          // ESC
};

// The option's name as the menu and the questions show it.
std::string_view menu_option_name(MenuChoice choice);

// Draws the menu, with `note` (what the last choice did, or nothing) above
// its prompt, and waits for one of its keys: 1 to 4 or ESC. Other keys are
// ignored.
MenuChoice choose_from_menu(Console& console, const ColourSettings& settings, std::string_view note);

}  // namespace kvdemo
