#pragma once
// The colour settings: 24 values read at start-up from the file "CLRVALUE".

#include <array>
#include <string>

#include "console/console.hpp"
#include "errors/source_location.hpp"
#include "numbers/types.hpp"
#include "settings/settings_file.hpp"

namespace kvdemo {

// The colour pairs that the title screen uses, by the position of their
// foreground: position k is a foreground and position k + 10 its background.
// The other fourteen positions are read and not used.
enum class ColourPair : int {
  AfterTitle = 2,   // the screen the title screen leaves: around the demonstration frame
  TitleScreen = 7,  // the whole title screen, its outer bars and the version line
  MiddleBars = 8,   // the middle bar of each band
  TitleBox = 9,     // the title, on its box
  Notice = 10,      // the four lines of the maker's notice
};
inline constexpr int BackgroundPositionOffset = 10;

struct ColourSettings {
  // Positions 1 to 24 in file order; all 0 until the file has been read.
  std::array<Integer, 24> values{};
  // Where the file is looked for (settings/settings_file.hpp).
  SettingsFileSearch search;
  // The file they were read from, as messages name it: "CLRVALUE" in the
  // current directory, or the place where it was found, or the file named.
  std::string file_name = ColourSettingsFileName;

  Integer position(int k) const { return values.at(static_cast<std::size_t>(k - 1)); }
  // A pair's colour as the screen is handed it: a foreground must be 0 to
  // 31, a background 0 to 15. Any other value is "Illegal function call",
  // raised at `where` with a cause that names the file, the position and
  // the value ("CLRVALUE: value 10 is 99, not a colour (0-31)").
  Integer foreground(ColourPair pair, SourceLocation where = SourceLocation::current()) const;
  Integer background(ColourPair pair, SourceLocation where = SourceLocation::current()) const;
};

// Finds the file as settings.search says, keeps its name in
// settings.file_name and reads its 24 values: one read of 13, a second read
// of 11, then closes the file. Draws nothing.
void read_colour_settings(Console& console, ColourSettings& settings);

}  // namespace kvdemo
