/*
 * Checks which places are listed for the configuration file, and in what order, from facts written
 * out in each case rather than taken from the machine. The first place, the current directory, has
 * a form of its own and is tested apart. For the others, folders() drops that first entry, checks
 * that each file name is its folder plus "/CLRVALUE", and returns the folders, which are compared
 * in order.
 */
#include "platform/configuration_places.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kvdemo {
namespace {

// The places' shown names after the first (the current directory).
std::vector<std::string> folders(const ConfigurationPlaceFacts& facts) {
  std::vector<std::string> shown;
  const std::vector<FilePlace> places = configuration_file_places(facts, "kvdemo", "CLRVALUE");
  // Starts at 1 because the first place's name is the bare file name and its shown text is a
  // phrase, so joining the two would not give a path.
  for (std::size_t i = 1; i < places.size(); ++i) {
    EXPECT_EQ(places[i].name, places[i].shown + "/CLRVALUE");
    shown.push_back(places[i].shown);
  }
  return shown;
}

// The executable's folder comes from its path: /opt/kv/bin/kvdemo loses its last two parts and
// gains share/kvdemo. When that equals the configured folder, as for /usr/local/bin/kvdemo, it is
// listed once. A trailing slash is not doubled: "/x/" gives /x/kvdemo.
TEST(ConfigurationPlaces, InOrderFromTheFacts) {
  const std::optional<std::string> none;
  const struct {
    const char* name;
    ConfigurationPlaceFacts facts;
    std::vector<std::string> folders;
  } cases[] = {
      {"every place", {"/w", "/x/config", "/home/ann", "/opt/kv/bin/kvdemo", "/usr/local/share"},
       {"/x/config/kvdemo", "/opt/kv/share/kvdemo", "/usr/local/share/kvdemo"}},
      {"no XDG_CONFIG_HOME: ~/.config", {"/w", none, "/home/ann", "/opt/kv/bin/kvdemo", "/usr/local/share"},
       {"/home/ann/.config/kvdemo", "/opt/kv/share/kvdemo", "/usr/local/share/kvdemo"}},
      {"an empty XDG_CONFIG_HOME", {"/w", "", "/home/ann", "/opt/kv/bin/kvdemo", "/usr/local/share"},
       {"/home/ann/.config/kvdemo", "/opt/kv/share/kvdemo", "/usr/local/share/kvdemo"}},
      {"a relative XDG_CONFIG_HOME", {"/w", "config", "/home/ann", "/opt/kv/bin/kvdemo", "/usr/local/share"},
       {"/home/ann/.config/kvdemo", "/opt/kv/share/kvdemo", "/usr/local/share/kvdemo"}},
      {"neither XDG_CONFIG_HOME nor HOME", {"/w", none, none, "/opt/kv/bin/kvdemo", "/usr/local/share"},
       {"/opt/kv/share/kvdemo", "/usr/local/share/kvdemo"}},
      {"installed under the configured prefix", {"/w", none, "/home/ann", "/usr/local/bin/kvdemo", "/usr/local/share"},
       {"/home/ann/.config/kvdemo", "/usr/local/share/kvdemo"}},
      {"the executable unknown", {"/w", "/x/", "/home/ann", none, "/usr/share"}, {"/x/kvdemo", "/usr/share/kvdemo"}},
      {"an executable at the root", {"/w", none, none, "/kvdemo", "/usr/share"}, {"/share/kvdemo", "/usr/share/kvdemo"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(folders(c.facts), c.folders);
  }
}

TEST(ConfigurationPlaces, TheFirstIsThePlainNameInTheCurrentDirectory) {
  ConfigurationPlaceFacts facts{"/home/ann/src", std::nullopt, std::nullopt, std::nullopt, ""};
  EXPECT_EQ(configuration_file_places(facts, "kvdemo", "CLRVALUE"),
            (std::vector<FilePlace>{{"CLRVALUE", "the current directory (/home/ann/src)"}}));
  // A bare name can be opened without knowing the directory's path, so the place stays and only
  // the path in brackets goes.
  facts.current_directory.reset();
  EXPECT_EQ(configuration_file_places(facts, "kvdemo", "CLRVALUE"),
            (std::vector<FilePlace>{{"CLRVALUE", "the current directory"}}));
}

}  // namespace
}  // namespace kvdemo
