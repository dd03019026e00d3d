// Shared set-up of the play tests: each test case plays a game and a match of its own, on the
// window's layout at scale 1, with key presses as the window hands them on. No SDL.
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "board/grid.h"
#include "board/keys.h"
#include "engine/game.h"
#include "engine/position.h"
#include "match_probe.h"
#include "shell/key_press.h"
#include "shell/layout.h"
#include "shell/match.h"
#include "shell/paths.h"
#include "shell/play_options.h"

namespace play_test {

using ::Shell::KeyPress;
using ::Shell::Layout;
using ::Shell::Match;
using ::Shell::Mode;
using ::Shell::PlayOptions;
using ::Shell::Winner;

// The game's own key file, read once per test program.
inline const Board::KeySet& keys() {
  static const Board::KeySet k = Board::KeySet::read(GOBANG_SOURCE_DIR "/img/guess_data.txt");
  return k;
}

// Where everything sits in the window at scale 1.
inline const Layout& layout() {
  static const Layout l;
  return l;
}

// Key presses as the window maps them.
inline KeyPress key(KeyPress::Kind kind) { return KeyPress{kind}; }
inline KeyPress typed(char c) { return KeyPress{KeyPress::Kind::character, c}; }
inline KeyPress ctrl(char c) { return KeyPress{KeyPress::Kind::character, c, true}; }
inline KeyPress enter() { return key(KeyPress::Kind::enter); }
inline KeyPress keypad_enter() { return KeyPress{KeyPress::Kind::enter, 0, false, true}; }

inline Layout::Point middle(const Layout::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

inline Board::Cell cell(int row, int col) { return Board::Cell{row, col}; }

class MatchTest : public ::testing::Test {
 public:
  MatchTest() { with_options({}); }

  // A fresh match on the start screen; the game keeps its standard and side.
  void with_options(const PlayOptions& options, const ::Shell::Paths& paths = {}) {
    match_.reset();
    match_.emplace(
        game_, [this] { return now_; }, options, paths);
  }

  Match& match() { return *match_; }
  Engine::Game& game() { return game_; }
  Engine::Position& position() { return game_.position(); }

  // Chooses standard and side on the start screen.
  void start_screen(int order, bool engine_black) {
    using enum Layout::Choice;
    match().choose(order == 15 ? standard_15 : order == 19 ? standard_19 : standard_20);
    match().choose(engine_black ? player_white : player_black);
  }
  // The same, then Enter.
  void start(int order, bool engine_black) {
    start_screen(order, engine_black);
    match().key(enter());
  }
  // The caret's phase passes: it hides.
  void hide_caret() {
    now_ += Match::CARET_PHASE;
    match().update_caret();
    ASSERT_FALSE(match().caret_shown());
  }

  // A left press as the application hands it on: the player's half of a turn, then the
  // engine's (without the window's present in between).
  void click(int x, int y) {
    match().click(layout(), x, y);
    if (match().mode() == Mode::thinking) match().engine_move();
  }
  void click(Layout::Point p) { click(p.x, p.y); }
  // The same with the engine's lines and separator kept off standard output.
  void quiet_click(int x, int y) {
    testing::internal::CaptureStdout();
    click(x, y);
    testing::internal::GetCapturedStdout();
  }
  void press(const KeyPress& k) { match().key(k); }
  void press_and_release(Layout::Point p) {
    match().click(layout(), p.x, p.y);
    match().release(layout(), p.x, p.y);
  }

  // A stone set straight onto the board with its frontier and key bookkeeping, as a real move
  // would leave them, and among the game's moves.
  void place(int x, int y, int code) {
    position().take_in(cell(y, x), code);
    game_.place(cell(y, x), code);
  }

  // What the frame shows of the game.
  bool over() const { return match_probe::over(*match_); }
  Winner winner() const { return match_probe::winner(*match_); }
  bool playing() const { return match_probe::playing(*match_); }
  std::optional<Board::Cell> last_move() const { return match_probe::last_move(*match_); }
  int number_at(int row, int col) const { return match_probe::number_at(*match_, row, col); }

  // The window position of intersection k on the current standard.
  int line_at(int k) { return 40 + k * spacing(); }
  int spacing() { return layout().spacing(game_.order()); }
  int stones() {
    int n = 0;
    for (int r = 0; r < game_.order(); ++r)
      for (int c = 0; c < game_.order(); ++c) n += position().grid()[r][c] != 0;
    return n;
  }

  double now_ = 1000.0;  // the caret's clock, moved only by the test
  Engine::Game game_{keys()};
  std::optional<Match> match_;
};

}  // namespace play_test
