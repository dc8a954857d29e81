#include "web/page_files.hpp"

#include "errors/run_time_error.hpp"
#include "settings/settings_file.hpp"

namespace kvdemo::web {

namespace {

class BytesSource : public ByteSource {
 public:
  explicit BytesSource(const std::string& bytes) : bytes_(bytes) {}
  int get() override { return at_ < bytes_.size() ? static_cast<unsigned char>(bytes_[at_++]) : -1; }

 private:
  const std::string& bytes_;
  std::size_t at_ = 0;
};

}  // namespace

std::unique_ptr<ByteSource> PageFileSystem::open_for_input(const std::string& name, SourceLocation where) {
  auto file = open_if_present(name, where);
  if (!file) raise_run_time_error(FileNotFound, where);
  return file;
}

std::unique_ptr<ByteSource> PageFileSystem::open_if_present(const std::string& name, SourceLocation) {
  if (name != ColourSettingsFileName || !colour_settings_) return nullptr;
  return std::make_unique<BytesSource>(*colour_settings_);
}

}  // namespace kvdemo::web
