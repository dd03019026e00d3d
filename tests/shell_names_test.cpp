// Names typed through the window system's text input (the text_input option): what a name
// keeps, and where it stops in the game's font.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "shell_fixture.h"

namespace shell_test {
namespace {

using ::Shell::Match;

class Names : public ShellTest {
 protected:
  void SetUp() override {
    ::Shell::PlayOptions options;
    options.text_input = true;
    fresh_game_state(options);
  }
};

// Typed texts (and keys) and the name they leave.
struct Typing {
  const char* name;
  std::vector<std::string> typed;  // "\b" stands for Backspace
  std::string expected;
};

class NamesTyped : public Names, public ::testing::WithParamInterface<Typing> {};

TEST_P(NamesTyped, KeepWhatWasTyped) {
  for (const std::string& t : GetParam().typed) {
    if (t == "\b") {
      game().key(::Shell::key_press(SDLK_BACKSPACE));
    } else {
      // The key presses that came with the text type nothing of their own.
      for (char c : t) game().key(::Shell::key_press(static_cast<unsigned char>(c)));
      game().text(t);
    }
  }
  EXPECT_EQ(game().player_name(), GetParam().expected);
  EXPECT_FALSE(playing());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NamesTyped,
    ::testing::Values(Typing{"capitals", {"A", "l", "i", "c", "e"}, "Alice"},
                      Typing{"accents", {"J", "o", "s", "\u00e9"}, "Jos\u00e9"},
                      Typing{"punctuation", {"A", "@", "#", "$"}, "A@#$"},
                      Typing{"backspace_takes_a_whole_letter", {"Jos\u00e9", "\b"}, "Jos"},
                      Typing{
                          "backspace_takes_a_wide_letter", {"\u674e\u56db", "\b", "\b", "\b"}, ""},
                      Typing{"control_characters_left_out", {"a\tb\x7f"}, "ab"},
                      Typing{"composed_text_at_once", {"\u00c5sa-Lena"}, "\u00c5sa-Lena"}),
    [](const auto& info) { return std::string(info.param.name); });

// A name stops at the first character that would run past its panel line; what is kept is
// whole characters only.
TEST_F(Names, StopAtThePanelLine) {
  for (const char* letter : {"W", "\u00e9", "\u674e"}) {
    SCOPED_TRACE(letter);
    SetUp();
    for (int i = 0; i < 5000; ++i) game().text(letter);
    const std::string name = game().player_name();
    EXPECT_TRUE(app().name_fits(name));
    EXPECT_FALSE(app().name_fits(name + letter));
    EXPECT_EQ(name.size() % std::string(letter).size(), 0u);
    EXPECT_GT(name.size(), 0u);
  }
}

TEST_F(Names, KeypadEnterStartsTheGame) {
  game().text("Jos\u00e9");
  game().key(::Shell::key_press(SDLK_KP_ENTER));
  EXPECT_TRUE(playing());
  EXPECT_EQ(game().player_name(), "Jos\u00e9");
  game().text("x");  // typing in a game changes nothing
  EXPECT_EQ(game().player_name(), "Jos\u00e9");
}

TEST_F(ShellTest, WithoutTheOptionTextInputTypesNothing) {
  game().text("Alice");
  EXPECT_EQ(game().player_name(), "");
}

}  // namespace
}  // namespace shell_test
