// Where the games' records go, and how each is written: one file per game, named when the game
// starts, put in place whole so that a crash leaves either the earlier version or the new one,
// and never over any file but the game's own.
#pragma once
#include <ctime>
#include <optional>
#include <string>

#include "engine/record.h"
#include "shell/paths.h"

namespace Shell {

// The folder the `record` option names: the one given, or for "" the default folder
// (Paths::record_folder); empty when there is none.
std::string record_folder(const std::string& option, const Paths& paths);

// A record that could not be written.
struct WriteError {
  std::string line;    // the file and what went wrong, for standard error
  std::string reason;  // what went wrong alone, for the window
};

class RecordKeeper {
 public:
  explicit RecordKeeper(std::string folder) : folder_(std::move(folder)) {}

  // A new game, its file named after the local time `now`: 2024-05-01_14-03-59.psq, or with
  // -2, -3, ... when that name is taken by the time it is first written.
  void new_game(std::time_t now = std::time(nullptr));
  // Writes the game's record: the first time under a new name, later over its own earlier
  // version. Nothing is left behind when it fails.
  std::optional<WriteError> write(const Engine::Record& record);

  const std::string& folder() const { return folder_; }
  // The game's file once written, else empty.
  const std::string& path() const { return path_; }

 private:
  std::string folder_;
  std::string stem_;  // the file name without .psq
  std::string path_;
};

}  // namespace Shell
