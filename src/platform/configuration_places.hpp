#pragma once
// Where the programs look for a configuration file that a user may put in
// place of the one installed with them, in order:
//
//   1. the current directory;
//   2. the user's configuration folder: $XDG_CONFIG_HOME/<folder> (an
//      absolute path; otherwise ~/.config/<folder>);
//   3. the installed data folder beside the program itself: the folder of
//      its executable, then ../share/<folder> (a copy installed under any
//      prefix, or unpacked anywhere, finds its own);
//   4. the data folder of the prefix the build was configured to install
//      to: <prefix>/share/<folder>.
//
// A place that names the same file as one before it is left out.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/input_file.hpp"

namespace kvdemo {

// What the places are made of, as this process finds it.
struct ConfigurationPlaceFacts {
  std::optional<std::string> current_directory;  // its absolute path, where it can be had
  std::optional<std::string> config_home;        // $XDG_CONFIG_HOME
  std::optional<std::string> home;               // $HOME
  std::optional<std::string> executable;         // the program's own file, an absolute path
  std::string install_data_directory;            // the configured prefix's data folder ("/usr/local/share")
};

// The places, in order, for `file_name` in `folder`: the first is the
// plain name, opened in the current directory.
std::vector<FilePlace> configuration_file_places(const ConfigurationPlaceFacts& facts, std::string_view folder,
                                                 std::string_view file_name);
// The same for this process: its current directory, its environment, its
// executable (/proc/self/exe) and the build's install prefix.
std::vector<FilePlace> configuration_file_places(std::string_view folder, std::string_view file_name);

// "the current directory (/home/ann/src)", or "the current directory" where
// its path cannot be had.
std::string current_directory_words(const std::optional<std::string>& path);
// This process's current directory, where it can be had.
std::optional<std::string> current_directory();

}  // namespace kvdemo
