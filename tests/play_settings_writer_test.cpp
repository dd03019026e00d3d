// Writing the player's settings file: each change on its key's last line with the rest of the
// line kept, new keys at the end, every other byte where it was; on disk through a symbolic
// link, with the mode kept, and one line for a file that cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/settings_writer.h"

namespace {

using Shell::SettingChange;

struct WriteCase {
  const char* name;
  std::string before;
  std::vector<SettingChange> changes;
  std::string after;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class SettingsText : public ::testing::TestWithParam<WriteCase> {};

TEST_P(SettingsText, ChangesOnlyTheValuesGiven) {
  const WriteCase& c = GetParam();
  EXPECT_EQ(Shell::updated_settings(c.before, c.changes), c.after);
}

const std::string PLAYERS_FILE =
    "# my settings\n"
    "undo = yes\n"
    "\n"
    "colour = blue   # not a setting, kept\n"
    "level=3 # the last one wins\n"
    "[section]\n"
    "level = 9\n"
    "  hint\t=  no   # hints spoil it\n";

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsText,
    ::testing::Values(
        WriteCase{"new_file", "", {{"undo", "no"}, {"level", "2"}}, "undo = no\nlevel = 2\n"},
        WriteCase{"nothing_changed", PLAYERS_FILE, {}, PLAYERS_FILE},
        // The last line of a key wins when read, so it is the one that changes; the line's
        // blanks and comment stay.
        WriteCase{"last_line_of_each_key",
                  PLAYERS_FILE,
                  {{"level", "2"}, {"hint", "yes"}},
                  "# my settings\n"
                  "undo = yes\n"
                  "\n"
                  "colour = blue   # not a setting, kept\n"
                  "level=3 # the last one wins\n"
                  "[section]\n"
                  "level = 2\n"
                  "  hint\t=  yes   # hints spoil it\n"},
        WriteCase{"new_keys_appended_in_order",
                  PLAYERS_FILE,
                  {{"status", "yes"}, {"undo", "no"}, {"scale", "2"}},
                  "# my settings\n"
                  "undo = no\n"
                  "\n"
                  "colour = blue   # not a setting, kept\n"
                  "level=3 # the last one wins\n"
                  "[section]\n"
                  "level = 9\n"
                  "  hint\t=  no   # hints spoil it\n"
                  "status = yes\n"
                  "scale = 2\n"},
        WriteCase{"commented_out_line_is_no_setting",
                  "# level = 4\n",
                  {{"level", "1"}},
                  "# level = 4\nlevel = 1\n"},
        WriteCase{"last_line_without_feed", "undo = yes", {{"hint", "yes"}},
                  "undo = yes\nhint = yes\n"},
        WriteCase{"crlf_lines_stay_crlf",
                  "undo = yes\r\n# c\r\n",
                  {{"undo", "no"}, {"level", "2"}},
                  "undo = no\r\n# c\r\nlevel = 2\r\n"},
        WriteCase{"byte_order_mark_kept",
                  "\xef\xbb\xbfundo = yes\n",
                  {{"undo", "no"}},
                  "\xef\xbb\xbfundo = no\n"},
        // A name that would not read back as it is goes in quotes; a quoted value is replaced
        // whole, quotes and all.
        WriteCase{"quoted_values",
                  "name = \"  old # name\"  # mine\nrecord = /srv/games\n",
                  {{"name", "Ann"}, {"record", "/tmp/a #b"}},
                  "name = Ann  # mine\nrecord = \"/tmp/a #b\"\n"},
        WriteCase{"empty_value",
                  "hint =\nundo = # off for now\n",
                  {{"hint", "yes"}, {"undo", "yes"}},
                  "hint = yes\nundo = yes # off for now\n"},
        WriteCase{"bad_and_control_lines_kept",
                  "level = seven\nundo = \x1b[1myes\n",
                  {{"level", "5"}},
                  "level = 5\nundo = \x1b[1myes\n"}),
    [](const auto& info) { return std::string(info.param.name); });

class SavedSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("gobang-settings-writer-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  static std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The folder holds exactly these names: no temporary file is left behind.
  void expect_only(const std::filesystem::path& folder, std::vector<std::string> names) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(found, names);
  }
  std::filesystem::path dir_;
};

TEST_F(SavedSettings, MakesTheFileAndItsFolders) {
  const auto file = dir_ / "config" / "gobang" / "gobang.conf";
  EXPECT_EQ(Shell::save_settings(file, {{"undo", "no"}}), std::nullopt);
  EXPECT_EQ(read(file), "undo = no\n");
  expect_only(file.parent_path(), {"gobang.conf"});
}

TEST_F(SavedSettings, KeepsTheModeAndWritesThroughALink) {
  const auto real = dir_ / "dotfiles" / "gobang.conf";
  std::filesystem::create_directories(real.parent_path());
  std::ofstream(real) << "# mine\nundo = yes\n";
  ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
  const auto link = dir_ / "gobang.conf";
  std::filesystem::create_symlink("dotfiles/gobang.conf", link);

  EXPECT_EQ(Shell::save_settings(link, {{"undo", "no"}}), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(read(real), "# mine\nundo = no\n");
  struct stat st;
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  expect_only(real.parent_path(), {"gobang.conf"});
}

// Running as root, permissions cannot stop a write; a folder where the file should be, or a file
// where a folder should be, can.
TEST_F(SavedSettings, AFileThatCannotBeWrittenGivesOneLine) {
  std::filesystem::create_directories(dir_ / "gobang.conf");
  EXPECT_EQ(Shell::save_settings(dir_ / "gobang.conf", {{"undo", "no"}}),
            (dir_ / "gobang.conf").string() + ": cannot save the settings: Is a directory");
  std::ofstream(dir_ / "plain") << "";
  EXPECT_EQ(Shell::save_settings(dir_ / "plain" / "gobang.conf", {{"undo", "no"}}),
            (dir_ / "plain" / "gobang.conf").string() + ": cannot save the settings: Not a directory");
  std::filesystem::create_symlink("loop", dir_ / "loop");
  const auto looped = Shell::save_settings(dir_ / "loop", {{"undo", "no"}});
  ASSERT_TRUE(looped);
  EXPECT_TRUE(looped->starts_with((dir_ / "loop").string() + ": cannot save the settings: "))
      << *looped;
  expect_only(dir_, {"gobang.conf", "plain", "loop"});
}

}  // namespace
