/*
 * Replays a record's first k moves through the game, at most one engine search per step(). When a
 * searched move differs from the recorded one, the whole k-move position is set up directly and
 * the replay ends.
 */
#include "engine/replay.h"

#include <algorithm>
#include <utility>

namespace Engine {

std::vector<Stone> stones_of(const Record& record, int k, bool engine_black) {
  std::vector<Stone> stones;
  k = std::clamp(k, 0, int(record.moves.size()));
  for (int i = 0; i < k; ++i) {
    const bool black = i % 2 == 0;
    stones.push_back({record.moves[size_t(i)].cell,
                      black == engine_black ? Board::ENGINE_STONE : Board::PLAYER_STONE});
  }
  return stones;
}

// The clamp must read record_, which is declared before k_, because the parameter has already been
// moved from.
Replay::Replay(Game& game, Record record, int k, bool engine_black)
    : game_(&game),
      record_(std::move(record)),
      k_(std::clamp(k, 0, int(record_.moves.size()))),
      engine_black_(engine_black) {
  game_->start(record_.order, engine_black);
}

// With k = 4, the engine black and no mismatch, successive calls play moves 1, then 2 and 3, then
// 4; the last runs no search.
bool Replay::step() {
  while (!done()) {
    const int i = next_++;
    const Board::Cell cell = record_.moves[size_t(i)].cell;
    if ((i % 2 == 0) != engine_black_) {
      game_->play_opponent(cell);
      continue;
    }
    const Board::Cell engine = i == 0 ? game_->begin() : game_->reply();
    if (!(engine == cell)) {
      mismatch_ = i + 1;
      game_->setup(stones_of(record_, k_, engine_black_));
    }
    break;
  }
  return !done();
}

}  // namespace Engine
