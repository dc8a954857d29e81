#pragma once
// Test doubles for the console's outside world: a scripted keyboard that is
// also the display and records the screen presented before every key wait, a
// printer port in memory (that can fail), and a file system over real files
// or in-memory contents.

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "console/keys.hpp"
#include "errors/run_time_error.hpp"

namespace kvdemo::testing {

// Thrown by ScriptedKeyboard::wait when the script has no key left, so a test
// can stop the program at any wait and look at the screen.
struct KeysExhausted : std::runtime_error {
  KeysExhausted() : std::runtime_error("no scripted key left") {}
};

struct ScreenShot {
  TextScreen screen;  // a copy of the whole screen as last presented before the wait
  std::string key;    // the key the wait returned ("" if the script ran out)
};

// Keys from a script, and the display they are typed at: each wait records
// the screen as it was last presented, so a screen the program forgot to
// present shows up as a stale shot.
class ScriptedKeyboard : public KeySource, public Display {
 public:
  ScriptedKeyboard() = default;
  explicit ScriptedKeyboard(std::vector<std::string> keys) { add(std::move(keys)); }
  void add(std::vector<std::string> keys) {
    for (auto& key : keys) keys_.push_back(std::move(key));
  }
  // Keys that arrive only after pause_and_discard (a "fresh" key press).
  void add_after_discard(std::vector<std::string> keys) {
    for (auto& key : keys) fresh_.push_back(std::move(key));
  }

  void present(const TextScreen& screen) override {
    presented = screen;
    ++presentations;
  }
  std::string wait() override {
    std::string key = take();
    if (key.empty()) throw KeysExhausted();
    return key;
  }
  void pause_and_discard() override {
    discarded += keys_.size();
    keys_.clear();
    for (auto& key : fresh_) keys_.push_back(std::move(key));
    fresh_.clear();
    ++discards;
  }

  // One entry per wait, in order.
  std::vector<ScreenShot> shots;
  // The screen as last presented, and how many times it was.
  TextScreen presented;
  int presentations = 0;
  std::size_t discarded = 0;
  int discards = 0;
  std::size_t keys_left() const { return keys_.size(); }

 private:
  std::string take() {
    if (keys_.empty()) {
      shots.push_back({presented, ""});
      return {};
    }
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    shots.push_back({presented, key});
    return key;
  }
  std::deque<std::string> keys_;
  std::deque<std::string> fresh_;
};

// A printer port that keeps every byte; it can be told to fail with a
// run-time error at the open, after a number of writes, or at the close.
class MemoryPrinterPort : public PrinterPort {
 public:
  void open(SourceLocation where) override {
    if (fail_open) raise_run_time_error(*fail_open, where);
    ++opens;
  }
  void write(std::string_view data, SourceLocation where) override {
    if (fail_after_writes && writes >= *fail_after_writes) raise_run_time_error(fail_error, where);
    ++writes;
    bytes.append(data);
  }
  void close() override {
    ++closes;
    if (fail_close) raise_run_time_error(*fail_close, SourceLocation::current(), "printer: the job was not accepted");
  }

  std::string bytes;
  int opens = 0;
  int writes = 0;
  int closes = 0;
  std::optional<int> fail_open;
  std::optional<int> fail_after_writes;
  int fail_error = DeviceIOError;
  std::optional<int> fail_close;  // the close raises this error (a spooler refusing the job)
};

// Files held in memory by name; a missing name is "File not found".
class MemoryFileSystem : public FileSystem {
 public:
  std::map<std::string, std::string> files;
  int opened = 0;

  std::unique_ptr<ByteSource> open_for_input(const std::string& name, SourceLocation where) override {
    auto file = open_if_present(name, where);
    if (!file) raise_run_time_error(FileNotFound, where);
    return file;
  }
  std::unique_ptr<ByteSource> open_if_present(const std::string& name, SourceLocation) override {
    auto it = files.find(name);
    if (it == files.end()) return nullptr;
    ++opened;
    return std::make_unique<Source>(it->second);
  }

 private:
  struct Source : ByteSource {
    explicit Source(std::string text) : data(std::move(text)) {}
    int get() override { return at < data.size() ? static_cast<unsigned char>(data[at++]) : -1; }
    std::string data;
    std::size_t at = 0;
  };
};

// A console over the doubles above.
struct TestConsole {
  explicit TestConsole(std::vector<std::string> keys = {}) : keyboard(std::move(keys)) {}
  ScriptedKeyboard keyboard;
  MemoryPrinterPort printer_port;
  MemoryFileSystem file_system;
  Console console{keyboard, keyboard, printer_port, file_system};
};

// A one-character key string.
inline std::string key(char c) { return std::string(1, c); }

// Whether the text stands on any row of the screen.
inline bool shows_anywhere(const TextScreen& screen, std::string_view text) {
  for (int row = 1; row <= TextScreen::Rows; ++row) {
    if (screen.row_text(row).find(text) != std::string::npos) return true;
  }
  return false;
}
inline const std::string Esc{EscapeKey};
inline const std::string Enter = std::string(1, '\r');

}  // namespace kvdemo::testing
