#pragma once
// Input files on the operating system's file system.

#include <memory>
#include <string>

#include "errors/source_location.hpp"

#include "console/input_file.hpp"
#include "platform/signal_channel.hpp"

namespace kvdemo {

class PosixFileSystem : public FileSystem {
 public:
  explicit PosixFileSystem(SignalChannel& signals) : signals_(signals) {}

  // Opens the file for reading under exactly this name (relative names are
  // looked up in the current directory). A named pipe without a writer does
  // not hang the open; a directory is refused with "Path/File access error".
  //
  // The file is read as it comes, however long it is: a pipe whose writer
  // is slow is waited for, a device that never ends (/dev/zero) is read on.
  // Every read answers signals at once, so Ctrl+C, SIGTERM, a closed
  // terminal and Ctrl+Z act there as at any key wait.
  std::unique_ptr<ByteSource> open_for_input(const std::string& name, SourceLocation where) override;
  // Nothing where there is nothing under the name (no such file, or no
  // such directory on its way).
  std::unique_ptr<ByteSource> open_if_present(const std::string& name, SourceLocation where) override;

 private:
  SignalChannel& signals_;
};

}  // namespace kvdemo
