/*
 * Turns the record option into a folder and writes a game's record there through a staged file,
 * which is then moved to its final name. new_game has to come before the first write, as it sets
 * the name. An empty path_ means the game has no file yet: write then looks for a free name, and
 * afterwards replaces that same file.
 */
#include "shell/record_keeper.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/staged_file.h"

namespace Shell {

std::string record_folder(const std::string& option, const Paths& paths) {
  if (!option.empty()) return option;
  const auto folder = paths.record_folder();
  return folder ? folder->string() : std::string();
}

void RecordKeeper::new_game(std::time_t now) {
  char name[32];
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(name, sizeof name, "%Y-%m-%d_%H-%M-%S", &local);
  stem_ = name;
  // Without this the new game's first write would replace the previous game's file.
  path_.clear();
}

std::optional<WriteError> RecordKeeper::write(const Engine::Record& record) {
  const auto fault = [](const std::string& file, const char* what, int err) {
    return WriteError{file + ": " + what + ": " + std::strerror(err), std::strerror(err)};
  };
  if (folder_.empty())
    return WriteError{"no folder for the game records: HOME and XDG_DATA_HOME are not set",
                      "no folder (HOME not set)"};
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec)
    return WriteError{folder_ + ": cannot make the folder for the game records: " + ec.message(),
                      ec.message()};

  const std::string dir = folder_.ends_with('/') ? folder_ : folder_ + "/";
  const std::string first_name = dir + stem_ + ".psq";
  Platform::StagedFile staged(folder_, stem_ + ".psq", Engine::format_record(record), 0644);
  if (staged.error() != 0)
    return fault(path_.empty() ? first_name : path_, "cannot write the game record", staged.error());

  if (!path_.empty()) {
    // The game's own earlier version is the one file that may be replaced.
    if (const int err = staged.replace(path_)) return fault(path_, "cannot write the game record", err);
    return std::nullopt;
  }
  // Tries stem.psq, stem-2.psq and so on. Just EEXIST moves on to the next number; another error,
  // or the 999th name being taken, ends the search and leaves path_ empty.
  for (int n = 1;; ++n) {
    std::string path = dir + stem_;
    if (n > 1) path.append("-").append(std::to_string(n));
    path.append(".psq");
    const int err = staged.move_to_new_name(path);
    if (err == 0) {
      path_ = path;
      return std::nullopt;
    }
    if (err != EEXIST || n == 999) return fault(path, "cannot write the game record", err);
  }
}

}  // namespace Shell
