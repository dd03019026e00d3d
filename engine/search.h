// Depth-limited negamax with fail-hard alpha-beta, the shortlist as move list and a score cache.
#pragma once
#include <cstdint>
#include <vector>

#include "board/keys.h"
#include "engine/position.h"

namespace Engine {

class Driver;

// Position key -> score for one deepening iteration. Entries carry the iteration's stamp, so
// emptying the cache is one increment. A later store under the same key replaces the earlier
// score, as in any map.
class ScoreCache {
 public:
  ScoreCache() : slots_(INITIAL_SLOTS), mask_(INITIAL_SLOTS - 1) {}

  void clear() {
    ++stamp_;
    live_ = 0;
  }

  // The stored score, or 0 when there is none (a stored 0 reads the same).
  int64_t probe(Board::Key key) const {
    for (size_t i = hash(key) & mask_;; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (s.stamp != stamp_) return 0;
      if (s.key == key) return s.value;
    }
  }

  void store(Board::Key key, int64_t value);

 private:
  struct Slot {
    Board::Key key = 0;
    int64_t value = 0;
    uint64_t stamp = 0;
  };
  static constexpr size_t INITIAL_SLOTS = 1 << 16;
  static size_t hash(Board::Key key) {
    return size_t((uint64_t(key) * 0x9E3779B97F4A7C15ull) >> 24);
  }
  void grow();

  std::vector<Slot> slots_;
  size_t mask_;
  size_t live_ = 0;
  uint64_t stamp_ = 1;
};

// Score of `position` (its grid with the trial stones on it, key `key`) for the side to move;
// engine_to_move true when the engine is to move. Grid and frontier are restored before it
// returns.
int64_t alpha_beta(Driver& engine, Position& position, bool engine_to_move, int depth,
                   int64_t alpha, int64_t beta, Board::Key key);

}  // namespace Engine
