// The game's command line: the options it knows, and one clear complaint about anything else.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "play_options_print.h"
#include "shell/command_line.h"
#include "shell/play_options.h"
#include "shell/settings.h"

namespace {

using Action = Shell::CommandLine::Action;
using Shell::PlayOptions;

// One command line and its outcome. When error is set the test compares only the message, so
// action and error_dialog are mere placeholders in those cases.
struct ArgsCase {
  std::vector<const char*> args;  // after the program name
  Action action;
  bool error_dialog;
  const char* error;  // what() of the UsageError, or nullptr
  const char* record_file = "";
};

// GoogleTest finds this overload by argument type and prints a failing case as the command line
// one would type, instead of as raw bytes.
void PrintTo(const ArgsCase& c, std::ostream* os) {
  *os << "gobang";
  for (const char* a : c.args) *os << " " << a;
}

class CommandLine : public ::testing::TestWithParam<ArgsCase> {};

// Runs in one of two ways: a case with an error must throw with exactly that text, any other must
// parse and match all three fields.
TEST_P(CommandLine, ParsesOrNamesTheFirstBadArgument) {
  const ArgsCase& c = GetParam();
  // The parser gets the program name first, as from main(), but no null pointer after the last
  // argument, so only the count marks the end.
  std::vector<const char*> argv{"gobang"};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  if (c.error) {
    try {
      Shell::parse_command_line(static_cast<int>(argv.size()), argv.data());
      // FAIL() records the failure and returns from the test, so a command line wrongly accepted
      // never reaches the field checks below.
      FAIL() << "accepted";
    } catch (const Shell::UsageError& e) {
      // The std::string makes this a comparison of text; two C strings would be compared by
      // address.
      EXPECT_EQ(std::string(e.what()), c.error);
    }
    return;
  }
  const Shell::CommandLine line =
      Shell::parse_command_line(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(line.action, c.action);
  EXPECT_EQ(line.error_dialog, c.error_dialog);
  EXPECT_EQ(line.record_file, c.record_file);
}

// Help wins over version in either order, while --error-dialog combines with both. Option names
// are matched with their case. One plain argument is the record file; a second is refused by name,
// and so is an empty one.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLine,
    ::testing::Values(
        ArgsCase{{}, Action::play, false, nullptr},
        ArgsCase{{"--error-dialog"}, Action::play, true, nullptr},
        ArgsCase{{"--version"}, Action::version, false, nullptr},
        ArgsCase{{"--help"}, Action::help, false, nullptr},
        ArgsCase{{"-h"}, Action::help, false, nullptr},
        ArgsCase{{"--version", "--help"}, Action::help, false, nullptr},
        ArgsCase{{"--help", "--version"}, Action::help, false, nullptr},
        ArgsCase{{"--error-dialog", "--version"}, Action::version, true, nullptr},
        ArgsCase{{"--Version"}, Action::play, false, "unknown option '--Version'"},
        ArgsCase{{"-"}, Action::play, false, "unknown option '-'"},
        ArgsCase{
            {"--error-dialog=yes"}, Action::play, false, "unknown option '--error-dialog=yes'"},
        ArgsCase{{"game.psq"}, Action::play, false, nullptr, "game.psq"},
        ArgsCase{{"x", "--error-dialog"}, Action::play, true, nullptr, "x"},
        ArgsCase{{"a.psq", "b.psq"}, Action::play, false, "unexpected argument 'b.psq'"},
        ArgsCase{{""}, Action::play, false, "unexpected argument ''"}));

// Two spaces before and one after tie each name to its own entry in the help: a mention inside a
// sentence, or a longer option that merely starts the same, does not count. The second loop goes
// through option_names(), so an option added to that table must have its help text shown too.
TEST(Usage, NamesEveryOption) {
  const std::string text = Shell::usage();
  for (const char* option : {"--error-dialog", "--help", "--version", "--assist", "--classic",
                             "--undo", "--hint", "--level=N", "--record[=DIR]", "--scale=S",
                             "--status", "--confirm", "--text-input", "--drop-early-clicks",
                             "--options", "--quiet", "--name=NAME"})
    EXPECT_NE(text.find(std::string("  ") + option + " "), std::string::npos) << option;
  for (const Shell::OptionName& name : Shell::option_names())
    EXPECT_NE(text.find(name.help), std::string::npos) << name.key;
}

// The play options: each flag, --assist and --classic, in their order over what the settings
// file gave.
struct PlayCase {
  std::vector<const char*> args;
  PlayOptions expected;
  // False for the cases with --classic, which then start from default options instead of
  // from_file().
  bool reads_file = true;
};

void PrintTo(const PlayCase& c, std::ostream* os) {
  *os << "gobang";
  for (const char* a : c.args) *os << " " << a;
}

// What the settings file gave in these cases: undo on, level 2, a record folder.
PlayOptions from_file() {
  // Only these three fields differ from the defaults, so a case that expects them unchanged also
  // shows that the command line left the file's values alone.
  PlayOptions o;
  o.undo = true;
  o.level = 2;
  o.record = "/srv/games";
  return o;
}

// Lets a case state only what its arguments change: the result is a fresh from_file() with the
// change applied.
template <typename Change>
PlayOptions file_and(Change change) {
  PlayOptions o = from_file();
  change(o);
  return o;
}

class PlayOptionFlags : public ::testing::TestWithParam<PlayCase> {};

// Parsing and applying are separate steps: the parsed line holds the flags, and play_options()
// lays them over the options it is handed.
TEST_P(PlayOptionFlags, ApplyInOrderOverTheFile) {
  const PlayCase& c = GetParam();
  std::vector<const char*> argv{"gobang"};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  // The last argument is the home folder that a leading ~/ stands for, so --record=~/g comes out
  // as that folder followed by /g, whatever HOME is where the test runs.
  const Shell::CommandLine line =
      Shell::parse_command_line(static_cast<int>(argv.size()), argv.data(), "/home/ann");
  EXPECT_EQ(line.action, Action::play);
  EXPECT_EQ(line.read_settings_file, c.reads_file);
  // With --classic the file is not read at all: its options do not reach play_options().
  EXPECT_EQ(line.play_options(c.reads_file ? from_file() : PlayOptions{}), c.expected);
}

PlayOptions assisted() { return Shell::assisted_options(); }

// A later flag beats an earlier one: --hint=YES then --hint=off leaves hint off. --assist replaces
// an earlier --level=1 but keeps an earlier --quiet and --name. --classic drops all flags before
// it along with the file, so --undo --assist --classic --hint leaves only hint; --assist after it
// applies in full, with the file still unread.
INSTANTIATE_TEST_SUITE_P(
    Flags, PlayOptionFlags,
    ::testing::Values(
        PlayCase{{}, from_file()},
        PlayCase{{"--hint", "--status", "--confirm", "--text-input", "--drop-early-clicks"},
                 file_and([](PlayOptions& o) {
                   o.hint = o.status = o.confirm = o.text_input = o.drop_early_clicks = true;
                 })},
        PlayCase{{"--undo=no", "--hint=YES", "--hint=off"},
                 file_and([](PlayOptions& o) { o.undo = false; })},
        PlayCase{{"--level=5"}, file_and([](PlayOptions& o) { o.level = 5; })},
        PlayCase{{"--level", "1"}, file_and([](PlayOptions& o) { o.level = 1; })},
        PlayCase{{"--scale=2"}, file_and([](PlayOptions& o) { o.scale = 2; })},
        PlayCase{{"--scale", "auto"}, file_and([](PlayOptions& o) { o.scale_auto = true; })},
        PlayCase{{"--record"}, file_and([](PlayOptions& o) { o.record = ""; })},
        PlayCase{{"--record=no"}, file_and([](PlayOptions& o) { o.record.reset(); })},
        PlayCase{{"--record=/tmp/g"}, file_and([](PlayOptions& o) { o.record = "/tmp/g"; })},
        PlayCase{{"--record=~/g"}, file_and([](PlayOptions& o) { o.record = "/home/ann/g"; })},
        PlayCase{{"--assist"}, assisted()},
        PlayCase{{"--assist", "--level=2", "--scale=1"},
                 [] {
                   // Flags after --assist refine it: level becomes 2, and a fixed --scale=1 also
                   // has to switch the automatic scale off.
                   PlayOptions o = assisted();
                   o.level = 2;
                   o.scale_auto = false;
                   return o;
                 }()},
        PlayCase{{"--level=1", "--assist"}, assisted()},
        PlayCase{{"--quiet", "--name=Ann O'Neil", "--assist", "--options=no"},
                 [] {
                   PlayOptions o = assisted();
                   o.quiet = true;
                   o.name = "Ann O'Neil";
                   o.options = false;
                   return o;
                 }()},
        PlayCase{{"--classic"}, PlayOptions{}, false},
        PlayCase{{"--undo", "--assist", "--classic", "--hint"},
                 [] {
                   // Starts from the defaults, not from_file(): neither the file's undo nor the
                   // one given before --classic may survive.
                   PlayOptions o;
                   o.hint = true;
                   return o;
                 }(),
                 false},
        PlayCase{{"--classic", "--assist"}, assisted(), false},
        PlayCase{{"--error-dialog", "--undo", "--error-dialog"}, from_file()}));

// The folder is made absolute and its dots are resolved: games/../mine becomes mine directly under
// the current path, though no games folder need exist.
TEST(PlayOptionFlags, RelativeRecordFolderIsTakenFromTheWorkingFolder) {
  const char* argv[] = {"gobang", "--record=games/../mine"};
  const PlayOptions o = Shell::parse_command_line(2, argv).play_options({});
  EXPECT_EQ(o.record, (std::filesystem::current_path() / "mine").string());
}

TEST(PlayOptionFlags, BadValuesAreUsageErrors) {
  // Paired by index with expected below, so a case added here needs its message at the same place
  // there. The last three show that a name must match whole: neither a longer word that begins
  // with an option nor an underscore for a hyphen is taken.
  const std::vector<std::vector<const char*>> cases = {
      {"--level=0"},    {"--level=6"}, {"--level"},      {"--scale=4"},    {"--scale"},
      {"--undo=maybe"}, {"--record="}, {"--record=~/g"}, {"--assist=yes"}, {"--classic=no"},
      {"--levels=3"},   {"--undoing"}, {"--text_input"},
  };
  const char* expected[] = {
      "--level must be 1 to 5, not '0'",
      "--level must be 1 to 5, not '6'",
      "option '--level' needs a value",
      "--scale must be 1, 1.25, 1.5, 2, 3 or auto, not '4'",
      "option '--scale' needs a value",
      "--undo must be yes or no, not 'maybe'",
      "--record must be yes, no or a folder (absolute or under ~/), not ''",
      "--record '~/g' cannot be expanded: HOME is not an absolute folder",
      "unknown option '--assist=yes'",
      "unknown option '--classic=no'",
      "unknown option '--levels=3'",
      "unknown option '--undoing'",
      "unknown option '--text_input'",
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    std::vector<const char*> argv{"gobang"};
    argv.insert(argv.end(), cases[i].begin(), cases[i].end());
    try {
      // With an empty home folder ~/g has nothing to expand to, which the --record=~/g case relies
      // on.
      Shell::parse_command_line(static_cast<int>(argv.size()), argv.data(), "");
      // Unlike FAIL(), ADD_FAILURE() does not return, so the remaining cases still run.
      ADD_FAILURE() << cases[i][0] << " accepted";
    } catch (const Shell::UsageError& e) {
      EXPECT_EQ(std::string(e.what()), expected[i]);
    }
  }
}

// The system files, then the player's, then the command line; --classic reads no file.
TEST(PlayOptionFlags, ResolveReadsTheSettingsFilesUnlessClassic) {
  // The process id keeps test programs running at the same time out of each other's folders.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("gobang-command-line-test-" + std::to_string(getpid()));
  for (const char* folder : {"gobang", "site/gobang", "vendor/gobang"})
    std::filesystem::create_directories(dir / folder);
  // Each file sets something that shows its rank. Level goes from 1 (vendor) to 2 (site), and the
  // player's 9 is out of range, so 2 stays. Undo goes from no (site) to yes (player). Status comes
  // from vendor alone and quiet from site alone, so both must come through.
  std::ofstream(dir / "vendor" / "gobang" / "gobang.conf") << "status = yes\nlevel = 1\n";
  std::ofstream(dir / "site" / "gobang" / "gobang.conf") << "quiet = yes\nlevel = 2\nundo = no\n";
  std::ofstream(dir / "gobang" / "gobang.conf") << "undo = yes\nlevel = 9\n";
  Shell::Paths paths;
  paths.config_home = dir.string();
  // The folder listed first ranks highest: site overrides vendor, so the files are applied from
  // the end of this list to its start.
  paths.config_dirs = (dir / "site").string() + ":" + (dir / "vendor").string();

  const char* plain[] = {"gobang", "--hint"};
  std::vector<std::string> problems;
  const PlayOptions o =
      Shell::resolve_play_options(Shell::parse_command_line(2, plain), paths, problems);
  PlayOptions expected;
  expected.status = expected.quiet = expected.undo = expected.hint = true;
  expected.level = 2;
  EXPECT_EQ(o, expected);
  EXPECT_EQ(problems, std::vector<std::string>{(dir / "gobang" / "gobang.conf").string() +
                                               ": line 2: level must be 1 to 5, not '9'"});

  // Same paths as before, so the bad level would be reported again if the player's file were
  // opened; the empty problem list shows that it is not.
  const char* classic[] = {"gobang", "--classic", "--hint"};
  problems.clear();
  const PlayOptions c =
      Shell::resolve_play_options(Shell::parse_command_line(3, classic), paths, problems);
  PlayOptions hint_only;
  hint_only.hint = true;
  EXPECT_EQ(c, hint_only);
  EXPECT_TRUE(problems.empty());

  std::filesystem::remove_all(dir);
}

}  // namespace
