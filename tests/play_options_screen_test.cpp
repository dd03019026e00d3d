// The options screen and the keys a play option adds, through the match's own operations: what
// opens and closes the screen, what a choice changes for the next game and writes to the
// settings file, the name kept, Ctrl+N, Ctrl+Q; and the plain game, where every key does what
// it always did.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "play_fixture.h"
#include "shell/options_screen.h"

namespace {

using namespace play_test;
using Row = Shell::OptionsScreen::Row;

KeyPress f2() { return key(KeyPress::Kind::f2); }
KeyPress escape() { return key(KeyPress::Kind::escape); }

class OptionsScreen : public MatchTest {
 protected:
  OptionsScreen() {
    dir_ = std::filesystem::temp_directory_path() /
           ("gobang-options-screen-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~OptionsScreen() override { std::filesystem::remove_all(dir_); }

  // A match with the options screen, saving into the scratch settings file.
  void with_screen(PlayOptions options = {}) {
    options.options = true;
    match_.reset();
    match_.emplace(game_, [this] { return now_; }, options, paths(), settings_file());
  }
  Shell::Paths paths() const {
    Shell::Paths p;
    p.data_home = (dir_ / "data").string();
    return p;
  }
  std::filesystem::path settings_file() const { return dir_ / "config" / "gobang.conf"; }
  std::string saved() const {
    std::ifstream in(settings_file());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  int records() const {
    const auto folder = dir_ / "data" / "gobang" / "games";
    if (!std::filesystem::exists(folder)) return 0;
    return int(std::distance(std::filesystem::directory_iterator(folder), {}));
  }
  void choose(Row row, int index) { match().choose_option(row, index); }

  std::filesystem::path dir_;
};

// In the plain game F2 and the Ctrl keys are what they were: a letter typed into the name, or
// nothing at all.
TEST_F(OptionsScreen, PlainGameKeysAreAsTheyWere) {
  for (const KeyPress& k : {f2(), ctrl('o'), ctrl('n'), ctrl('q'), escape()}) press(k);
  EXPECT_EQ(match().mode(), Mode::start);
  EXPECT_EQ(match().player_name(), "onq");
  EXPECT_FALSE(match().quit_asked());
  EXPECT_EQ(match().controls().options, Shell::ControlState::hidden);
}

TEST_F(OptionsScreen, OpensFromTheStartScreenAndCloses) {
  with_screen();
  EXPECT_EQ(match().controls().options, Shell::ControlState::live);
  struct Case {
    const char* what;
    std::function<void()> open, close;
  };
  const Case cases[] = {
      {"OPTIONS and DONE", [&] { press_and_release(middle(layout().options_button.area)); },
       [&] { press_and_release(middle(layout().options_done.area)); }},
      {"F2 and Escape", [&] { press(f2()); }, [&] { press(escape()); }},
      {"Ctrl+O and F2", [&] { press(ctrl('o')); }, [&] { press(f2()); }},
      {"F2 and Ctrl+O", [&] { press(f2()); }, [&] { press(ctrl('o')); }},
  };
  for (const Case& c : cases) {
    c.open();
    EXPECT_EQ(match().mode(), Mode::options) << c.what;
    EXPECT_TRUE(match().controls().options_screen) << c.what;
    EXPECT_FALSE(match().controls().start_screen) << c.what;
    c.close();
    EXPECT_EQ(match().mode(), Mode::start) << c.what;
  }
  EXPECT_EQ(match().player_name(), "") << "no key of theirs typed into the name";
  // Not from a game.
  match().key(enter());
  press(f2());
  EXPECT_EQ(match().mode(), Mode::playing);
}

// A choice applies to the next game, and only what changed is saved.
TEST_F(OptionsScreen, ChoicesApplyToTheNextGameAndAreSaved) {
  with_screen();
  press(f2());
  const Layout::Rect level_2 = layout().options_choice(0, 1);  // the levels from 1
  press_and_release(middle(level_2));
  choose(Row::undo, 0);
  choose(Row::undo, 0);  // no change, nothing more saved
  EXPECT_EQ(match().next_options().level, 2);
  EXPECT_TRUE(match().next_options().undo);
  EXPECT_EQ(match().options().level, 4);
  EXPECT_FALSE(match().options().undo);
  EXPECT_EQ(saved(), "level = 2\nundo = yes\n");
  press(escape());
  match().key(enter());
  EXPECT_EQ(game().engine().level(), 2);
  EXPECT_TRUE(match().options().undo);
  EXPECT_EQ(match().controls().undo, Shell::ControlState::live);
}

TEST_F(OptionsScreen, NothingIsSavedWithoutASettingsFileAndAFailureIsOneLine) {
  PlayOptions options;
  options.options = true;
  match_.reset();
  match_.emplace(game_, [this] { return now_; }, options, paths(), std::nullopt);
  press(f2());
  choose(Row::hint, 0);
  EXPECT_TRUE(match().next_options().hint);
  EXPECT_FALSE(std::filesystem::exists(settings_file()));

  // A folder where the file should be.
  with_screen();
  std::filesystem::create_directories(settings_file());
  press(f2());
  testing::internal::CaptureStderr();
  choose(Row::hint, 0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(match().settings_error(),
            settings_file().string() + ": cannot save the settings: Is a directory");
  EXPECT_EQ(err, "gobang: " + match().settings_error() + "\n");
  EXPECT_TRUE(match().next_options().hint);
}

// With a play option on the name typed stays for the next game and is saved for the next
// launch, which begins with it.
TEST_F(OptionsScreen, TheNameIsKept) {
  with_screen();
  for (char c : std::string("ann")) press(typed(c));
  start(19, true);
  EXPECT_EQ(saved(), "name = ann\n");
  match().surrender();
  match().restart();
  EXPECT_EQ(match().mode(), Mode::start);
  EXPECT_EQ(match().player_name(), "ann");
  PlayOptions again;
  again.options = true;
  again.name = "ann";
  with_screen(again);
  EXPECT_EQ(match().player_name(), "ann");
}

// Ctrl+N: back to the start screen, asking first with confirm once the player has a stone on
// the board; the unfinished game's record is written first. Ctrl+Q asks to quit.
TEST_F(OptionsScreen, CtrlNLeavesTheGameAndCtrlQQuits) {
  PlayOptions options;
  options.confirm = true;
  options.record = "";
  with_screen(options);
  start(15, false);
  press(ctrl('n'));
  EXPECT_EQ(match().mode(), Mode::start) << "no stone yet: nothing to ask";
  EXPECT_EQ(records(), 0);

  match().key(enter());
  quiet_click(line_at(3), line_at(3));
  press(ctrl('n'));
  EXPECT_EQ(match().mode(), Mode::question);
  EXPECT_EQ(match().question(), Match::Question::leave);
  press(escape());
  EXPECT_EQ(match().mode(), Mode::playing);
  press(ctrl('n'));
  press(enter());
  EXPECT_EQ(match().mode(), Mode::start);
  EXPECT_EQ(records(), 1);

  EXPECT_FALSE(match().quit_asked());
  press(ctrl('q'));
  EXPECT_TRUE(match().quit_asked());
}

// Resigning or offering a draw before the player's first stone is no game to keep.
TEST_F(OptionsScreen, NoRecordBeforeThePlayersFirstStone) {
  PlayOptions options;
  options.record = "";
  for (const bool engine_black : {true, false}) {
    for (const bool resign : {true, false}) {
      with_screen(options);
      start(15, engine_black);
      if (resign)
        match().surrender();
      else
        match().agree_draw();
      EXPECT_TRUE(over());
      match().close();
      EXPECT_EQ(records(), 0) << engine_black << resign;
    }
  }
}

}  // namespace
