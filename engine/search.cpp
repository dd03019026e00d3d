#include "engine/search.h"

#include <vector>

#include "board/grid.h"
#include "engine/evaluate.h"
#include "engine/frontier.h"
#include "engine/shortlist.h"

namespace Engine {

Stats stats;

namespace {

// value_hash_dict: position key -> score for one deepening iteration. Entries carry the
// iteration's stamp, so emptying the map is one increment. A later store under the same key
// replaces the earlier score, as in any map.
class ValueCache {
 public:
  ValueCache() : slots_(INITIAL_SLOTS), mask_(INITIAL_SLOTS - 1) {}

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

  void store(Board::Key key, int64_t value) {
    size_t i = hash(key) & mask_;
    for (;; i = (i + 1) & mask_) {
      Slot& s = slots_[i];
      if (s.stamp != stamp_) break;
      if (s.key == key) {
        s.value = value;
        return;
      }
    }
    slots_[i] = Slot{key, value, stamp_};
    if (2 * ++live_ > slots_.size()) grow();
  }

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
  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.size() * 2, Slot{});
    mask_ = slots_.size() - 1;
    const uint64_t stamp = stamp_;
    live_ = 0;
    for (const Slot& s : old)
      if (s.stamp == stamp) {
        size_t i = hash(s.key) & mask_;
        while (slots_[i].stamp == stamp) i = (i + 1) & mask_;
        slots_[i] = s;
        ++live_;
      }
  }

  std::vector<Slot> slots_;
  size_t mask_;
  size_t live_ = 0;
  uint64_t stamp_ = 1;
};

ValueCache value_hash_dict;

}  // namespace

void clear_value_hash_dict() { value_hash_dict.clear(); }

int64_t kem_ab(bool is_ai, int depth, int64_t alpha, int64_t beta, Board::Key special_number) {
  ++stats.nodes;
  if (const int64_t stored = value_hash_dict.probe(special_number)) return stored;
  if (depth == 0) {
    ++stats.leaves;
    const int64_t score = calculate(Board::public_grid);
    value_hash_dict.store(special_number, score);
    return score;
  }
  const Shortlist list = find_suit(is_ai, special_number);
  if (list.end_code) {
    value_hash_dict.store(special_number, WIN_SCORE);
    return WIN_SCORE;
  }
  const int code = is_ai ? Board::grid_black : Board::grid_white;
  const auto& keys = is_ai ? Board::zobrist_b : Board::zobrist_w;
  for (const Entry& e : list) {
    Board::public_grid.set(e.row, e.col, code);
    is_in_huge_may_go.set(e.row, e.col, 0);
    const int n = add_may_go(e.col, e.row);
    const int64_t value =
        -kem_ab(!is_ai, depth - 1, -beta, -alpha, special_number ^ keys[e.row][e.col]);
    // Taken back before the window test, so a cut-off leaves nothing behind.
    Board::public_grid.set(e.row, e.col, Board::GRID_NULL);
    undo_may_go(n);
    if (value > alpha) {
      if (value >= beta) return beta;
      alpha = value;
    }
  }
  value_hash_dict.store(special_number, alpha);
  return alpha;
}

}  // namespace Engine
