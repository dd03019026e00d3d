// The game's command line.
#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "shell/paths.h"
#include "shell/play_options.h"

namespace Shell {

struct CommandLine {
  enum class Action { play, help, version };
  Action action = Action::play;
  bool error_dialog = false;       // also show a start-up failure or a bad settings line in a box
  bool read_settings_file = true;  // false after --classic
  std::string record_file;         // a game record to open, or empty
  // The play options given, in their order; each changes what the settings file (or the one
  // before it) gave.
  std::vector<std::function<void(PlayOptions&)>> play;

  // The play options that `from_file` becomes with the command line's on top.
  PlayOptions play_options(PlayOptions from_file) const;
};

// An argument the game does not know, or a bad value; what() says which and why.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the arguments after the program name. A folder for --record is made absolute against
// the working folder, or expanded against `home` (the home folder) when it starts with ~/.
// Throws UsageError.
CommandLine parse_command_line(int argc, const char* const* argv, std::string_view home = {});

// The play options to start with: the settings file's (unless --classic), then the command
// line's. Each problem with the file is added to `problems` as one line.
PlayOptions resolve_play_options(const CommandLine& line, const Paths& paths,
                                 std::vector<std::string>& problems);

// What --help prints.
std::string usage();

}  // namespace Shell
