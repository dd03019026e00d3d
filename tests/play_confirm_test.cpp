// The match with the confirm option: FF and PEACE act on the release and ask first, and the
// engine judges a draw offer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/grid.h"
#include "play_fixture.h"

namespace play_test {
namespace {

using Question = Match::Question;

::Shell::PlayOptions with_confirm() {
  ::Shell::PlayOptions o;
  o.confirm = true;
  return o;
}

Layout::Point ff() { return middle(layout().surrender_button.area); }
Layout::Point peace() { return middle(layout().draw_button.area); }
Layout::Point yes() { return middle(layout().yes_button.area); }
Layout::Point no() { return middle(layout().no_button.area); }

class Confirm : public MatchTest {
 protected:
  Confirm() { with_options(with_confirm()); }
  using MatchTest::press;
  void press(Layout::Point p) { match().click(layout(), p.x, p.y); }
  void release(Layout::Point p) { match().release(layout(), p.x, p.y); }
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
  EXPECT_EQ(match().question(), Question::none);  // nothing on the press
  release(GetParam().released());
  EXPECT_EQ(match().question(), GetParam().asked);
  EXPECT_FALSE(over());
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
  std::function<void(Confirm&)> answer;
  bool over;
  Winner winner;
};

class ConfirmAnswer : public Confirm, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ConfirmAnswer, EndsTheGameOnlyOnYes) {
  start(19, true);  // the engine's lone opening stone: a draw offer is accepted
  press_and_release(GetParam().button());
  GetParam().answer(*this);
  EXPECT_EQ(match().question(), Question::none);
  EXPECT_EQ(over(), GetParam().over);
  EXPECT_EQ(winner(), GetParam().winner);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ConfirmAnswer,
    ::testing::Values(
        AnswerCase{"yes_resigns", [] { return ff(); },
                   [](Confirm& t) { t.press_and_release(yes()); }, true, Winner::engine},
        AnswerCase{"return_resigns", [] { return ff(); },
                   [](Confirm& t) { t.match().key(enter()); }, true, Winner::engine},
        AnswerCase{"no_goes_on", [] { return ff(); }, [](Confirm& t) { t.press_and_release(no()); },
                   false, Winner::none},
        AnswerCase{"escape_goes_on", [] { return ff(); },
                   [](Confirm& t) { t.match().key(key(KeyPress::Kind::escape)); }, false,
                   Winner::none},
        AnswerCase{"yes_offers_a_draw", [] { return peace(); },
                   [](Confirm& t) { t.press_and_release(yes()); }, true, Winner::both},
        AnswerCase{"keypad_enter_offers_a_draw", [] { return peace(); },
                   [](Confirm& t) { t.match().key(keypad_enter()); }, true, Winner::both},
        AnswerCase{"escape_offers_nothing", [] { return peace(); },
                   [](Confirm& t) { t.match().key(key(KeyPress::Kind::escape)); }, false,
                   Winner::none}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Confirm, WhileAskingOnlyTheAnswersTakePresses) {
  ::Shell::PlayOptions options = with_confirm();
  options.undo = true;
  with_options(options);
  start(15, true);
  press_and_release(ff());
  // A stone on the board, UNDO and Ctrl+Z all wait; Yes dragged onto No answers nothing.
  click(line_at(9), line_at(8));
  click(middle(layout().undo_button.area).x, middle(layout().undo_button.area).y);
  press(ctrl('z'));
  press(yes());
  release(no());
  EXPECT_EQ(match().question(), Question::resign);
  EXPECT_EQ(stones(), 1);
  EXPECT_EQ(match().mode(), Mode::question);
  press_and_release(no());
  click(line_at(9), line_at(8));
  EXPECT_EQ(stones(), 3);
}

TEST_F(Confirm, AfterTheGameFfAndPeaceAskNothing) {
  start(19, false);
  press_and_release(ff());
  press_and_release(yes());
  ASSERT_EQ(winner(), Winner::engine);
  for (Layout::Point p : {ff(), peace()}) {
    press_and_release(p);
    EXPECT_EQ(match().question(), Question::none);
  }
  EXPECT_EQ(winner(), Winner::engine);
}

// An open three and an open two of the engine's against scattered stones of the player's: the
// engine is ahead and declines; the game goes on, and the next stone clears the message.
TEST_F(Confirm, ADeclinedOfferSaysSoAndTheGameGoesOn) {
  start(15, false);
  for (int x : {4, 5, 6}) place(x, 4, Board::ENGINE_STONE);
  for (int x : {4, 6}) place(x, 7, Board::ENGINE_STONE);
  for (const auto& [x, y] : {std::pair{0, 12}, {14, 12}, {0, 14}, {14, 14}, {7, 14}})
    place(x, y, Board::PLAYER_STONE);
  ASSERT_GT(game().engine_view(), Engine::DRAW_REFUSAL);
  press_and_release(peace());
  press_and_release(yes());
  EXPECT_TRUE(match().draw_declined());
  EXPECT_FALSE(over());
  click(line_at(3), line_at(4));
  EXPECT_FALSE(match().draw_declined());
}

// Without the option a release does nothing: FF acted on the press, as it always has.
TEST_F(MatchTest, WithoutConfirmAReleaseOnFfDoesNothing) {
  match().key(enter());
  quiet_click(400, 400);
  const Layout::Point ff = middle(layout().surrender_button.area);
  match().release(layout(), ff.x, ff.y);
  EXPECT_FALSE(over());
  EXPECT_EQ(match().question(), Question::none);
}
}  // namespace
}  // namespace play_test
