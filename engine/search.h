// Depth-limited negamax with fail-hard alpha-beta, the shortlist as move list and a value cache.
#pragma once
#include <cstdint>

#include "board/keys.h"

namespace Engine {

// Work counters, read by the bench.
struct Stats {
  uint64_t nodes = 0;   // kem_ab calls
  uint64_t leaves = 0;  // static evaluations (uncached depth-0 nodes)
  uint64_t builds = 0;  // shortlists built (find_suit cache misses)
};
extern Stats stats;

// Score of the position in public_grid (key special_number) for the side to move; is_ai true
// when the engine is to move. Grid, frontier list and flags are restored before it returns.
int64_t kem_ab(bool is_ai, int depth, int64_t alpha, int64_t beta, Board::Key special_number);

// Empties value_hash_dict (at the start of every deepening iteration).
void clear_value_hash_dict();

}  // namespace Engine
