// Shared set-up of the shell tests: the application started once per process under SDL's dummy
// video driver, and a fresh game state for every test.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "board/grid.h"
#include "board/keys.h"
#include "engine/position.h"
#include "match_probe.h"
#include "shell/app.h"
#include "shell/match.h"
#include "shell/sdl_keys.h"

// Colours compare and print by their red, green and blue (SDL_Color is a global type, so these
// live where argument-dependent lookup finds them).
inline bool operator==(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
inline bool operator!=(SDL_Color a, SDL_Color b) { return !(a == b); }
inline void PrintTo(SDL_Color c, std::ostream* os) {
  *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

namespace shell_test {

inline constexpr SDL_Color BACKGROUND{214, 132, 56, 255};
inline constexpr SDL_Color BOARD{241, 178, 75, 255};
inline constexpr SDL_Color BLACK{0, 0, 0, 255};
inline constexpr SDL_Color WHITE{255, 255, 255, 255};
inline constexpr SDL_Color PURPLE{128, 0, 128, 255};
inline constexpr SDL_Color FACE{253, 151, 87, 255};

inline SDL_Color pixel(SDL_Surface* s, int x, int y) {
  const Uint8* p =
      static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  Uint32 v = 0;
  std::memcpy(&v, p, s->format->BytesPerPixel);
  SDL_Color c{0, 0, 0, 255};
  SDL_GetRGB(v, s->format, &c.r, &c.g, &c.b);
  return c;
}

// True when some pixel of the box (x, y, w, h) differs from colour c.
inline bool anything_but(SDL_Surface* s, int x, int y, int w, int h, SDL_Color c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (!(pixel(s, i, j) == c)) return true;
  return false;
}

// Pixels of picture pic (drawn at (x, y) on s) that do not show on s, within `area` of the
// picture (all of it by default): its colour-keyed pixels are skipped, and so are those inside
// the box `skip` where other things are drawn over it (picture coordinates).
inline int picture_mismatches(SDL_Surface* s, SDL_Surface* pic, int x, int y,
                              SDL_Rect skip = {0, 0, 0, 0}, SDL_Rect area = {0, 0, 0, 0}) {
  if (area.w == 0) area = {0, 0, pic->w, pic->h};
  Uint32 key = 0;
  const bool keyed = SDL_GetColorKey(pic, &key) == 0;
  int bad = 0;
  for (int j = area.y; j < area.y + area.h; ++j)
    for (int i = area.x; i < area.x + area.w; ++i) {
      if (i >= skip.x && i < skip.x + skip.w && j >= skip.y && j < skip.y + skip.h) continue;
      const Uint32* row =
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pic->pixels) + j * pic->pitch);
      if (keyed && (row[i] & 0xffffff) == (key & 0xffffff)) continue;
      if (!(pixel(s, x + i, y + j) == pixel(pic, i, j))) ++bad;
    }
  return bad;
}

// The caret's clock in tests: it moves only when a test moves it.
inline double test_now = 1000.0;
inline ::Shell::Match::Clock test_clock() {
  return [] { return test_now; };
}

// The application, started before the first test of the program and shut down after the last,
// so that leak checkers see everything released.
inline std::unique_ptr<::Shell::App> the_app;
inline ::Shell::App& app() { return *the_app; }
inline SDL_Surface* screen() { return the_app->screen(); }

// Everything of a finished game or an earlier test is forgotten: a new game (the 19 x 19
// standard, the player black) and a fresh match on the start screen with `options`, no queued
// events.
inline void fresh_game_state(const ::Shell::PlayOptions& options = {}) {
  app().new_match(options);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

class ShellEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (chdir(GOBANG_SOURCE_DIR) != 0) std::abort();
    the_app = std::make_unique<::Shell::App>(::Shell::Paths::from_environment(), test_clock());
  }
  void TearDown() override { the_app.reset(); }
};
inline ::testing::Environment* const shell_environment =
    ::testing::AddGlobalTestEnvironment(new ShellEnvironment);

inline Board::Cell cell(int row, int col) { return Board::Cell{row, col}; }
inline Engine::Position& position() { return app().position(); }
inline const Board::KeySet& keys() { return app().keys(); }

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override { fresh_game_state(); }

  static ::Shell::Match& game() { return app().match(); }
  static ::Shell::View& view() { return app().view(); }

  // Chooses side and standard on the start screen.
  static void start_screen(int order, bool engine_black) {
    using enum ::Shell::Layout::Choice;
    game().choose(order == 15 ? standard_15 : order == 19 ? standard_19 : standard_20);
    game().choose(engine_black ? player_white : player_black);
  }
  // The same, then Enter.
  static void start(int order, bool engine_black) {
    start_screen(order, engine_black);
    game().key(::Shell::key_press(SDLK_RETURN));
  }

  // A left press as the application hands it on: the player's half of a turn, then the
  // engine's (without the window's present in between).
  static void click(int x, int y) {
    game().click(app().layout(), x, y);
    if (game().mode() == ::Shell::Mode::thinking) game().engine_move();
  }

  // Types a name of letters, digits and spaces on the start screen.
  static void type_name(const std::string& name) {
    for (char c : name) game().key(::Shell::KeyPress{::Shell::KeyPress::Kind::character, c});
  }
  // Ends the game with `winner` through the match: FF, PEACE, or a five of the player's along
  // the top row.
  static void end_with(::Shell::Winner winner) {
    if (winner == ::Shell::Winner::engine) game().surrender();
    if (winner == ::Shell::Winner::both) game().agree_draw();
    if (winner != ::Shell::Winner::player) return;
    for (int x = 0; x < 4; ++x) place(x, 0, Board::PLAYER_STONE);
    click(line_at(4), line_at(0));
    ASSERT_EQ(match_probe::winner(game()), ::Shell::Winner::player);
  }

  // What the frame shows of the game.
  static bool over() { return match_probe::over(game()); }
  static ::Shell::Winner winner() { return match_probe::winner(game()); }
  static bool playing() { return match_probe::playing(game()); }
  static std::optional<Board::Cell> last_move() { return match_probe::last_move(game()); }
  static int number_at(int row, int col) { return match_probe::number_at(game(), row, col); }

  // The frame of the match as the application draws it.
  static bool draw_frame() {
    game().update_caret();
    return view().draw(game(), screen());
  }

  // A stone set straight onto the board with its frontier and key bookkeeping, as a real move
  // would leave them.
  static void place(int x, int y, int code) {
    position().take_in(cell(y, x), code);
    app().game().place(cell(y, x), code);
  }

  // The window position of intersection k on the current standard.
  static int line_at(int k) { return 40 + k * spacing(); }
  static int spacing() { return app().layout().spacing(position().order()); }

  static int stones() {
    int n = 0;
    for (int r = 0; r < position().order(); ++r)
      for (int c = 0; c < position().order(); ++c) n += position().grid()[r][c] != 0;
    return n;
  }
};

}  // namespace shell_test
