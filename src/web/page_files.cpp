/*
 * Serves the settings file through a buffered source that calls the page's chunk reader whenever
 * its buffer is filled. Both ways of opening share one lookup and differ only in how they report a
 * missing file: null or an error.
 */
#include "web/page_files.hpp"

#include "console/buffered_byte_source.hpp"
#include "errors/run_time_error.hpp"
#include "settings/settings_file.hpp"

namespace kvdemo::web {

namespace {

// The settings file as the page hands it over, a chunk at a time.
class ChunkedSource : public BufferedByteSource {
 public:
  explicit ChunkedSource(const ReadChunk& read) : BufferedByteSource(ChunkBytes), read_(read) {}

 private:
  std::size_t fill(unsigned char* into, std::size_t capacity) override { return read_(into, capacity); }

  // Refers to the file system's own reader, so the PageFileSystem must outlive each source it
  // opens.
  const ReadChunk& read_;
};

}  // namespace

std::unique_ptr<ByteSource> PageFileSystem::open_for_input(const std::string& name, SourceLocation where) {
  auto file = open_if_present(name, where);
  if (!file) raise_run_time_error(FileNotFound, where);
  return file;
}

std::unique_ptr<ByteSource> PageFileSystem::open_if_present(const std::string& name, SourceLocation) {
  // An empty std::function tests false, which is how a page without settings shows here.
  if (name != ColourSettingsFileName || !read_settings_) return nullptr;
  return std::make_unique<ChunkedSource>(read_settings_);
}

}  // namespace kvdemo::web
