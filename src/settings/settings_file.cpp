/*
 * Builds the two kinds of search, one named file or a list of places, and opens the file a search
 * leads to. A named search tries its single file and lets that error stand; a list is tried in
 * order.
 */
#include "settings/settings_file.hpp"

#include <utility>

#include "errors/run_time_error.hpp"

namespace kvdemo {

SettingsFileSearch settings_file_named(std::string name) {
  SettingsFileSearch search;
  search.places = {{name, name}};
  search.named = true;
  return search;
}

SettingsFileSearch settings_file_in(std::vector<FilePlace> places) {
  SettingsFileSearch search;
  search.places = std::move(places);
  return search;
}

OpenedSettingsFile open_settings_file(FileSystem& files, const SettingsFileSearch& search, SourceLocation where) {
  if (search.named) {
    const std::string& name = search.places.at(0).name;
    return {files.open_for_input(name, where), name};
  }
  for (const FilePlace& place : search.places) {
    // A null result means "not here" and moves on to the next place; an error raised by the call
    // leaves the loop.
    if (auto file = files.open_if_present(place.name, where)) return {std::move(file), place.name};
  }
  raise_run_time_error(FileNotFound, where, missing_settings_cause(search.places));
}

std::string missing_settings_cause(std::span<const FilePlace> places) {
  std::string cause = std::string(ColourSettingsFileName) + ": no such file in ";
  for (std::size_t i = 0; i < places.size(); ++i) {
    // Three places join as "A, B or C": i = 1 adds a comma, i = 2, the last, adds " or ".
    if (i > 0) cause += i + 1 == places.size() ? " or " : ", ";
    cause += places[i].shown;
  }
  return cause + SettingsOptionHint;
}

}  // namespace kvdemo
