#pragma once
// Input files on Windows's file system, read with the same rules and
// errors as on POSIX (console/input_file.hpp).

#include <memory>
#include <string>

#include "console/input_file.hpp"
#include "errors/source_location.hpp"
#include "platform_windows/control_events.hpp"

namespace kvdemo {

class WindowsFileSystem : public FileSystem {
 public:
  explicit WindowsFileSystem(ControlChannel& control) : control_(control) {}

  // Opens the file for reading under exactly this name (UTF-8; relative
  // names in the current folder), shared with writers. A folder is refused
  // with "Path/File access error", a file another program holds locked is
  // "Permission denied". Ctrl+C and the other control events act between
  // reads as at any key wait.
  std::unique_ptr<ByteSource> open_for_input(const std::string& name, SourceLocation where) override;
  // The same, but no such file (or folder on its way) gives nothing.
  std::unique_ptr<ByteSource> open_if_present(const std::string& name, SourceLocation where) override;

 private:
  ControlChannel& control_;
};

}  // namespace kvdemo
