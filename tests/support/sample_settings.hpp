#pragma once
// The sample settings file's text, as the repository's CLRVALUE holds it:
// white on blue bars, yellow middle bars, a white title on a red box, light
// cyan notice lines, light grey on black around the demonstration.

#include <array>

#include "numbers/types.hpp"

namespace kvdemo::testing {

inline constexpr const char* SampleSettings =
    "7, 7, 7, 7, 7, 7, 15, 14, 15, 11, 0, 0, 0\r\n0, 0, 0, 1, 1, 4, 1, 0, 0, 0, 0\r\n";
// Its 24 values, in file order.
inline constexpr std::array<Integer, 24> SampleSettingsValues = {7, 7, 7, 7, 7, 7, 15, 14, 15, 11, 0, 0,
                                                                 0, 0, 0, 0, 1, 1, 4,  1,  0, 0, 0, 0};

}  // namespace kvdemo::testing
