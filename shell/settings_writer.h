// Writing the player's settings file: what the options screen changed, and the name typed. The
// file is the player's too, so the writer changes only the values it was given and leaves every
// other byte where it was. No SDL here.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Shell {

// A setting to write: its key and its value, as the reader takes them.
struct SettingChange {
  std::string key;
  std::string value;
  bool operator==(const SettingChange&) const = default;
};

// The text of a settings file with `changes` made. A key's last line (the one that wins) gets
// the new value in place of its old one, the rest of the line kept; a key with no line gets one
// at the end. Comments, blank, unknown and bad lines keep their text and order.
std::string updated_settings(std::string_view text, const std::vector<SettingChange>& changes);

// Makes `changes` in the settings file at `path`, which may be missing, or a symbolic link (its
// target is written). The new text goes to a temporary file beside the target, with the
// target's mode, which then replaces it in one step: a crash leaves the old file or the new one.
// Returns one line naming the file and what went wrong, or nothing when it was written.
std::optional<std::string> save_settings(const std::filesystem::path& path,
                                         const std::vector<SettingChange>& changes);

}  // namespace Shell
