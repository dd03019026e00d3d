// The operating system's side: the executable's and the working folder, and what exists.
#include "platform/platform.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(Platform, ExecutableFolderIsWhereThisTestRuns) {
  // On Linux /proc/self/exe is a symbolic link to the running binary; canonical() follows it to
  // the real path.
  EXPECT_EQ(Platform::executable_folder(), fs::canonical("/proc/self/exe").parent_path().string());
}

TEST(Platform, WorkingFolderIsTheAbsoluteCurrentPath) {
  EXPECT_EQ(Platform::working_folder(), fs::current_path().string());
}

TEST(Platform, ExistsForFilesAndFoldersOnly) {
  char name[] = "/tmp/gobang-platform-XXXXXX";
  // mkdtemp() fills in the X's in place, so name must be a writable array.
  ASSERT_NE(mkdtemp(name), nullptr);
  const fs::path root = name;
  std::ofstream(root / "file") << "";
  EXPECT_TRUE(Platform::exists((root / "file").string()));
  EXPECT_TRUE(Platform::exists(root.string()));
  EXPECT_FALSE(Platform::exists((root / "missing").string()));
  // A path through a plain file fails differently from a missing name, yet must also give false.
  EXPECT_FALSE(Platform::exists((root / "file" / "below").string()));
  fs::remove_all(root);
}

}  // namespace
