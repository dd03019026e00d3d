#include "board/data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

namespace Board {

std::string executable_folder() {
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  const std::string exe(buf, static_cast<size_t>(n));
  const size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : exe.substr(0, slash);
}

std::string working_folder() {
  char buf[4096];
  return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

namespace {

std::string with_slash(const std::string& folder) {
  return folder.ends_with('/') ? folder : folder + "/";
}

// PREFIX/share/games/gobang/img/ for an executable in PREFIX/games or PREFIX/bin.
std::string installed_folder(const std::string& exe_folder) {
  std::string prefix = exe_folder;
  while (prefix.size() > 1 && prefix.ends_with('/')) prefix.pop_back();
  const size_t slash = prefix.rfind('/');
  prefix = slash == std::string::npos ? "." : prefix.substr(0, slash);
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
    struct stat st;
    if (::stat((folder + KEY_FILE_NAME).c_str(), &st) == 0) return folder;
    tried += (tried.empty() ? "" : ", ") + folder;
  }
  if (tried.empty()) tried = "no folder: the executable's location is unknown";
  throw DataFolderError(std::string("img/") + KEY_FILE_NAME +
                        ": not found in any data folder (tried " + tried + ")");
}

}  // namespace Board
