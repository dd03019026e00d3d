// The options screen's rows: each choice sets its option and gives the setting to save, as the
// settings file reads it back; a choice already held gives nothing to save.
#include <gtest/gtest.h>

#include <string>

#include "engine/driver.h"
#include "play_options_print.h"
#include "shell/options_screen.h"
#include "shell/settings.h"

namespace {

using Shell::PlayOptions;
using Shell::OptionsScreen::Row;
namespace Screen = Shell::OptionsScreen;

// Every choice of every row, from the plain options and from every option on: what it sets, when
// saved and read back, is what the screen set.
TEST(OptionsRows, EveryChoiceSavesWhatItSets) {
  for (const PlayOptions& start : {PlayOptions{}, Shell::assisted_options()}) {
    for (Row row : Screen::ROWS) {
      const auto choices = Screen::choices(row);
      for (int i = 0; i < int(choices.size()); ++i) {
        PlayOptions options = start;
        const bool held = Screen::chosen(options, row) == i;
        const auto change = Screen::choose(options, row, i);
        const std::string what = std::string(Screen::title(row)) + " " + choices[size_t(i)];
        EXPECT_EQ(Screen::chosen(options, row), i) << what;
        if (held) {
          EXPECT_FALSE(change) << what;
          EXPECT_EQ(options, start) << what;
          continue;
        }
        ASSERT_TRUE(change) << what;
        PlayOptions read = start;
        EXPECT_EQ(Shell::set_option(read, change->key, change->value, "/home/ann"), std::nullopt)
            << what;
        EXPECT_EQ(read, options) << what << ": " << change->key << " = " << change->value;
      }
    }
  }
}

TEST(OptionsRows, RowsOfferWhatTheSettingsTake) {
  struct Case {
    Row row;
    std::vector<std::string> choices;
  };
  std::vector<std::string> levels;
  for (int level = Engine::MIN_LEVEL; level <= Engine::MAX_LEVEL; ++level)
    levels.push_back(std::to_string(level));
  const Case cases[] = {
      {Row::level, levels},
      {Row::undo, {"ON", "OFF"}},
      {Row::record, {"ON", "OFF"}},
      {Row::scale, {"1", "1.25", "1.5", "2", "3", "AUTO"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Screen::choices(c.row), c.choices) << Screen::title(c.row);
  PlayOptions plain;
  EXPECT_EQ(Screen::chosen(plain, Row::level), 4 - Engine::MIN_LEVEL);
  EXPECT_EQ(Screen::chosen(plain, Row::undo), 1);
  EXPECT_EQ(Screen::chosen(plain, Row::scale), 0);
  EXPECT_EQ(Screen::choose(plain, Row::level, 99), std::nullopt);
}

// What makes the window more than the plain game: any option but standard output and the name.
TEST(OptionsRows, PlayOptionsAreThoseTheWindowShows) {
  struct Case {
    const char* what;
    void (*set)(PlayOptions&);
    bool play_option;
  };
  const Case cases[] = {
      {"nothing", [](PlayOptions&) {}, false},
      {"quiet", [](PlayOptions& o) { o.quiet = true; }, false},
      {"a name", [](PlayOptions& o) { o.name = "Ann"; }, false},
      {"level 4 set", [](PlayOptions& o) { o.level = 4; }, false},
      {"level 2", [](PlayOptions& o) { o.level = 2; }, true},
      {"undo", [](PlayOptions& o) { o.undo = true; }, true},
      {"options", [](PlayOptions& o) { o.options = true; }, true},
      {"scale auto", [](PlayOptions& o) { o.scale_auto = true; }, true},
      {"record", [](PlayOptions& o) { o.record = ""; }, true},
  };
  for (const Case& c : cases) {
    PlayOptions o;
    c.set(o);
    EXPECT_EQ(o.any_play_option(), c.play_option) << c.what;
  }
}

}  // namespace
