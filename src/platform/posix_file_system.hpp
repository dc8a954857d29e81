#pragma once
// Input files on the operating system's file system.

#include <memory>
#include "console/source_location.hpp"
#include <string>

#include "console/input_file.hpp"

namespace kvdemo {

class PosixFileSystem : public FileSystem {
 public:
  // Opens the file for reading under exactly this name (relative names are
  // looked up in the current directory). A named pipe without a writer does
  // not hang the open; a directory is refused with "Path/File access error".
  std::unique_ptr<ByteSource> open_for_input(const std::string& name, SourceLocation where) override;
};

}  // namespace kvdemo
