#include "web/page_files.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "errors/run_time_error.hpp"

namespace kvdemo::web {
namespace {

// A settings file the page hands over as it comes, and the reads asked of it.
struct ChunkedFile {
  std::string bytes;
  std::size_t at = 0;
  std::vector<std::size_t> asked;

  ReadChunk reader() {
    return [this](unsigned char* into, std::size_t capacity) {
      asked.push_back(capacity);
      const std::size_t count = std::min(capacity, bytes.size() - at);
      std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), count, into);
      at += count;
      return count;
    };
  }
};

TEST(PageFiles, TheSettingsFileReadsAsItComesAChunkAtATime) {
  ChunkedFile file;
  for (std::size_t i = 0; i < 3 * ChunkBytes + 17; ++i) file.bytes += static_cast<char>('0' + i % 10);
  PageFileSystem files(file.reader());
  const auto source = files.open_for_input("CLRVALUE", SourceLocation::current());
  EXPECT_TRUE(file.asked.empty()) << "nothing is read before the program asks";
  std::string read;
  for (int byte; (byte = source->get()) != -1;) read += static_cast<char>(byte);
  EXPECT_EQ(read, file.bytes);
  // Four chunks and the empty read that ends the file, each at most a chunk.
  EXPECT_EQ(file.asked, std::vector<std::size_t>(5, ChunkBytes));
  // The end stays the end, without asking the page again.
  EXPECT_EQ(source->get(), -1);
  EXPECT_EQ(file.asked.size(), 5u);
}

TEST(PageFiles, OnlyTheSettingsFileIsThere) {
  ChunkedFile file;
  file.bytes = "7, 7";
  PageFileSystem with_settings(file.reader());
  PageFileSystem without_settings{ReadChunk()};
  const auto number_of = [](PageFileSystem& files, const char* name) {
    try {
      files.open_for_input(name, SourceLocation::current());
    } catch (const RunTimeError& error) {
      return error.number();
    }
    return 0;
  };
  EXPECT_EQ(number_of(with_settings, "CLRVALUE"), 0);
  EXPECT_EQ(number_of(with_settings, "OTHER"), FileNotFound);
  EXPECT_EQ(number_of(without_settings, "CLRVALUE"), FileNotFound);
}

}  // namespace
}  // namespace kvdemo::web
