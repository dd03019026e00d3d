// Where the data folder (the key file and the pictures) is found: the same rules for a source
// tree, a build folder, an unpacked or moved install tree and the installed package.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace Board {

// The file that marks a data folder.
inline constexpr const char* KEY_FILE_NAME = "guess_data.txt";
// The installed data folder, relative to the parent of the executable's folder: the game sits in
// PREFIX/games, the brain in PREFIX/bin, the data in PREFIX/share/games/gobang/img.
inline constexpr const char* INSTALLED_DATA_FOLDER = "share/games/gobang/img/";

// No folder tried holds the key file; what() is one line naming every folder tried.
struct DataFolderError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The folders the game tries, in order, each ending in '/': img/ in the working folder, img/
// beside the executable, the installed data folder. Without an executable folder
// (Platform::executable_folder() gave "") only the first. The working folder's img/ is named by
// its absolute path when that is known, so that every message about a file in it says which
// img/ was read.
std::vector<std::string> game_data_folders(const std::string& exe_folder,
                                           const std::string& work_folder);
// The brain's folders: img/ beside the executable, then the installed data folder. Managers start
// brains in folders of their own, so the working folder is never read.
std::vector<std::string> brain_data_folders(const std::string& exe_folder);

// The first of `folders` in which the key file exists (whatever it holds: a faulty key file is
// reported by its reader, not passed over). Throws DataFolderError.
std::string find_data_folder(const std::vector<std::string>& folders);

}  // namespace Board
