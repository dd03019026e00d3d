// A game driven the way the window drives it, without a window: shared by the engine tests.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "board/grid.h"
#include "board/keys.h"
#include "engine/driver.h"
#include "engine/position.h"

namespace TestGame {

// The game's own key file, read once per test program.
inline const Board::KeySet& keys() {
  static const Board::KeySet k = Board::KeySet::read(GOBANG_SOURCE_DIR "/img/guess_data.txt");
  return k;
}

struct Game {
  Engine::Position position{keys()};
  Engine::Driver engine;
};

// The test program's game, one as the window has one; new_game starts it afresh.
inline Game& game() {
  static Game g;
  return g;
}
inline Engine::Position& position() { return game().position; }
inline Engine::Driver& engine() { return game().engine; }
inline const Board::Grid& grid() { return position().grid(); }

// Enter on the start screen: a new game of the given standard; the engine opens at the centre
// when it plays black.
inline void new_game(int order, bool engine_black) {
  engine().new_game();
  position().new_game(order);
  position().set_engine_plays_black(engine_black);
  if (engine_black) position().place_opening(position().standard().centre);
}

// A stone placed as the window places it (no engine call), at (x, y) = (column, row).
inline void add_step(int x, int y, int code) { position().place({y, x}, code); }

// The player's stone followed by the engine's reply; returns the reply as (x, y) and collects
// the diagnostic lines written meanwhile.
inline std::pair<int, int> turn(int x, int y, std::vector<std::string>* lines = nullptr) {
  add_step(x, y, Board::PLAYER_STONE);
  engine().set_diagnostic_sink([lines](std::string_view s) {
    if (lines) lines->emplace_back(s);
  });
  const Board::Cell reply = engine().reply(position(), {y, x});
  engine().set_diagnostic_sink(nullptr);
  add_step(reply.col, reply.row, Board::ENGINE_STONE);
  return {reply.col, reply.row};
}

}  // namespace TestGame
