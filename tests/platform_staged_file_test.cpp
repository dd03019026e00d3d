// A file written whole before it takes its name: what is left behind when a step fails, and the
// one move that must never replace another file.
#include "platform/staged_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Each test gets its own fresh folder under /tmp, stages files in it and then compares the
// folder's full list of names with what should remain. The staged object sits in an inner block
// where its destructor matters, so the checks after the block see the folder once it has cleaned
// up.
class StagedFile : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique suffix over the X's in place, so this must be a writable array.
    char name[] = "/tmp/gobang-staged-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    root_ = name;
  }
  void TearDown() override { fs::remove_all(root_); }

  // A file that cannot be opened reads as "", so a match with non-empty text also shows that the
  // file exists.
  std::string read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Every name in the folder, hidden ones too: a staged file left over shows here.
  std::vector<std::string> names() {
    std::vector<std::string> all;
    for (const auto& entry : fs::directory_iterator(root_)) all.push_back(entry.path().filename());
    // Directory order is unspecified; sorting lets tests compare whole lists. '-' sorts before
    // '.', so game-2.psq precedes game.psq.
    std::sort(all.begin(), all.end());
    return all;
  }
  fs::path root_;
};

TEST_F(StagedFile, ReplaceGivesTheNewContentAndModeAndLeavesNothingElse) {
  std::ofstream(root_ / "a.txt") << "old";
  {
    Platform::StagedFile staged(root_.string(), "a.txt", "new", 0640);
    ASSERT_EQ(staged.error(), 0);
    ASSERT_EQ(staged.replace((root_ / "a.txt").string()), 0);
  }
  EXPECT_EQ(read(root_ / "a.txt"), "new");
  struct stat st;
  ASSERT_EQ(::stat((root_ / "a.txt").c_str(), &st), 0);
  // The mask drops the file-type bits of st_mode and keeps the permission, set-id and sticky bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(names(), std::vector<std::string>{"a.txt"});
}

TEST_F(StagedFile, ANewNameThatIsTakenKeepsTheOtherFile) {
  std::ofstream(root_ / "game.psq") << "another game";
  {
    Platform::StagedFile staged(root_.string(), "game.psq", "this game", 0644);
    EXPECT_EQ(staged.move_to_new_name((root_ / "game.psq").string()), EEXIST);
    // The same object is used again: a refused name must leave the staged content ready for
    // another.
    EXPECT_EQ(staged.move_to_new_name((root_ / "game-2.psq").string()), 0);
  }
  EXPECT_EQ(read(root_ / "game.psq"), "another game");
  EXPECT_EQ(read(root_ / "game-2.psq"), "this game");
  EXPECT_EQ(names(), (std::vector<std::string>{"game-2.psq", "game.psq"}));
}

TEST_F(StagedFile, AFileNeverMovedIntoPlaceIsRemoved) {
  {
    Platform::StagedFile staged(root_.string(), "a.txt", "content", 0644);
    ASSERT_EQ(staged.error(), 0);
    EXPECT_EQ(names().size(), 1u);
  }
  EXPECT_TRUE(names().empty());
}

TEST_F(StagedFile, AMissingFolderFailsEveryStep) {
  Platform::StagedFile staged((root_ / "missing").string(), "a.txt", "content", 0644);
  EXPECT_EQ(staged.error(), ENOENT);
  // The target's folder exists, so ENOENT here comes from the failed staging.
  EXPECT_EQ(staged.replace((root_ / "a.txt").string()), ENOENT);
  EXPECT_EQ(staged.move_to_new_name((root_ / "a.txt").string()), ENOENT);
  EXPECT_TRUE(names().empty());
}

}  // namespace
