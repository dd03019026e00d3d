// What the status and confirm options add to the frame: whose move it is, the result in words,
// the winning five, move numbers centred on their stones, faded buttons and the question.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "board/grid.h"
#include "shell/app.h"
#include "shell/layout.h"
#include "shell/match.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using ::Shell::Layout;
using ::Shell::Match;
using ::Shell::Winner;

constexpr SDL_Color FIVE_RED{230, 0, 0, 255};
constexpr SDL_Color FADED_FACE{222, 196, 178, 255};

::Shell::PlayOptions options(bool status, bool confirm) {
  ::Shell::PlayOptions o;
  o.status = status;
  o.confirm = confirm;
  return o;
}

const Layout& layout() { return app().layout(); }

// The contrast ratio of two colours, by their relative luminance.
double contrast(SDL_Color a, SDL_Color b) {
  const auto luminance = [](SDL_Color c) {
    const auto channel = [](Uint8 v) {
      const double s = v / 255.0;
      return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<Uint32> snapshot(SDL_Rect r) {
  std::vector<Uint32> px;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) {
      Uint32 v = 0;
      std::memcpy(&v, static_cast<const Uint8*>(screen()->pixels) + y * screen()->pitch + x * 4, 4);
      px.push_back(v);
    }
  return px;
}
SDL_Rect whole() { return {0, 0, screen()->w, screen()->h}; }

class StatusFrame : public ShellTest {
 protected:
  static void with(bool status, bool confirm) { fresh_game_state(options(status, confirm)); }
};

// ---- move numbers -------------------------------------------------------------------------

class CentredNumbers : public StatusFrame, public ::testing::WithParamInterface<int> {};

// Each number's ink lies centred on its stone, and its colour stands out from the stone's flat
// centre by at least 4.5 : 1.
TEST_P(CentredNumbers, SitOnTheStoneCentreInAColourOfContrast) {
  const int order = GetParam();
  with(true, false);
  start(order, false);  // the player black moves first
  // Two stones of each colour, numbers 1 to 4, the last one off to the side with the marker.
  const int n = order;
  place(2, 2, Board::PLAYER_STONE);
  place(5, 2, Board::ENGINE_STONE);
  place(2, n - 3, Board::PLAYER_STONE);
  place(n - 3, n - 3, Board::ENGINE_STONE);
  draw_frame();
  const int side = layout().stone_size(order);
  for (const auto& [x, y, black] : {std::tuple{2, 2, true}, {5, 2, false}, {2, n - 3, true}}) {
    SCOPED_TRACE("stone at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
    SDL_Surface* pic = view().stone(black, order);
    const Layout::Point corner = layout().cell_corner(order, {y, x});
    const SDL_Color centre = pixel(pic, side / 2, side / 2);
    int left = side, right = -1, top = side, bottom = -1;
    double best = 1;
    for (int j = 0; j < side; ++j)
      for (int i = 0; i < side; ++i) {
        const SDL_Color shown = pixel(screen(), corner.x + i, corner.y + j);
        if (shown == pixel(pic, i, j)) continue;
        left = std::min(left, i), right = std::max(right, i);
        top = std::min(top, j), bottom = std::max(bottom, j);
        best = std::max(best, contrast(shown, centre));
      }
    ASSERT_GE(right, 0) << "no number drawn";
    EXPECT_GE(best, 4.5);
    EXPECT_LE(std::abs(left + right - (side - 1)), 3) << left << ".." << right;
    EXPECT_LE(std::abs(top + bottom - (side - 1)), 3) << top << ".." << bottom;
  }
}

INSTANTIATE_TEST_SUITE_P(AllStandards, CentredNumbers, ::testing::Values(15, 19, 20));

// ---- the winning five ---------------------------------------------------------------------

class FiveMark : public StatusFrame, public ::testing::WithParamInterface<bool> {};

TEST_P(FiveMark, OutlinesEachStoneOfTheFiveWithTheStatusOption) {
  const bool status = GetParam();
  with(status, false);
  start(15, false);
  for (int x = 3; x <= 6; ++x) {
    place(x, 10, Board::PLAYER_STONE);
    place(x, 1, Board::ENGINE_STONE);
  }
  click(line_at(7), line_at(10));  // the fifth
  ASSERT_EQ(winner(), Winner::player);
  draw_frame();
  const int s = layout().spacing(15);
  for (int x = 3; x <= 7; ++x) {
    const Layout::Point corner = layout().cell_corner(15, {10, x});
    EXPECT_EQ(pixel(screen(), corner.x + 1, corner.y + s / 2) == FIVE_RED, status) << x;
    EXPECT_EQ(pixel(screen(), corner.x + s / 2, corner.y + s - 2) == FIVE_RED, status) << x;
  }
  const Layout::Point outside = layout().cell_corner(15, {10, 8});
  EXPECT_FALSE(pixel(screen(), outside.x + 1, outside.y + s / 2) == FIVE_RED);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithout, FiveMark, ::testing::Bool());

// ---- the panel ----------------------------------------------------------------------------

// "Your move" beside the player's stone; while the engine searches, its own stone beside
// "Thinking", presented before the search begins.
TEST_F(StatusFrame, SaysWhoseMoveItIsAndShowsThinkingBeforeTheSearch) {
  with(true, false);
  start(15, true);  // the engine black: the player white moves
  app().refresh();
  SDL_Surface* white = app().images().white_15.get();
  SDL_Surface* black = app().images().black_15.get();
  const Layout::Point at = layout().status_stone;
  EXPECT_EQ(picture_mismatches(screen(), white, at.x, at.y), 0);
  const SDL_Rect words{layout().status.at.x, layout().status.at.y,
                       layout().width - layout().status.at.x, 34};
  const auto your_move = snapshot(words);
  EXPECT_TRUE(anything_but(screen(), words.x, words.y, words.w, words.h, BACKGROUND));

  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = line_at(10);
  press.button.y = line_at(4);
  testing::internal::CaptureStdout();
  app().handle_event(press);  // the engine's reply to it is a fixed one, without a search
  app().refresh();

  const auto before = app().presents();
  bool looked = false, engine_stone = false, other_words = false, presented = false;
  app().engine().set_diagnostic_sink([&](std::string_view) {
    if (looked) return;
    looked = true;
    presented = app().presents() == before + 1;
    engine_stone = picture_mismatches(screen(), black, at.x, at.y) == 0;
    other_words = snapshot(words) != your_move &&
                  anything_but(screen(), words.x, words.y, words.w, words.h, BACKGROUND);
  });
  press.button.x = line_at(3);
  press.button.y = line_at(11);
  app().handle_event(press);
  testing::internal::GetCapturedStdout();
  app().engine().set_diagnostic_sink(nullptr);
  ASSERT_TRUE(looked) << "the engine never searched";
  EXPECT_TRUE(engine_stone);
  EXPECT_TRUE(other_words);
  EXPECT_TRUE(presented);
  app().refresh();
  EXPECT_EQ(picture_mismatches(screen(), white, at.x, at.y), 0);
  EXPECT_EQ(snapshot(words), your_move);
}

// The result speaks of the player, beside the player's stone: the same black stone, other words
// for a win and a loss.
TEST_F(StatusFrame, TheResultInWordsBesideThePlayersStone) {
  with(true, false);
  SDL_Surface* black = app().images().black_15.get();
  std::vector<std::vector<Uint32>> words;
  for (const auto& [engine_black, winner] :
       {std::pair{false, Winner::player}, {false, Winner::engine}, {false, Winner::both}}) {
    with(true, false);
    start(19, engine_black);
    end_with(winner);
    draw_frame();
    if (winner != Winner::both) {
      EXPECT_EQ(
          picture_mismatches(screen(), black, layout().winner_stone.x, layout().winner_stone.y), 0);
    }
    const Layout::Label& l = winner == Winner::both ? layout().draw_words : layout().result_words;
    EXPECT_TRUE(anything_but(screen(), l.at.x, l.at.y, layout().width - l.at.x, 38, BACKGROUND));
    words.push_back(snapshot({layout().result_words.at.x, layout().result_words.at.y,
                              layout().width - layout().result_words.at.x, 38}));
  }
  EXPECT_NE(words[0], words[1]);
  EXPECT_NE(words[1], words[2]);
}

// With confirm: FF and PEACE faded once the game is over; the question over the board until it
// is answered, and then the frame as it was.
TEST_F(StatusFrame, FadedButtonsAndTheQuestion) {
  for (bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "confirm" : "without confirm");
    with(false, confirm);
    start(19, true);
    draw_frame();
    const auto asked_nothing = snapshot(whole());
    const Layout::Rect ff = layout().surrender_button.area;
    game().click(layout(), ff.x + 5, ff.y + 5);
    game().release(layout(), ff.x + 5, ff.y + 5);
    draw_frame();
    if (confirm) {
      const Layout::Rect box = layout().question_box;
      EXPECT_EQ(pixel(screen(), box.x, box.y + box.h / 2), PURPLE);
      EXPECT_EQ(pixel(screen(), box.x + box.w / 2, box.y + 5), WHITE);
      EXPECT_EQ(pixel(screen(), layout().yes_button.area.x + 1, layout().yes_button.area.y + 1),
                FACE);
      EXPECT_EQ(pixel(screen(), layout().no_button.area.x + 1, layout().no_button.area.y + 1),
                FACE);
      EXPECT_TRUE(
          anything_but(screen(), box.x + 10, layout().question.at.y, box.w - 20, 30, WHITE));
      game().key(::Shell::key_press(SDLK_ESCAPE));
      draw_frame();
      EXPECT_TRUE(snapshot(whole()) == asked_nothing);
      game().key(::Shell::key_press(SDLK_ESCAPE));
      game().surrender();
      draw_frame();
    }
    ASSERT_TRUE(over());
    const SDL_Color face = confirm ? FADED_FACE : FACE;
    EXPECT_EQ(pixel(screen(), ff.x + 1, ff.y + 1), face);
    EXPECT_EQ(pixel(screen(), layout().draw_button.area.x + 1, layout().draw_button.area.y + 1),
              face);
  }
}

// A declined offer is said below the result line while the game goes on.
TEST_F(StatusFrame, ADeclinedOfferIsSaid) {
  with(false, true);
  start(19, false);
  draw_frame();
  const Layout::Label& at = layout().declined;
  const SDL_Rect box{at.at.x, at.at.y, layout().width - at.at.x,
                     layout().surrender_button.area.y - at.at.y};
  EXPECT_FALSE(anything_but(screen(), box.x, box.y, box.w, box.h, BACKGROUND));
  // An open three and an open two of the engine's against scattered stones: it declines.
  for (int x : {4, 5, 6}) place(x, 4, Board::ENGINE_STONE);
  for (int x : {4, 6}) place(x, 7, Board::ENGINE_STONE);
  for (const auto& [x, y] : {std::pair{0, 12}, {14, 12}, {0, 14}, {14, 14}, {7, 14}})
    place(x, y, Board::PLAYER_STONE);
  const Layout::Rect peace = layout().draw_button.area;
  game().click(layout(), peace.x + 5, peace.y + 5);
  game().release(layout(), peace.x + 5, peace.y + 5);
  game().key(::Shell::key_press(SDLK_RETURN));
  ASSERT_TRUE(game().draw_declined());
  draw_frame();
  EXPECT_TRUE(anything_but(screen(), box.x, box.y, box.w, box.h, BACKGROUND));
}

}  // namespace
}  // namespace shell_test
