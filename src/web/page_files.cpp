#include "web/page_files.hpp"

#include <array>

#include "errors/run_time_error.hpp"
#include "settings/settings_file.hpp"

namespace kvdemo::web {

namespace {

class ChunkedSource : public ByteSource {
 public:
  explicit ChunkedSource(const ReadChunk& read) : read_(read) {}
  int get() override {
    if (at_ == filled_) {
      if (ended_) return -1;
      filled_ = read_(chunk_.data(), chunk_.size());
      at_ = 0;
      if (filled_ == 0) {
        ended_ = true;
        return -1;
      }
    }
    return chunk_[at_++];
  }

 private:
  const ReadChunk& read_;
  std::array<unsigned char, ChunkBytes> chunk_{};
  std::size_t at_ = 0;
  std::size_t filled_ = 0;
  bool ended_ = false;
};

}  // namespace

std::unique_ptr<ByteSource> PageFileSystem::open_for_input(const std::string& name, SourceLocation where) {
  auto file = open_if_present(name, where);
  if (!file) raise_run_time_error(FileNotFound, where);
  return file;
}

std::unique_ptr<ByteSource> PageFileSystem::open_if_present(const std::string& name, SourceLocation) {
  if (name != ColourSettingsFileName || !read_settings_) return nullptr;
  return std::make_unique<ChunkedSource>(read_settings_);
}

}  // namespace kvdemo::web
