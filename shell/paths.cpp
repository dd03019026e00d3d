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

std::vector<std::filesystem::path> Paths::settings_files() const {
  // The XDG rule: the folders are named most important first, relative ones are ignored, and
  // with none named (or only empty names) /etc/xdg stands for them.
  std::vector<std::filesystem::path> files;
  bool named = false;
  size_t start = 0;
  while (start <= config_dirs.size()) {
    size_t end = config_dirs.find(':', start);
    if (end == std::string::npos) end = config_dirs.size();
    const std::string folder = config_dirs.substr(start, end - start);
    named |= !folder.empty();
    if (folder.starts_with('/'))
      files.insert(files.begin(), std::filesystem::path(folder) / "gobang" / "gobang.conf");
    start = end + 1;
  }
  if (!named) files.push_back("/etc/xdg/gobang/gobang.conf");
  if (const auto own = settings_file()) files.push_back(*own);
  return files;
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
