#pragma once
// Where the colour settings file is looked for, and the outcome when it is
// in none of those places: "File not found", with a cause that names every
// place tried and offers --settings. (That ends the program through the
// fatal error stop, as every run-time error does, with its exit status.)

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "console/input_file.hpp"
#include "errors/source_location.hpp"

namespace kvdemo {

inline constexpr const char* ColourSettingsFileName = "CLRVALUE";
// The folder the settings file is looked for in, in the user's
// configuration folder and in the installed data folders.
inline constexpr const char* SettingsFolderName = "kvdemo";
// What a missing settings file suggests, where the places were searched.
inline constexpr const char* SettingsOptionHint = "; try --settings FILE";

// Where the settings file is looked for: the places in order (the platform
// supplies them), or the one file that the command line named.
struct SettingsFileSearch {
  std::vector<FilePlace> places{{ColourSettingsFileName, "the current directory"}};
  // Named by --settings FILE (or by a platform with one file only): that
  // file alone, and where it is missing the file system's own error.
  bool named = false;
};
SettingsFileSearch settings_file_named(std::string name);
SettingsFileSearch settings_file_in(std::vector<FilePlace> places);

// The settings file opened, and its name as messages show it.
struct OpenedSettingsFile {
  std::unique_ptr<ByteSource> file;
  std::string name;
};

// Opens the file of the first place that has one; a file that is there but
// cannot be read (a directory, a file this user may not read) stops the
// search with its error. Where no place has the file: "File not found",
// raised at `where`, with the cause missing_settings_cause gives. A named
// file is opened as it is named.
OpenedSettingsFile open_settings_file(FileSystem& files, const SettingsFileSearch& search, SourceLocation where);

// "CLRVALUE: no such file in the current directory (/home/ann/src),
// /home/ann/.config/kvdemo or /usr/local/share/kvdemo; try --settings FILE"
std::string missing_settings_cause(std::span<const FilePlace> places);

}  // namespace kvdemo
