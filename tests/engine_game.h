// A game played the way the window plays it, without a window: shared by the engine tests.
#pragma once
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "board/grid.h"
#include "board/keys.h"
#include "engine/driver.h"
#include "engine/game.h"
#include "engine/position.h"

namespace TestGame {

// A parameterised case's test name: its `name` with every character but letters and digits as
// an underscore, as GoogleTest requires.
template <class Info>
std::string case_name(const Info& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// The game's own key file, read once per test program.
inline const Board::KeySet& keys() {
  static const Board::KeySet k = Board::KeySet::read(GOBANG_SOURCE_DIR "/img/guess_data.txt");
  return k;
}

// The test program's game, one as the window has one; new_game starts it afresh.
inline Engine::Game& game() {
  static Engine::Game g{keys()};
  return g;
}
inline Engine::Position& position() { return game().position(); }
inline Engine::Driver& engine() { return game().engine(); }
inline const Board::Grid& grid() { return position().grid(); }

// Enter on the start screen: a new game of the given standard; the engine opens at the centre
// when it plays black.
inline void new_game(int order, bool engine_black) {
  game().start(order, engine_black);
  if (engine_black) game().begin();
}

// A stone on the grid with its neighbourhood in the frontier, below the game's rules (not
// taken in, not in the game's moves), at (x, y) = (column, row).
inline void add_step(int x, int y, int code) { position().place({y, x}, code); }

// The engine's half of a turn as the game does it, stopped before the reply is placed: the
// player's stone on `player` (already placed) taken in, the reply chosen and taken in. For the
// tests that look at the position between the two.
inline Board::Cell reply_unplaced(Board::Cell player) {
  position().take_in(player, Board::PLAYER_STONE);
  const Board::Cell reply = engine().choose_move(position(), player);
  position().take_in(reply, Board::ENGINE_STONE);
  return reply;
}

// The player's stone followed by the engine's reply; returns the reply as (x, y) and collects
// the diagnostic lines written meanwhile.
inline std::pair<int, int> turn(int x, int y, std::vector<std::string>* lines = nullptr) {
  game().play_opponent({y, x});
  engine().set_diagnostic_sink([lines](std::string_view s) {
    if (lines) lines->emplace_back(s);
  });
  const Board::Cell reply = game().reply();
  engine().set_diagnostic_sink(nullptr);
  return {reply.col, reply.row};
}

}  // namespace TestGame
