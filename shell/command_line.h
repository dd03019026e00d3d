// The game's command line.
#pragma once
#include <stdexcept>
#include <string>

namespace Shell {

struct CommandLine {
  enum class Action { play, help, version };
  Action action = Action::play;
  bool error_dialog = false;  // also show a start-up failure in a message box
};

// An argument the game does not know; what() names it.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the arguments after the program name. Throws UsageError.
CommandLine parse_command_line(int argc, const char* const* argv);

// What --help prints.
std::string usage();

}  // namespace Shell
