#pragma once
// Files opened for reading. The operating system's side lives in the
// platform; the console reads through these interfaces.

#include <memory>
#include <string>

#include "errors/source_location.hpp"

namespace kvdemo {

// A file's bytes, one at a time. A read fault raises its run-time error.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The next byte (0-255), or -1 at the end of the file.
  virtual int get() = 0;
};

// A place where a file is looked for: the name it is opened by, and the
// place as a message names it ("the current directory (/home/ann/src)",
// "/home/ann/.config/kvdemo").
struct FilePlace {
  std::string name;
  std::string shown;
  bool operator==(const FilePlace&) const = default;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Opens the file under exactly this name, in the current directory when
  // the name has no directory. A failure raises its run-time error ("File
  // not found", "Path not found", "Permission denied", "Path/File access
  // error", ...), reported at `where`.
  virtual std::unique_ptr<ByteSource> open_for_input(const std::string& name, SourceLocation where) = 0;
  // The same, except that where there is no such file (or no such
  // directory on its way) it gives nothing instead of an error. A file
  // that is there but cannot be opened still raises its error.
  virtual std::unique_ptr<ByteSource> open_if_present(const std::string& name, SourceLocation where) = 0;
};

}  // namespace kvdemo
