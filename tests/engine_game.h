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

// One game played as the window plays it. Each test makes its own, so that no test sees what
// another left in the engine's caches.
class Play {
 public:
  Play() : game_(keys()) {}

  Engine::Game& game() { return game_; }
  Engine::Position& position() { return game_.position(); }
  Engine::Driver& engine() { return game_.engine(); }
  const Board::Grid& grid() { return position().grid(); }

  // Enter on the start screen: a new game of the given standard; the engine opens at the centre
  // when it plays black.
  void new_game(int order, bool engine_black) {
    game_.start(order, engine_black);
    if (engine_black) game_.begin();
  }

  // A stone on the grid with its neighbourhood in the frontier, below the game's rules (not
  // taken in, not in the game's moves), at (x, y) = (column, row).
  void add_step(int x, int y, int code) { position().place({y, x}, code); }

  // The player's stone at (x, y) and the engine's reply chosen and taken in, but not yet placed,
  // with the diagnostic lines written meanwhile: for the tests that look at the position between
  // the two. place_chosen_reply() places it.
  Board::Cell player_then_chosen(int x, int y, std::vector<std::string>* lines = nullptr) {
    game_.play_opponent({y, x});
    engine().set_diagnostic_sink([lines](std::string_view s) {
      if (lines) lines->emplace_back(s);
    });
    const Board::Cell reply = game_.choose_reply();
    engine().set_diagnostic_sink(nullptr);
    return reply;
  }

  // The player's stone followed by the engine's reply; returns the reply as (x, y) and collects
  // the diagnostic lines written meanwhile.
  std::pair<int, int> turn(int x, int y, std::vector<std::string>* lines = nullptr) {
    const Board::Cell reply = player_then_chosen(x, y, lines);
    game_.place_chosen_reply();
    return {reply.col, reply.row};
  }

 private:
  Engine::Game game_;
};

}  // namespace TestGame
