// The settings file: the play options as the player keeps them, in gobang/gobang.conf of the
// player's configuration folder (Paths::settings_file). Plain
// `key = value` lines, `#` comments and blank lines; a value in double quotes keeps its blanks and
// any #. System-wide files come first (Paths::settings_files). No SDL here, so that the reader
// can be fuzzed on its own.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/play_options.h"

namespace Shell {

// One option as the file and the command line name it: the file's key (`text_input`), the
// command line's flag is the same with dashes (`--text-input`).
struct OptionName {
  std::string_view key;
  std::string_view value;  // how the value is written in --help ("" for an on/off option)
  std::string_view help;   // what it does, for --help
};
// Every play option, in the order --help lists them.
const std::vector<OptionName>& option_names();

// Sets option `key` from its text `value` (blanks already trimmed). Returns what is wrong, or
// nothing when it was set. On/off options take true/false, yes/no, on/off or 1/0 in any case;
// `level` 1 to 5; `scale` 1, 1.25, 1.5, 2, 3 or auto; `record` an on/off word (on: the
// default folder) or a folder, absolute or under ~/ (expanded against `home`, the home folder).
std::optional<std::string> set_option(PlayOptions& options, std::string_view key,
                                      std::string_view value, std::string_view home);

// Every play option on, as --assist gives them: scale auto, the default record folder, level 4,
// the options screen; quiet and the name as `from` has them.
PlayOptions assisted_options(const PlayOptions& from = {});

// One line of a settings file (without its line end) taken apart.
struct SettingLine {
  enum class Kind { blank, setting, bad };
  Kind kind = Kind::blank;  // blank: nothing but blanks and a comment
  std::string_view key;
  // The value: blanks around it trimmed; in quotes, the quotes and the backslashes before a quote
  // or a backslash removed. Where it stands in the line, its quotes included.
  std::string value;
  size_t value_at = 0, value_length = 0;
  std::string problem;  // what is wrong with a bad line
};
SettingLine parse_setting_line(std::string_view line);
// A value as a line holds it so that it reads back the same: as it is, or in quotes where blanks
// around it, a # or a leading quote would read otherwise.
std::string written_value(std::string_view value);

// Reads the text of a settings file into `options`. A bad line is left out; each gives one
// message, "FILE: line N: what is wrong", with `file` as named. Later lines win over earlier.
std::vector<std::string> read_settings(std::string_view text, std::string_view file,
                                       PlayOptions& options, std::string_view home);

// The whole text of the file at `path` into `text`: nothing when it was read or does not exist
// (the text then stays empty), else why it could not be read.
std::optional<std::string> read_whole_file(const std::filesystem::path& path, std::string& text);

// Reads the settings file at `path` into `options`. A missing file is no fault and gives no
// message; one that cannot be read gives one, "FILE: cannot read: why"; bad lines one each.
std::vector<std::string> load_settings(const std::filesystem::path& path, PlayOptions& options,
                                       std::string_view home);

}  // namespace Shell
