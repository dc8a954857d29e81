#pragma once
// The files the program reads in the page: only the colour settings file,
// with the bytes the page gave (the site's own "CLRVALUE", or one the user
// chose). Any other name, or "CLRVALUE" when the page has none, is "File
// not found", as a missing file is on a disk.

#include <memory>
#include <optional>
#include <string>

#include "console/input_file.hpp"

namespace kvdemo::web {

class PageFileSystem : public FileSystem {
 public:
  explicit PageFileSystem(std::optional<std::string> colour_settings) : colour_settings_(std::move(colour_settings)) {}
  std::unique_ptr<ByteSource> open_for_input(const std::string& name, SourceLocation where) override;
  std::unique_ptr<ByteSource> open_if_present(const std::string& name, SourceLocation where) override;

 private:
  std::optional<std::string> colour_settings_;
};

}  // namespace kvdemo::web
