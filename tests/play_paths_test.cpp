// The environment as start-up reads it, and the folders it gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/paths.h"

namespace {

// Sets the fields of Shell::Paths by hand and compares the paths its methods return. Two tables
// drive the lookups: the first pairs settings_file() with record_folder() for one XDG value and
// one home, the second checks the order of settings_files() for a colon-separated list. The last
// test takes a single Paths through changing states and a real temporary folder, so its steps
// depend on their order.
struct PathCase {
  const char* xdg;  // XDG_CONFIG_HOME and XDG_DATA_HOME alike; "" when unset
  const char* home;
  const char* config;  // nullptr: none
  const char* games;
};

TEST(Paths, SettingsFileAndRecordFolderFollowTheXdgFolders) {
  // An empty or relative XDG variable is ignored.
  const PathCase cases[] = {
      {"/cfg", "/home/ann", "/cfg/gobang/gobang.conf", "/cfg/gobang/games"},
      {"", "/home/ann", "/home/ann/.config/gobang/gobang.conf",
       "/home/ann/.local/share/gobang/games"},
      {"cfg", "/home/ann", "/home/ann/.config/gobang/gobang.conf",
       "/home/ann/.local/share/gobang/games"},
      {"/cfg", "", "/cfg/gobang/gobang.conf", "/cfg/gobang/games"},
      {"", "", nullptr, nullptr},
      {"cfg", "home", nullptr, nullptr},
  };
  for (const PathCase& c : cases) {
    Shell::Paths paths;
    paths.config_home = paths.data_home = c.xdg;
    paths.home = c.home;
    const auto config = paths.settings_file();
    const auto games = paths.record_folder();
    const std::string what = std::string(c.xdg) + ", " + c.home;
    // A row gives both paths or neither: with a null config, games is not looked at. The ASSERTs
    // stop the test before an empty result is dereferenced.
    if (c.config) {
      ASSERT_TRUE(config) << what;
      EXPECT_EQ(config->string(), c.config) << what;
      ASSERT_TRUE(games) << what;
      EXPECT_EQ(games->string(), c.games) << what;
    } else {
      EXPECT_FALSE(config) << what;
      EXPECT_FALSE(games) << what;
    }
  }
}

// The system folders, most important first in the variable, are read least important first; the
// player's file comes last, so that it wins.
TEST(Paths, SettingsFilesFollowTheXdgOrder) {
  struct Case {
    const char* dirs;
    std::vector<std::string> files;
  };
  const std::string own = "/cfg/gobang/gobang.conf";
  // A list of empty entries such as ":" falls back to /etc/xdg just as "" does. "relative" is
  // dropped without that fallback, which leaves the player's file alone.
  const Case cases[] = {
      {"", {"/etc/xdg/gobang/gobang.conf", own}},
      {":", {"/etc/xdg/gobang/gobang.conf", own}},
      {"/site", {"/site/gobang/gobang.conf", own}},
      {"/first:/second", {"/second/gobang/gobang.conf", "/first/gobang/gobang.conf", own}},
      {"relative:/abs::", {"/abs/gobang/gobang.conf", own}},
      {"relative", {own}},
  };
  for (const Case& c : cases) {
    Shell::Paths paths;
    paths.config_home = "/cfg";
    paths.config_dirs = c.dirs;
    std::vector<std::string> files;
    for (const auto& f : paths.settings_files()) files.push_back(f.string());
    EXPECT_EQ(files, c.files) << "'" << c.dirs << "'";
  }
  // With neither config_home nor home set, the player's file has no place and drops out of the
  // list.
  Shell::Paths homeless;
  homeless.config_dirs = "/site";
  EXPECT_EQ(homeless.settings_files(),
            std::vector<std::filesystem::path>{"/site/gobang/gobang.conf"});
}

TEST(Paths, WaylandMayListenWhereNamedOrWhereItsSocketLies) {
  Shell::Paths paths;
  EXPECT_FALSE(paths.wayland_may_exist());
  paths.wayland_named = true;
  EXPECT_TRUE(paths.wayland_may_exist());
  // Cleared again so that the answers below come from the folder alone.
  paths.wayland_named = false;
  const auto dir =
      std::filesystem::temp_directory_path() / ("gobang-paths-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  paths.runtime_dir = dir.string();
  EXPECT_FALSE(paths.wayland_may_exist());
  // A plain folder stands in for the socket, so the check must go by the name's existence and not
  // by its file type.
  std::filesystem::create_directory(dir / "wayland-0");
  EXPECT_TRUE(paths.wayland_may_exist());
  std::filesystem::remove_all(dir);
}

}  // namespace
