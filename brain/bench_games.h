// The bench suite: recorded games whose opponent moves are replayed against the engine.
#pragma once
#include <vector>

#include "engine/game.h"

namespace Brain {

struct BenchGame {
  int order;
  bool engine_black;
  // The stones before the engine's first move, in play order, as the engine sees them
  // (code 1 its own); the engine moves next.
  std::vector<Engine::Stone> opening;
  // The opponent's moves, each answered by the engine.
  std::vector<Board::Cell> opponent;
};

// The suite in its fixed order, parsed from the recorded lines.
const std::vector<BenchGame>& bench_games();

}  // namespace Brain
