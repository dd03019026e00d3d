// What the game takes from its environment, read once at start-up and handed to whatever needs
// it: the player's folders by the XDG rules, and the displays a window could open on. Nothing
// else in the game reads the environment, so a test states all of it in one value.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Shell {

struct Paths {
  // Each variable as set, empty when unset (the XDG rules treat both alike).
  std::string home;
  std::string config_home;
  std::string data_home;
  // The folders that may hold system-wide settings, ':'-separated, most important first.
  std::string config_dirs;
  std::string runtime_dir;
  // The X display; unset and empty are told apart in what the game says when none opens.
  std::optional<std::string> display;
  // A Wayland display is named, or its socket handed over.
  bool wayland_named = false;

  // The process's environment.
  static Paths from_environment();

  // The player's settings file: in the XDG config folder, or with that unset, empty or relative,
  // ~/.config; gobang/gobang.conf there. Nothing when neither gives an absolute folder.
  std::optional<std::filesystem::path> settings_file() const;
  // Every settings file in the order they are read, later ones winning: gobang/gobang.conf in
  // each system folder (the config folders, /etc/xdg when none is named), the least important
  // first, then the player's file.
  std::vector<std::filesystem::path> settings_files() const;
  // Where games are recorded when no folder is given: the XDG data folder, by the same rule
  // ~/.local/share; gobang/games there. Nothing when neither gives an absolute folder.
  std::optional<std::filesystem::path> record_folder() const;
  // True when a Wayland compositor may be listening: its display is named, its socket handed
  // over, or the runtime folder holds the socket a compositor makes by default.
  bool wayland_may_exist() const;
};

}  // namespace Shell
