#include "shell/paths.h"

#include <sys/stat.h>

#include <cstdlib>

namespace Shell {

namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::optional<std::filesystem::path> xdg_folder(const std::string& xdg, const std::string& home,
                                                const char* below_home) {
  // The XDG rule: a relative path in the variable is invalid and ignored, as an empty one is.
  if (xdg.starts_with('/')) return std::filesystem::path(xdg);
  if (home.starts_with('/')) return std::filesystem::path(home) / below_home;
  return std::nullopt;
}

}  // namespace

Paths Paths::from_environment() {
  Paths p;
  p.home = variable("HOME");
  p.config_home = variable("XDG_CONFIG_HOME");
  p.data_home = variable("XDG_DATA_HOME");
  p.config_dirs = variable("XDG_CONFIG_DIRS");
  p.runtime_dir = variable("XDG_RUNTIME_DIR");
  if (const char* display = std::getenv("DISPLAY")) p.display = display;
  p.wayland_named = !variable("WAYLAND_DISPLAY").empty() || !variable("WAYLAND_SOCKET").empty();
  return p;
}

std::optional<std::filesystem::path> Paths::settings_file() const {
  const auto folder = xdg_folder(config_home, home, ".config");
  if (!folder) return std::nullopt;
  return *folder / "gobang" / "gobang.conf";
}

std::optional<std::filesystem::path> Paths::record_folder() const {
  const auto folder = xdg_folder(data_home, home, ".local/share");
  if (!folder) return std::nullopt;
  return *folder / "gobang" / "games";
}

bool Paths::wayland_may_exist() const {
  if (wayland_named) return true;
  struct stat st;
  return !runtime_dir.empty() && ::stat((runtime_dir + "/wayland-0").c_str(), &st) == 0;
}

}  // namespace Shell
