/*
 * Lists, in order of preference, the folders that may hold the key file, and picks the first that
 * does. The game's list is img/ in the working folder followed by the brain's whole list. The
 * lists are plain string joins; the disk is asked only in find_data_folder, which appends the file
 * name directly and so needs each folder to end in a slash.
 */
#include "board/data_folder.h"

#include <string_view>

#include "platform/platform.h"

namespace Board {

namespace {

// An empty string becomes "/", which suits an executable in "/games", whose prefix is cut to
// nothing.
std::string with_slash(const std::string& folder) {
  return folder.ends_with('/') ? folder : folder + "/";
}

// PREFIX/share/games/gobang/img/ for an executable in PREFIX/games or PREFIX/bin.
std::string installed_folder(const std::string& exe_folder) {
  // With "/opt/g/games/" the final slash must go first, or rfind would cut there and give
  // "/opt/g/games" as the prefix instead of "/opt/g".
  std::string_view folder = exe_folder;
  while (folder.size() > 1 && folder.ends_with('/')) folder.remove_suffix(1);
  const size_t slash = folder.rfind('/');
  // A drive's root ("C:/") has no parent: it is its own prefix.
  const std::string prefix = slash != std::string_view::npos ? std::string(folder.substr(0, slash))
                             : folder.ends_with(':')         ? std::string(folder)
                                                             : std::string(".");
  return with_slash(prefix) + INSTALLED_DATA_FOLDER;
}

}  // namespace

std::vector<std::string> game_data_folders(const std::string& exe_folder,
                                           const std::string& work_folder) {
  std::vector<std::string> folders{work_folder.empty() ? "img/" : with_slash(work_folder) + "img/"};
  for (const std::string& f : brain_data_folders(exe_folder)) folders.push_back(f);
  return folders;
}

std::vector<std::string> brain_data_folders(const std::string& exe_folder) {
  if (exe_folder.empty()) return {};
  return {with_slash(exe_folder) + "img/", installed_folder(exe_folder)};
}

std::string find_data_folder(const std::vector<std::string>& folders) {
  std::string tried;
  for (const std::string& folder : folders) {
    if (Platform::exists(folder + KEY_FILE_NAME)) return folder;
    tried += (tried.empty() ? "" : ", ") + folder;
  }
  if (tried.empty()) tried = "no folder: the executable's location is unknown";
  throw DataFolderError(std::string("img/") + KEY_FILE_NAME +
                        ": not found in any data folder (tried " + tried + ")");
}

}  // namespace Board
