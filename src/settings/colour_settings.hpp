#pragma once
// The colour settings: 24 values read at start-up from the file "CLRVALUE".

#include <array>

#include "console/console.hpp"
#include "console/types.hpp"

namespace kvdemo {

struct ColourSettings {
  // Positions 1 to 24 in file order; all 0 until the file has been read.
  std::array<Integer, 24> values{};
  Integer position(int k) const { return values.at(static_cast<std::size_t>(k - 1)); }
};

inline constexpr const char* ColourSettingsFileName = "CLRVALUE";

// Reads the 24 values: one read of 13, a second read of 11, then closes the
// file. Draws nothing.
void read_colour_settings(Console& console, ColourSettings& settings);

}  // namespace kvdemo
