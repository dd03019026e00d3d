// The match with the confirm and text_input options: FF and PEACE act on the release and ask
// first, the engine judges a draw offer, and the name takes typed text up to its panel line.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/grid.h"
#include "shell/controller.h"
#include "shell/layout.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using ::Shell::Layout;
using ::Shell::Match;
using ::Shell::Winner;
using Question = Match::Question;

::Shell::PlayOptions with_confirm() {
  ::Shell::PlayOptions o;
  o.confirm = true;
  return o;
}

Layout::Point middle(const Layout::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

const Layout& layout() { return app().layout(); }
void press(Layout::Point p) { app().match().click(layout(), p.x, p.y); }
void release(Layout::Point p) { app().match().release(layout(), p.x, p.y); }
void press_and_release(Layout::Point p) { press(p), release(p); }
Layout::Point ff() { return middle(layout().surrender_button.area); }
Layout::Point peace() { return middle(layout().draw_button.area); }
Layout::Point yes() { return middle(layout().yes_button.area); }
Layout::Point no() { return middle(layout().no_button.area); }

class Confirm : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    game() = Match(app().game(), test_clock(), with_confirm());
  }
};

// A press and a release, and the question they leave.
struct Gesture {
  const char* name;
  Layout::Point (*pressed)();
  Layout::Point (*released)();
  Question asked;
};

class ConfirmGesture : public Confirm, public ::testing::WithParamInterface<Gesture> {};

TEST_P(ConfirmGesture, AsksOnlyOnAReleaseInsideThePressedButton) {
  start(19, true);
  press(GetParam().pressed());
  EXPECT_EQ(game().question, Question::none);  // nothing on the press
  release(GetParam().released());
  EXPECT_EQ(game().question, GetParam().asked);
  EXPECT_FALSE(game().over);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ConfirmGesture,
                         ::testing::Values(Gesture{"ff", [] { return ff(); }, [] { return ff(); },
                                                   Question::resign},
                                           Gesture{"peace", [] { return peace(); },
                                                   [] { return peace(); }, Question::draw},
                                           Gesture{"ff_dragged_off", [] { return ff(); },
                                                   [] {
                                                     return Layout::Point{400, 400};
                                                   },
                                                   Question::none},
                                           Gesture{"ff_dragged_onto_peace", [] { return ff(); },
                                                   [] { return peace(); }, Question::none},
                                           Gesture{"released_on_ff_after_a_press_elsewhere",
                                                   [] {
                                                     return Layout::Point{700, 400};
                                                   },
                                                   [] { return ff(); }, Question::none}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every way of answering, and what the game is afterwards.
struct AnswerCase {
  const char* name;
  Layout::Point (*button)();  // FF or PEACE
  std::function<void()> answer;
  bool over;
  Winner winner;
};

class ConfirmAnswer : public Confirm, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ConfirmAnswer, EndsTheGameOnlyOnYes) {
  start(19, true);  // the engine's lone opening stone: a draw offer is accepted
  press_and_release(GetParam().button());
  GetParam().answer();
  EXPECT_EQ(game().question, Question::none);
  EXPECT_EQ(game().over, GetParam().over);
  EXPECT_EQ(game().winner, GetParam().winner);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ConfirmAnswer,
    ::testing::Values(AnswerCase{"yes_resigns", [] { return ff(); },
                                 [] { press_and_release(yes()); }, true, Winner::engine},
                      AnswerCase{"return_resigns", [] { return ff(); },
                                 [] { app().match().key(::Shell::key_press(SDLK_RETURN)); }, true,
                                 Winner::engine},
                      AnswerCase{"no_goes_on", [] { return ff(); }, [] { press_and_release(no()); },
                                 false, Winner::none},
                      AnswerCase{"escape_goes_on", [] { return ff(); },
                                 [] { app().match().key(::Shell::key_press(SDLK_ESCAPE)); }, false,
                                 Winner::none},
                      AnswerCase{"yes_offers_a_draw", [] { return peace(); },
                                 [] { press_and_release(yes()); }, true, Winner::both},
                      AnswerCase{"keypad_enter_offers_a_draw", [] { return peace(); },
                                 [] { app().match().key(::Shell::key_press(SDLK_KP_ENTER)); }, true,
                                 Winner::both},
                      AnswerCase{"escape_offers_nothing", [] { return peace(); },
                                 [] { app().match().key(::Shell::key_press(SDLK_ESCAPE)); }, false,
                                 Winner::none}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Confirm, WhileAskingOnlyTheAnswersTakePresses) {
  ::Shell::PlayOptions options = with_confirm();
  options.undo = true;
  game() = Match(app().game(), test_clock(), options);
  start(15, true);
  press_and_release(ff());
  // A stone on the board, UNDO and Ctrl+Z all wait; Yes dragged onto No answers nothing.
  click(line_at(9), line_at(8));
  click(middle(layout().undo_button.area).x, middle(layout().undo_button.area).y);
  game().key(::Shell::key_press(SDLK_z, KMOD_LCTRL));
  press(yes());
  release(no());
  EXPECT_EQ(game().question, Question::resign);
  EXPECT_EQ(stones(), 1);
  EXPECT_FALSE(game().engine_to_move());
  press_and_release(no());
  click(line_at(9), line_at(8));
  EXPECT_EQ(stones(), 3);
}

TEST_F(Confirm, AfterTheGameFfAndPeaceAskNothing) {
  start(19, false);
  press_and_release(ff());
  press_and_release(yes());
  ASSERT_EQ(game().winner, Winner::engine);
  for (Layout::Point p : {ff(), peace()}) {
    press_and_release(p);
    EXPECT_EQ(game().question, Question::none);
  }
  EXPECT_EQ(game().winner, Winner::engine);
}

// An open three and an open two of the engine's against scattered stones of the player's: the
// engine is ahead and declines; the game goes on, and the next stone clears the message.
TEST_F(Confirm, ADeclinedOfferSaysSoAndTheGameGoesOn) {
  start(15, false);
  for (int x : {4, 5, 6}) place(x, 4, Board::ENGINE_STONE);
  for (int x : {4, 6}) place(x, 7, Board::ENGINE_STONE);
  for (const auto& [x, y] : {std::pair{0, 12}, {14, 12}, {0, 14}, {14, 14}, {7, 14}})
    place(x, y, Board::PLAYER_STONE);
  ASSERT_GT(app().game().engine_view(), Engine::DRAW_REFUSAL);
  press_and_release(peace());
  press_and_release(yes());
  EXPECT_TRUE(game().draw_declined);
  EXPECT_FALSE(game().over);
  click(line_at(3), line_at(4));
  EXPECT_FALSE(game().draw_declined);
}

// Without the option a release does nothing: FF acted on the press, as it always has.
TEST(ConfirmOff, AReleaseOnFfDoesNothing) {
  fresh_game_state();
  Match& match = app().match();
  match.key(::Shell::key_press(SDLK_RETURN));
  const Layout::Point ff = middle(app().layout().surrender_button.area);
  match.click(app().layout(), 400, 400);
  if (match.engine_to_move()) match.engine_move();
  match.release(app().layout(), ff.x, ff.y);
  EXPECT_FALSE(match.over);
  EXPECT_EQ(match.question, Question::none);
}

// ---- names typed through text input ---------------------------------------------------------

class Names : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ::Shell::PlayOptions options;
    options.text_input = true;
    game() = Match(app().game(), test_clock(), options);
    game().set_name_fits([](std::string_view name) { return app().name_fits(name); });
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
  EXPECT_EQ(game().player_name, GetParam().expected);
  EXPECT_FALSE(game().playing);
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
    game().player_name.clear();
    for (int i = 0; i < 5000; ++i) game().text(letter);
    const std::string name = game().player_name;
    EXPECT_TRUE(app().name_fits(name));
    EXPECT_FALSE(app().name_fits(name + letter));
    EXPECT_EQ(name.size() % std::string(letter).size(), 0u);
    EXPECT_GT(name.size(), 0u);
  }
}

TEST_F(Names, KeypadEnterStartsTheGame) {
  game().text("Jos\u00e9");
  game().key(::Shell::key_press(SDLK_KP_ENTER));
  EXPECT_TRUE(game().playing);
  EXPECT_EQ(game().player_name, "Jos\u00e9");
  game().text("x");  // typing in a game changes nothing
  EXPECT_EQ(game().player_name, "Jos\u00e9");
}

TEST(NamesOff, TextInputTypesNothing) {
  fresh_game_state();
  app().match().text("Alice");
  EXPECT_EQ(app().match().player_name, "");
}

}  // namespace
}  // namespace shell_test
