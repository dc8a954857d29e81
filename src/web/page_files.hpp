#pragma once
// The files the program reads in the page: only the colour settings file,
// read from the page as it comes (the site's own "CLRVALUE", or one the
// user chose). Any other name, or "CLRVALUE" when the page has none, is
// "File not found", as a missing file is on a disk.
//
// The file is never copied whole: the reader takes it a chunk of
// ChunkBytes at a time from the page, as the terminal's reader takes it
// from the disk, so a file of any size reads in the same small memory.

#include <cstddef>
#include <functional>
#include <memory>

#include "console/input_file.hpp"

namespace kvdemo::web {

inline constexpr std::size_t ChunkBytes = 64 * 1024;

// Puts the file's next bytes (at most `capacity`) at `into` and returns
// their count: 0 at the end of the file.
using ReadChunk = std::function<std::size_t(unsigned char* into, std::size_t capacity)>;

class PageFileSystem : public FileSystem {
 public:
  // `read_settings` empty: the page has no settings file. The program
  // opens it once in a run.
  explicit PageFileSystem(ReadChunk read_settings) : read_settings_(std::move(read_settings)) {}
  std::unique_ptr<ByteSource> open_for_input(const std::string& name, SourceLocation where) override;
  std::unique_ptr<ByteSource> open_if_present(const std::string& name, SourceLocation where) override;

 private:
  ReadChunk read_settings_;
};

}  // namespace kvdemo::web
