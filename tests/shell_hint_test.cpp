// The hint option in the window: H and the HINT button, the marker until the next stone, the
// frame that says a hint is searched; and the level the options give the engine.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "shell/layout.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

constexpr SDL_Color HINT_GREEN{0, 160, 60, 255};

class HintOption : public ShellTest {
 protected:
  // A fresh match on the start screen with these options.
  static void with_options(::Shell::PlayOptions options) { fresh_game_state(options); }
  static void with_hints() {
    ::Shell::PlayOptions options;
    options.hint = true;
    with_options(options);
  }
  static ::Shell::KeyPress h() { return ::Shell::key_press(SDLK_h); }
  static const ::Shell::Layout::Rect& button() { return app().layout().hint_button.area; }
  // Asks for a hint as the application does: the request, then the search.
  static void ask(bool by_button = false) {
    if (by_button)
      game().click(app().layout(), button().x + 5, button().y + 5);
    else
      game().key(h());
    EXPECT_TRUE((game().mode() == ::Shell::Mode::hinting));
    game().find_hint();
    EXPECT_FALSE((game().mode() == ::Shell::Mode::hinting));
  }
  // The window point of a cell's intersection.
  static int x_of(Board::Cell c) { return line_at(c.col); }
  static int y_of(Board::Cell c) { return line_at(c.row); }
};

TEST_F(HintOption, HTypesTheNameOnTheStartScreenAndAsksInAGame) {
  with_hints();
  game().key(h());
  EXPECT_EQ(game().player_name(), "h");
  EXPECT_FALSE((game().mode() == ::Shell::Mode::hinting));
  start(19, false);
  EXPECT_EQ(game().player_name(), "h");
  ask();
  // The player's first stone on the empty board: the centre, at once.
  EXPECT_EQ(game().hint(), cell(9, 9));
  // Ctrl+H is not H.
  ShellTest::SetUp();
  with_hints();
  start(19, false);
  ::Shell::KeyPress ctrl_h = h();
  ctrl_h.ctrl = true;
  game().key(ctrl_h);
  EXPECT_FALSE((game().mode() == ::Shell::Mode::hinting));
}

TEST_F(HintOption, WithoutTheOptionNeitherKeyNorButtonAsks) {
  start(19, true);
  game().key(h());
  game().click(app().layout(), button().x + 5, button().y + 5);
  EXPECT_FALSE((game().mode() == ::Shell::Mode::hinting));
  draw_frame();
  const auto& b = button();
  EXPECT_FALSE(anything_but(screen(), b.x, b.y, b.w, b.h, BACKGROUND));
}

// Either side, both ways of asking: the marker stands on an empty cell until the player's next
// stone, which the engine answers.
TEST_F(HintOption, MarkerOnAnEmptyCellUntilThePlayersNextStone) {
  for (const bool engine_black : {true, false})
    for (const bool by_button : {false, true}) {
      SCOPED_TRACE(std::string(engine_black ? "player white" : "player black") +
                   (by_button ? ", button" : ", H"));
      ShellTest::SetUp();
      with_hints();
      start(15, engine_black);
      if (!engine_black) click(line_at(6), line_at(6));  // a stone and a reply on the board
      ask(by_button);
      ASSERT_TRUE(game().hint());
      const Board::Cell hint = *game().hint();
      EXPECT_EQ(position().grid().at(hint), Board::EMPTY);
      draw_frame();
      EXPECT_EQ(pixel(screen(), x_of(hint), y_of(hint)), HINT_GREEN);
      const auto& b = button();
      EXPECT_EQ(pixel(screen(), b.x + 1, b.y + 1), FACE);
      // A second request while it shows asks nothing more.
      game().key(h());
      EXPECT_FALSE((game().mode() == ::Shell::Mode::hinting));

      testing::internal::CaptureStdout();
      click(x_of(hint), y_of(hint));
      testing::internal::GetCapturedStdout();
      EXPECT_EQ(position().grid().at(hint), Board::PLAYER_STONE);
      EXPECT_FALSE(game().hint());
      draw_frame();
      EXPECT_NE(pixel(screen(), x_of(hint), y_of(hint)), HINT_GREEN);
    }
}

TEST_F(HintOption, NotOfferedOnceTheGameIsOver) {
  with_hints();
  start(19, true);
  ask();
  ASSERT_TRUE(game().hint());
  game().surrender();
  EXPECT_FALSE(game().hint());
  game().key(h());
  EXPECT_FALSE((game().mode() == ::Shell::Mode::hinting));
}

// Nothing but the searching note: the game engine is not asked, standard output stays empty.
TEST_F(HintOption, LeavesTheGamesEngineAndOutputAlone) {
  with_hints();
  start(19, true);
  const uint64_t cache = app().engine().cache_digest();
  const uint64_t nodes = app().engine().stats().nodes;
  testing::internal::CaptureStdout();
  ask();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(app().engine().cache_digest(), cache);
  EXPECT_EQ(app().engine().stats().nodes, nodes);
}

// The frame that says a hint is searched reaches the window before the search; the marker comes
// with the next frame.
TEST_F(HintOption, SearchingFrameIsPresentedFirst) {
  with_hints();
  start(19, true);
  app().refresh();
  const SDL_Point at{app().layout().hint_note.at.x, app().layout().hint_note.at.y};
  const SDL_Rect note{at.x, at.y, 170, 26};
  EXPECT_FALSE(anything_but(screen(), note.x, note.y, note.w, note.h, BACKGROUND));
  const auto before = app().presents();
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_h;
  app().handle_event(e);
  EXPECT_EQ(app().presents(), before + 1);
  ASSERT_TRUE(game().hint());
  // The window still shows the frame drawn before the search: the note, no marker.
  EXPECT_TRUE(anything_but(screen(), note.x, note.y, note.w, note.h, BACKGROUND));
  EXPECT_NE(pixel(screen(), x_of(*game().hint()), y_of(*game().hint())), HINT_GREEN);
  app().refresh();
  EXPECT_EQ(app().presents(), before + 2);
  EXPECT_FALSE(anything_but(screen(), note.x, note.y, note.w, note.h, BACKGROUND));
  EXPECT_EQ(pixel(screen(), x_of(*game().hint()), y_of(*game().hint())), HINT_GREEN);
}

TEST_F(HintOption, LevelComesFromTheOptions) {
  EXPECT_EQ(app().engine().level(), 4);
  for (int level : {1, 2, 3, 4}) {
    ::Shell::PlayOptions options;
    options.level = level;
    with_options(options);
    EXPECT_EQ(app().engine().level(), level);
  }
}

}  // namespace
}  // namespace shell_test
