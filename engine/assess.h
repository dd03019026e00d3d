// Point assessment: how forcing a stone of the side to move would be on one empty cell.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "board/grid.h"
#include "engine/cell_sum.h"

namespace Engine {

// One shape of one colour through the assessed cell.
struct PointPattern {
  int count, open, gapped;
  bool operator==(const PointPattern&) const = default;
};

// Tier 6..0; at tier 0 also the ranking key and the mover's fours and threes and the
// opponent's fours (else all 0).
struct Assessment {
  int tier, rank, mover_fours, mover_threes, opponent_fours;
  bool operator==(const Assessment&) const = default;
};

// The weight of one pattern, and of a list: the sum of its patterns' weights.
int pattern_weight(const PointPattern& p);
int pattern_weights(const std::vector<PointPattern>& list);

// What the class counts of one colour (class_bits) hold: 1 a five, 2 an open four, two fours, or
// a four and a three, 4 two threes or more. A table by all 16 bits, made by the compiler.
struct ClassFlags {
  uint8_t of[1 << 16];
  constexpr ClassFlags() : of() {
    for (uint32_t v = 0; v < (1u << 16); ++v) {
      const int fours = class_count(v, FOUR_FIELD), threes = class_count(v, THREE_FIELD);
      of[v] = uint8_t((class_count(v, FIVE_FIELD) ? 1 : 0) |
                      (class_count(v, OPEN_FOUR_FIELD) || fours >= 2 || (fours && threes) ? 2 : 0) |
                      (threes >= 2 ? 4 : 0));
    }
  }
};
extern const ClassFlags CLASS_FLAGS;  // defined once, so the loader has nothing to look up
// The tier by the mover's flags (bits 3..5) and the opponent's (bits 0..2).
struct TierOfFlags {
  uint8_t of[64];
  constexpr TierOfFlags() : of() {
    for (int m = 0; m < 8; ++m)
      for (int o = 0; o < 8; ++o)
        of[m << 3 | o] = (m & 1)   ? 6
                         : (o & 1) ? 5
                         : (m & 2) ? 4
                         : (o & 2) ? 3
                         : (m & 4) ? 2
                         : (o & 4) ? 1
                                   : 0;
  }
};
extern const TierOfFlags TIER_OF_FLAGS;
// Decodes one packed sum.
inline Assessment decide_packed(uint64_t sum, bool engine_to_move) {
  const uint32_t bits1 = class_bits(sum, Board::ENGINE_STONE);
  const uint32_t bits2 = class_bits(sum, Board::PLAYER_STONE);
  const uint32_t m = engine_to_move ? bits1 : bits2, o = engine_to_move ? bits2 : bits1;
  const int tier = TIER_OF_FLAGS.of[CLASS_FLAGS.of[m] << 3 | CLASS_FLAGS.of[o]];
  if (tier) return {tier, 0, 0, 0, 0};
  return {0, rank_key(sum), class_count(m, FOUR_FIELD), class_count(m, THREE_FIELD),
          class_count(o, FOUR_FIELD)};
}
inline Assessment assessment_of(uint64_t sum, bool engine_to_move) {
  if (!(sum & ASSESS_CLASS_FIELDS)) return {0, rank_key(sum), 0, 0, 0};
  return decide_packed(sum, engine_to_move);
}

// The table-driven assessment. It keeps the packed sum of every cell of the grid it last read,
// updated line by line as the grid changes, which belongs to the engine that owns the assessor,
// and reads a lookup table of line windows filled on first use, which every assessor alive in
// the process shares.
class Assessor {
 public:
  Assessor();
  ~Assessor();
  Assessor(const Assessor&) = delete;
  Assessor& operator=(const Assessor&) = delete;

  // The packed per-cell sums of `grid`, index row * MAX_ORDER + column. Valid until the grid is
  // next written. The shortlist reads a whole frontier through this and assessment_of().
  const uint64_t* sums(const Board::Grid& grid);
  // Rates the empty cell; engine_to_move true makes the engine's stones (code 1) the mover's.
  Assessment assess(const Board::Grid& grid, Board::Cell cell, bool engine_to_move) {
    return assessment_of(sums(grid)[cell.row * Board::MAX_ORDER + cell.col], engine_to_move);
  }
  // Lends a stone: the sums of the grid last read as they would be with a stone of `code` on
  // its empty `cell`, changed in place on the cells within five of it on its four lines, which
  // are all it changes. give_back() puts them back. In between the assessor reads no grid, so a
  // node above the leaves rates its children without moving the assessor to each and back.
  const uint64_t* lend(Board::Cell cell, int code);
  void give_back();
  // Pushes a stone: the assessor moves to the grid it last read with a stone of `code` on the
  // empty `cell`, as sums() would after the grid took the stone, and keeps what it changed;
  // pop() takes back the last stone pushed. Neither reads the grid: the caller puts the same
  // stones on it before reading sums (last_sums()) and pops before taking them off. At most
  // MAX_PUSHED stones are pushed at once.
  static constexpr int MAX_PUSHED = 32;
  void push(Board::Cell cell, int code);
  void pop();
  // The sums as the last sums(), lend(), push() or pop() left them.
  const uint64_t* last_sums() const;
  // True when both read the same window table.
  bool shares_table_with(const Assessor& other) const;
  // The slot of the row cache that a line word takes: a line's contributions are cached by its
  // word, and a stone's change needs the rows before and after at once, which may want one slot.
  static constexpr int ROW_BITS = 13;
  static size_t row_slot(uint64_t line_word) {
    return size_t((line_word * 0x9E3779B97F4A7C15ull) >> (64 - ROW_BITS));
  }

 private:
  class WindowTable;
  struct State;
  std::unique_ptr<State> state_;
};

// The same rating by walking the rays of the grid's standard over its cells: slow and plain,
// kept as the oracle for the table-driven version. The pattern lists of both colours are
// returned through the optional out-parameters.
Assessment assess_cell_plain(const Board::Grid& grid, Board::Cell cell, bool engine_to_move,
                             std::vector<PointPattern>* colour1 = nullptr,
                             std::vector<PointPattern>* colour2 = nullptr);

}  // namespace Engine
