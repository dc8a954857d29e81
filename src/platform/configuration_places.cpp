/*
 * Builds the ordered list of paths to try for a configuration file, without checking that any
 * exists. The two-argument overload gathers this process's facts and hands them to the
 * three-argument one, which works from those facts alone. A home, executable or install folder
 * that is missing or relative adds no place, while the bare file name is in the list whatever the
 * facts.
 */
#include "platform/configuration_places.hpp"

#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "platform/process.hpp"

// Set by the build: the data folder of the prefix it installs to.
#ifndef KVDEMO_INSTALL_DATADIR
#define KVDEMO_INSTALL_DATADIR "/usr/local/share"
#endif

namespace kvdemo {

namespace {

namespace fs = std::filesystem;

bool is_absolute(const std::optional<std::string>& path) { return path && path->starts_with('/'); }

// The folder `folder` in `directory`, and the file in it.
FilePlace place_in(const fs::path& directory, std::string_view folder, std::string_view file_name) {
  // Normalizing is textual, touching no disk and following no links; it lets add() below recognize
  // equal places by comparing strings.
  const fs::path shown = (directory / folder).lexically_normal();
  return {(shown / file_name).string(), shown.string()};
}

// The program's own file, as the system names it (symbolic links resolved).
std::optional<std::string> executable_path() {
  std::string path(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  // readlink cuts a long path short without an error, so a result that fills the buffer may be
  // incomplete and is refused.
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return std::nullopt;
  path.resize(static_cast<std::size_t>(length));
  return path;
}

}  // namespace

std::vector<FilePlace> configuration_file_places(const ConfigurationPlaceFacts& facts, std::string_view folder,
                                                 std::string_view file_name) {
  std::vector<FilePlace> places{{std::string(file_name), current_directory_words(facts.current_directory)}};
  const auto add = [&](FilePlace place) {
    for (const FilePlace& earlier : places) {
      // The earlier place keeps its rank.
      if (earlier.name == place.name) return;
    }
    places.push_back(std::move(place));
  };
  // A relative $XDG_CONFIG_HOME is not used, as if it were not set.
  if (is_absolute(facts.config_home)) {
    add(place_in(*facts.config_home, folder, file_name));
  } else if (is_absolute(facts.home)) {
    add(place_in(fs::path(*facts.home) / ".config", folder, file_name));
  }
  if (is_absolute(facts.executable)) {
    // For /usr/local/bin/tool this gives /usr/local/share, which the install folder may repeat;
    // add() then drops the second.
    const fs::path bindir = fs::path(*facts.executable).parent_path();
    add(place_in(bindir.parent_path() / "share", folder, file_name));
  }
  if (facts.install_data_directory.starts_with('/')) add(place_in(facts.install_data_directory, folder, file_name));
  return places;
}

std::vector<FilePlace> configuration_file_places(std::string_view folder, std::string_view file_name) {
  const ConfigurationPlaceFacts facts{current_directory(), environment_variable("XDG_CONFIG_HOME"),
                                      environment_variable("HOME"), executable_path(), KVDEMO_INSTALL_DATADIR};
  return configuration_file_places(facts, folder, file_name);
}

std::string current_directory_words(const std::optional<std::string>& path) {
  if (!path) return "the current directory";
  return "the current directory (" + *path + ")";
}

std::optional<std::string> current_directory() {
  std::string path(4096, '\0');
  if (::getcwd(path.data(), path.size()) == nullptr) return std::nullopt;
  // getcwd ends the path with a null; the padding after it must go.
  path.resize(std::strlen(path.c_str()));
  return path;
}

}  // namespace kvdemo
