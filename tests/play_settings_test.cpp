// The settings file: what each line sets, one message naming the file and line for each bad
// line (the rest still read), where the file is looked for, and reading it from disk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "play_options_print.h"
#include "shell/play_options.h"
#include "shell/settings.h"

namespace {

using Shell::PlayOptions;

// Hands settings text to Shell::read_settings, which fills a PlayOptions and returns its messages,
// and compares both with what is expected. Table rows start from default options and cover the
// syntax; separate tests cover a NUL byte, the expansion of ~, the assisted options and the way
// back from written_value. The fixture at the end writes real files for load_settings, where a
// missing file and an unreadable one must give different results. FILE_NAME is just the prefix of
// the messages in the table test.
constexpr const char* FILE_NAME = "/home/ann/.config/gobang/gobang.conf";
constexpr const char* HOME = "/home/ann";

// Builds an expected value from the defaults: change edits the fresh PlayOptions by reference, so
// a row names just the fields its text alters and keeps working when another default changes.
template <typename Change>
PlayOptions with(Change change) {
  PlayOptions o;
  change(o);
  return o;
}

// One row of the table. The name becomes part of the test's name, so it must be unique among the
// rows and made of letters, digits and underscores.
struct FileCase {
  const char* name;
  std::string text;
  PlayOptions expected;
  std::vector<std::string> problems;  // after "FILE: "
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FileCase. A failure then shows the row's name instead of a dump of its bytes.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

// Carries the parameter for TEST_P and nothing else. The plain TESTs below share the name without
// deriving from it; the table runs as Lines/SettingsFile, so the suites stay apart.
class SettingsFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(SettingsFile, SetsWhatItSaysAndNamesEachBadLine) {
  const FileCase& c = GetParam();
  PlayOptions options;
  const auto problems = Shell::read_settings(c.text, FILE_NAME, options, HOME);
  EXPECT_EQ(options, c.expected);
  std::vector<std::string> expected;
  // The lists are compared whole, so a missing, extra or misplaced message fails the row, and rows
  // must list their problems in line order.
  for (const auto& p : c.problems) expected.push_back(std::string(FILE_NAME) + ": " + p);
  EXPECT_EQ(problems, expected);
}

// The switches are spelled differently on purpose: yes, true, on, 1, Yes and ON must all turn an
// option on, whatever their case. The off_words row appends its own lines to this text, which
// works because a later line replaces an earlier one.
const std::string ALL_ON =
    "# every option\n"
    "undo = yes\n"
    "hint = true\n"
    "level = 2\n"
    "record = ~/games\n"
    "scale = 1.5\n"
    "status = on\n"
    "confirm = 1\n"
    "text_input = Yes\n"
    "drop_early_clicks = ON\n";

// Words used as values ignore case, but keys do not: "Yes" is accepted while "Undo" is unknown. In
// record, an empty string means on in the default folder and nullopt means off. A number after
// "scale = auto" turns scale_auto off again. In messages, bytes that are not valid UTF-8 appear as
// \xff text while a valid two-byte letter stays, and a long key is cut: of the 95 characters in
// very_long_name_ plus 80 x, the first 60 remain, followed by three dots.
INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsFile,
    ::testing::Values(
        FileCase{"empty", "", PlayOptions{}, {}},
        FileCase{"comments_and_blanks", "# a comment\n\n   \n\t# indented\n", PlayOptions{}, {}},
        FileCase{"every_option",
                 ALL_ON,
                 PlayOptions{true, true, 2, "/home/ann/games", 1.5, false, true, true, true, true},
                 {}},
        FileCase{"off_words",
                 ALL_ON + "undo = no\nhint = False\nstatus = OFF\nconfirm = 0\nrecord = no\n",
                 PlayOptions{false, false, 2, std::nullopt, 1.5, false, false, false, true, true},
                 {}},
        FileCase{"blanks_crlf_and_byte_order_mark",
                 "\xef\xbb\xbf  undo=yes\r\n\thint\t =\ton \r\n",
                 with([](PlayOptions& o) { o.undo = o.hint = true; }),
                 {}},
        FileCase{"comment_after_a_value",
                 "undo = yes # take back\nrecord = /tmp/a#b\n",
                 with([](PlayOptions& o) {
                   o.undo = true;
                   // The # here has no blank before it and belongs to the folder's name, whereas
                   // the one after "yes " starts a comment.
                   o.record = "/tmp/a#b";
                 }),
                 {}},
        FileCase{"record_on_in_the_default_folder",
                 "record = yes",
                 with([](PlayOptions& o) { o.record = ""; }),
                 {}},
        FileCase{"scale_steps_and_auto",
                 "scale = 3\nscale = 1.25\nscale = 2.0\nscale = 1\nscale = Auto\n",
                 with([](PlayOptions& o) { o.scale_auto = true; }),
                 {}},
        FileCase{"scale_after_auto",
                 "scale = auto\nscale = 2\n",
                 with([](PlayOptions& o) { o.scale = 2; }),
                 {}},
        FileCase{"later_lines_win",
                 "level = 1\nlevel = 5\nundo = yes\nundo = no\n",
                 with([](PlayOptions& o) { o.level = 5; }),
                 {}},
        // A bad line is left out; the lines around it still count.
        FileCase{
            "bad_values",
            "undo = yes\n"
            "level = 6\n"
            "level = two\n"
            "level = 2.5\n"
            "hint = maybe\n"
            "hint =\n"
            "scale = 4\n"
            "scale = 1.3\n"
            "record = games\n"
            "confirm = on\n",
            with([](PlayOptions& o) { o.undo = o.confirm = true; }),
            {"line 2: level must be 1 to 5, not '6'", "line 3: level must be 1 to 5, not 'two'",
             "line 4: level must be 1 to 5, not '2.5'",
             "line 5: hint must be yes or no, not 'maybe'",
             "line 6: hint must be yes or no, not ''",
             "line 7: scale must be 1, 1.25, 1.5, 2, 3 or auto, not '4'",
             "line 8: scale must be 1, 1.25, 1.5, 2, 3 or auto, not '1.3'",
             "line 9: record must be yes, no or a folder (absolute or under ~/), not "
             "'games'"}},
        FileCase{"bad_lines",
                 "[gobang]\n"
                 "undo\n"
                 "= yes\n"
                 "Undo = yes\n"
                 "text-input = yes\n"
                 "hint = yes\n",
                 with([](PlayOptions& o) { o.hint = true; }),
                 {"line 1: expected key = value, not '[gobang]'",
                  "line 2: expected key = value, not 'undo'", "line 3: no setting named before '='",
                  "line 4: unknown setting 'Undo'", "line 5: unknown setting 'text-input'"}},
        // Whatever the file holds, a message is one printable line of valid UTF-8.
        FileCase{
            "junk_is_escaped",
            "\xff\xfe = 1\nname\xc3\xa9 = 1\nvery_long_name_" + std::string(80, 'x') + " = 1\n",
            PlayOptions{},
            {"line 1: unknown setting '\\xff\\xfe'", "line 2: unknown setting 'name\xc3\xa9'",
             "line 3: unknown setting 'very_long_name_" + std::string(45, 'x') + "...'"}},
        FileCase{"escape_sequence",
                 "undo = \x1b[31myes\n",
                 PlayOptions{},
                 {"line 1: holds a control character"}},
        FileCase{"options_quiet_and_name",
                 "options = yes\nquiet = on\nname = Ann O'Neil-Smith\n",
                 with([](PlayOptions& o) {
                   o.options = o.quiet = true;
                   // Without quotes, blanks and an apostrophe inside the value are kept as they
                   // are.
                   o.name = "Ann O'Neil-Smith";
                 }),
                 {}},
        // In quotes a value keeps its blanks and its #; a backslash takes the next character.
        FileCase{"quoted_values",
                 "name = \"  Jos\xc3\xa9 # 2 \\\"x\\\" \\\\ \"  # a comment\n"
                 "record = \"/tmp/a b # c\"\n",
                 with([](PlayOptions& o) {
                   o.name = "  Jos\xc3\xa9 # 2 \"x\" \\ ";
                   o.record = "/tmp/a b # c";
                 }),
                 {}},
        FileCase{"bad_quotes",
                 "name = \"unclosed\nname = \"a\" b\nundo = \"yes\"\n",
                 with([](PlayOptions& o) { o.undo = true; }),
                 {"line 1: name has no closing quote",
                  "line 2: name has more after its closing quote"}},
        // An unknown key is named in quotes, whatever bytes it holds.
        FileCase{"bad_quotes_after_a_strange_key",
                 "\xff\xfe =\"1\nx\xc3y = \"a\" b\n",
                 with([](PlayOptions&) {}),
                 {"line 1: '\\xff\\xfe' has no closing quote",
                  "line 2: 'x\\xc3y' has more after its closing quote"}},
        FileCase{"last_line_without_feed",
                 "undo = yes\nlevel = 0",
                 with([](PlayOptions& o) { o.undo = true; }),
                 {"line 2: level must be 1 to 5, not '0'"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A NUL byte in a line (a literal string would stop at it, hence the length).
TEST(SettingsFile, NulInsideALineIsAControlCharacter) {
  // The length must be recounted when the text changes: 8 bytes for "undo = y", 1 for the NUL, 3
  // for "es" and its line feed, 11 for the second line, 23 in all.
  const std::string text("undo = y\0es\nhint = yes\n", 23);
  PlayOptions options;
  const auto problems = Shell::read_settings(text, "f", options, HOME);
  EXPECT_EQ(problems, std::vector<std::string>{"f: line 1: holds a control character"});
  EXPECT_TRUE(options.hint);
  // The part before the NUL must not be taken as a value, so the whole line is dropped.
  EXPECT_FALSE(options.undo);
}

TEST(SettingsFile, RecordUnderHomeNeedsAnAbsoluteHome) {
  for (const char* home : {"", "relative"}) {
    PlayOptions options;
    const auto problems = Shell::read_settings("record = ~/games\n", "f", options, home);
    EXPECT_EQ(
        problems,
        std::vector<std::string>{"f: line 1: record '~/games' cannot be expanded: HOME is not an "
                                 "absolute folder"})
        << home;
    // A folder that cannot be expanded leaves recording off; it does not fall back to the default
    // folder, which would be an empty string.
    EXPECT_FALSE(options.record);
  }
  PlayOptions options;
  // A bare ~ is the home folder itself, with no slash needed after it.
  EXPECT_TRUE(Shell::read_settings("record = ~\n", "f", options, HOME).empty());
  EXPECT_EQ(options.record, "/home/ann");
}

TEST(SettingsFile, AssistTurnsEveryOptionOn) {
  // The braces fill PlayOptions by position, so a field added or moved in the struct shifts these
  // values: 4 is the level, "" the record folder, 1 the scale, and the true after it scale_auto.
  // Fields left out at the end keep their defaults.
  EXPECT_EQ(Shell::assisted_options(),
            (PlayOptions{true, true, 4, "", 1, true, true, true, true, true, true}));
  // Standard output and the name are not play options: they stay as they were.
  PlayOptions before;
  before.quiet = true;
  before.name = "Ann";
  // Set to a value other than 4 to show that the assisted level replaces the player's, while quiet
  // and name come through.
  before.level = 2;
  EXPECT_EQ(Shell::assisted_options(before),
            (PlayOptions{true, true, 4, "", 1, true, true, true, true, true, true, true, "Ann"}));
}

// Any name a player can type is written so that the reader gives it back unchanged.
TEST(SettingsFile, WrittenValuesReadBackAsTheyWere) {
  // The names hold what the syntax treats specially: outer blanks, # with and without a blank
  // before it, quotes, backslashes and nothing at all. The last accented literal is split because
  // the e of "ez" is a hex digit and would otherwise be read as part of \xb1.
  for (const std::string name :
       {"Ann", "", "Ann O'Neil-Smith", " lead", "trail ", "a # b", "#1", "a#b", "\"quoted\"",
        "back\\slash", "\"", "Jos\xc3\xa9 \xc3\x91\xc3\xba\xc3\xb1" "ez 2", "12,7", "-1"}) {
    PlayOptions options;
    const auto problems =
        Shell::read_settings("name = " + Shell::written_value(name) + "\n", "f", options, HOME);
    // Checked apart from the name, since a refused line would leave the default name, and for the
    // empty name that could pass unnoticed.
    EXPECT_TRUE(problems.empty()) << name;
    EXPECT_EQ(options.name, name) << Shell::written_value(name);
  }
}

// Gives each test an empty folder. The process id keeps test programs running at the same time
// apart; tests within one process use the same path in turn.
class SettingsOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("gobang-settings-test-" + std::to_string(getpid()));
    // Clears what an interrupted run with the same process id may have left.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  // Runs after a failed check too, so the folder does not outlive the test.
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(SettingsOnDisk, MissingFileIsSilentUnreadableOneIsOneLine) {
  PlayOptions options;
  // A player without a settings file is the normal case, so it gives no message and leaves the
  // options alone.
  EXPECT_TRUE(Shell::load_settings(dir_ / "gobang.conf", options, HOME).empty());
  EXPECT_EQ(options, PlayOptions{});

  // Running as root, permissions cannot make a file unreadable; a folder in its place can.
  std::filesystem::create_directory(dir_ / "folder.conf");
  const auto problems = Shell::load_settings(dir_ / "folder.conf", options, HOME);
  // No line number here, as the trouble is with the file and not with one of its lines.
  EXPECT_EQ(problems, std::vector<std::string>{(dir_ / "folder.conf").string() +
                                               ": cannot read: Is a directory"});
  // A path through a file is no missing file either.
  std::ofstream(dir_ / "plain") << "";
  EXPECT_EQ(Shell::load_settings(dir_ / "plain" / "gobang.conf", options, HOME),
            std::vector<std::string>{(dir_ / "plain" / "gobang.conf").string() +
                                     ": cannot read: Not a directory"});
  // The same options went through all three loads, so this one check shows that no failed read
  // changed them.
  EXPECT_EQ(options, PlayOptions{});
}

TEST_F(SettingsOnDisk, ReadsTheFileAndNamesItInEachProblem) {
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // load_settings opens the file.
  std::ofstream(dir_ / "gobang.conf") << "undo = yes\nlevel = 7\n";
  PlayOptions options;
  const auto problems = Shell::load_settings(dir_ / "gobang.conf", options, HOME);
  EXPECT_EQ(problems, std::vector<std::string>{(dir_ / "gobang.conf").string() +
                                               ": line 2: level must be 1 to 5, not '7'"});
  EXPECT_TRUE(options.undo);
}

}  // namespace
