// The data folder: the order the folders are tried in, and a failure that names them all.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/data_folder.h"

namespace {

namespace fs = std::filesystem;
using Folders = std::vector<std::string>;

TEST(DataFolder, FoldersAreTriedInTheirOrderForEachLayout) {
  struct Row {
    const char* exe_folder;
    const char* work_folder;
    Folders game;
    Folders brain;
  };
  const Row rows[] = {
      {"/usr/games",
       "/home/kem",
       {"/home/kem/img/", "/usr/games/img/", "/usr/share/games/gobang/img/"},
       {"/usr/games/img/", "/usr/share/games/gobang/img/"}},
      {"/usr/bin",
       "/",
       {"/img/", "/usr/bin/img/", "/usr/share/games/gobang/img/"},
       {"/usr/bin/img/", "/usr/share/games/gobang/img/"}},
      {"/opt/x/build/",
       "/opt/x/",
       {"/opt/x/img/", "/opt/x/build/img/", "/opt/x/share/games/gobang/img/"},
       {"/opt/x/build/img/", "/opt/x/share/games/gobang/img/"}},
      // The working folder unknown (removed, say): its img/ is tried by the relative name.
      {"/games",
       "",
       {"img/", "/games/img/", "/share/games/gobang/img/"},
       {"/games/img/", "/share/games/gobang/img/"}},
      // A Windows brain at a drive's root.
      {"C:/",
       "C:/brains",
       {"C:/brains/img/", "C:/img/", "C:/share/games/gobang/img/"},
       {"C:/img/", "C:/share/games/gobang/img/"}},
      // The executable's folder unknown: only the working folder is left, and the brain has none.
      {"", "/home/kem", {"/home/kem/img/"}, {}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Board::game_data_folders(row.exe_folder, row.work_folder), row.game)
        << row.exe_folder << " from " << row.work_folder;
    EXPECT_EQ(Board::brain_data_folders(row.exe_folder), row.brain) << row.exe_folder;
  }
}

class DataFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/gobang-data-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    root_ = name;
    for (const char* sub : {"a", "b", "c"}) fs::create_directory(root_ / sub);
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string folder(const char* sub) const { return (root_ / sub).string() + "/"; }
  fs::path root_;
};

TEST_F(DataFolders, FirstFolderHoldingTheKeyFileWins) {
  const Folders folders{folder("a"), folder("b"), folder("c")};
  std::ofstream(root_ / "c" / "guess_data.txt") << "keys\n";
  EXPECT_EQ(Board::find_data_folder(folders), folder("c"));
  // A key file of any kind marks its folder: its reader reports what is wrong with it.
  fs::create_directory(root_ / "b" / "guess_data.txt");
  EXPECT_EQ(Board::find_data_folder(folders), folder("b"));
  std::ofstream(root_ / "a" / "guess_data.txt") << "";
  EXPECT_EQ(Board::find_data_folder(folders), folder("a"));
}

TEST_F(DataFolders, FailureNamesTheKeyFileAndEveryFolderTried) {
  // Other pictures without the key file do not make a data folder.
  std::ofstream(root_ / "a" / "ico.ico") << "icon";
  try {
    Board::find_data_folder({folder("a"), folder("b"), "no-such-folder/"});
    FAIL() << "no folder holds the key file";
  } catch (const Board::DataFolderError& e) {
    EXPECT_EQ(std::string(e.what()), "img/guess_data.txt: not found in any data folder (tried " +
                                         folder("a") + ", " + folder("b") + ", no-such-folder/)");
  }
  EXPECT_THROW(Board::find_data_folder({}), Board::DataFolderError);
}

}  // namespace
