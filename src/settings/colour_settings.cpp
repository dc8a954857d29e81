#include "settings/colour_settings.hpp"

#include <memory>
#include "console/source_location.hpp"
#include <span>

#include "console/numeric_input.hpp"

namespace kvdemo {

void read_colour_settings(Console& console, ColourSettings& settings) {
  const auto here = SourceLocation::current();
  // File number 1, opened for sequential input; it is closed when this
  // function leaves, also when a read fails.
  const std::unique_ptr<ByteSource> file = console.files.open_for_input(ColourSettingsFileName, here);
  NumericInput input(*file);
  const std::span<Integer> positions(settings.values);
  input.read_integers(positions.first(13));     // positions 1 to 13
  input.read_integers(positions.subspan(13));   // positions 14 to 24
}

}  // namespace kvdemo
