#pragma once
#include "console/console.hpp"
#include "settings/colour_settings.hpp"

namespace kvdemo {

// Draws the title screen in the configured colours, waits for one key, and
// clears the screen in setting 2 on setting 12.
void show_title_screen(Console& console, const ColourSettings& settings);

}  // namespace kvdemo
