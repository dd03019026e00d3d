// The transposition table of level 5's search: position key -> what a search of it found, its
// depth, which side of the window the value lies on, and the move that did best there.
#pragma once
#include <cstdint>

#include "board/grid.h"
#include "board/keys.h"
#include "engine/key_table.h"

namespace Engine {

class TranspositionTable {
 public:
  // Where the stored value lies: exactly the node's score, at least it (a cut-off), or at most it
  // (every move failed low).
  enum Bound : uint8_t { none = 0, exact, lower, upper };
  struct Entry {
    int64_t value;
    int8_t depth;
    Bound bound;
    int8_t row, col;  // the best move, row -1 when none
  };

  // Emptied before every move's search (one stamp), so that no reply depends on an earlier one.
  void clear() { table_.clear(); }

  const Entry* find(Board::Key key) const { return table_.find(key); }
  // A deeper result saved more work, so a full window gives up its shallowest entry.
  void store(Board::Key key, int64_t value, int depth, Bound bound, int best_row, int best_col) {
    auto& slot = table_.probe(key, [](const Entry& e) { return e.depth; });
    table_.fill(slot, key, Entry{value, int8_t(depth), bound, int8_t(best_row), int8_t(best_col)});
  }

 private:
  // 8 MB when full; untouched pages cost nothing.
  KeyTable<Entry, Room::fixed> table_{size_t{1} << 18};
};

}  // namespace Engine
