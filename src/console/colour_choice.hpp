#pragma once
// The colours the program is asked to draw in (--colours, KVDEMO_COLOURS):
// what each choice means is said where the terminal acts on it
// (platform/terminal_colours.hpp).

#include <optional>
#include <string_view>

namespace kvdemo {

enum class ColourChoice { Auto, Pc, TrueColour, Cube256, Ansi16 };

inline constexpr std::string_view ColoursOption = "--colours";
inline constexpr const char* ColoursVariable = "KVDEMO_COLOURS";
// The values' names, as the help shows them.
inline constexpr std::string_view ColourChoiceNames = "auto|pc|truecolor|256|16";

// "auto", "pc", "truecolor", "256" or "16"; nothing for any other text.
constexpr std::optional<ColourChoice> parse_colour_choice(std::string_view text) {
  if (text == "auto") return ColourChoice::Auto;
  if (text == "pc") return ColourChoice::Pc;
  if (text == "truecolor") return ColourChoice::TrueColour;
  if (text == "256") return ColourChoice::Cube256;
  if (text == "16") return ColourChoice::Ansi16;
  return std::nullopt;
}

}  // namespace kvdemo
