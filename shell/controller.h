// The match controller: start screen, turns, end of game and restart. It knows nothing of the
// window: the application draws what it holds and presents it.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "board/grid.h"
#include "engine/game.h"
#include "shell/key_press.h"
#include "shell/layout.h"
#include "shell/play_options.h"

namespace Shell {

using Winner = Engine::Winner;

// The line written after every engine stone: 34 em dashes, then four empty lines.
inline constexpr const char* SEPARATOR =
    "\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014"
    "\u2014"
    "\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014"
    "\u2014"
    "\u2014\u2014\n\n\n\n\n";

// Seconds on a steady clock.
double steady_seconds();

class Match {
 public:
  // Seconds on the clock that times the caret.
  using Clock = std::function<double()>;
  static constexpr double CARET_PHASE = 0.5;  // seconds shown, then seconds hidden

  // The match plays `game`, which outlives it and keeps the standard and side between games.
  explicit Match(Engine::Game& game, Clock clock = steady_seconds, PlayOptions options = {});

  // A left-button press at window pixel (x, y) of a frame drawn with `layout`, which says what
  // lies there. On the board it is the player's half of a turn: the stone is placed and, unless
  // that ended the game, engine_to_move() turns true. The caller shows the stone, then calls
  // engine_move().
  void click(const Layout& layout, int x, int y);
  bool engine_to_move() const { return engine_to_move_; }
  // The engine's half of the turn: its stone, the separator on stdout, the end of the game.
  void engine_move();
  // A key press: the name and Enter on the start screen.
  void key(const KeyPress& key);

  // The panel's buttons, pressed through click() within their layout rectangles.
  void surrender();
  void agree_draw();
  void restart();
  // With the undo option, during a game: takes back the last turn, or lifts a result (the
  // game's undo). Ctrl+Z and the UNDO button call it.
  void undo();

  // Shows or hides the caret when its phase is over, on the start screen.
  void update_caret();
  // Seconds until the caret next changes, or nothing when it does not show.
  std::optional<double> caret_due_in() const;

  // The board and side for the start of a game: tables, marker, caret, an empty grid and
  // frontier flags for the current standard.
  void set_up();
  // Places a stone of cell code `code` as it stands, with the next move number, and makes it
  // the last move (set-ups for tests and benchmarks).
  void place_stone(Board::Cell cell, int code);

  // What a frame shows besides these members: the position and the options.
  int order() const;
  bool engine_plays_black() const;
  const Board::Grid& grid() const;
  // True when no empty cell is left on the board.
  bool board_full() const;
  const PlayOptions& options() const { return options_; }
  // Counts the set-ups: the board picture and marker are made anew for each.
  std::uint64_t setups() const { return setups_; }

  bool playing = false;  // false while the start screen shows
  // Read from the game after every change: the result, and the marker and move numbers that
  // its moves give.
  bool over = false;  // once the game has ended, until the restart
  Winner winner = Winner::none;
  std::string player_name;
  bool caret_shown = true;
  double caret_changed_at = 0;  // seconds
  std::optional<Board::Cell> last_move;
  std::array<std::array<int, Board::MAX_ORDER>, Board::MAX_ORDER> move_numbers{};

 private:
  void choose(Layout::Choice choice);
  void player_move(Board::Cell cell);
  // Reads the result, the last move and the move numbers from the game.
  void sync();

  // A pointer, not a reference, so that a match can be assigned afresh.
  Engine::Game* game_;
  PlayOptions options_;
  Clock clock_;
  bool engine_to_move_ = false;
  std::uint64_t setups_ = 0;
};

}  // namespace Shell
