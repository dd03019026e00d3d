// Point assessment: how forcing a stone of the side to move would be on one empty cell.
#pragma once
#include <cstdint>
#include <vector>

#include "board/grid.h"

namespace Engine {

// One shape of one colour through the assessed cell.
struct PointPattern {
  int count, open, gapped;
  bool operator==(const PointPattern&) const = default;
};

// Tier 6..0; at tier 0 also the ranking key and the three threat counts (else all 0).
struct Assessment {
  int Assess, key, b_has_four, b_has_three, w_has_four;
  bool operator==(const Assessment&) const = default;
};

// The weight of a pattern list: the sum of the simple_values weights.
int simple_value(const std::vector<PointPattern>& list);
int simple_values(const PointPattern& p);

// The packed per-cell sums behind get_single_chess_assess, brought up to date with public_grid:
// index y * MAX_ORDER + x. Valid until the grid is next written. The shortlist reads a whole
// frontier through this and assessment_of().
const uint64_t* assessment_sums();

// A packed sum: the ranking key in bits 0..11, the class counts of both colours in
// ASSESS_CLASS_FIELDS. Without any class count the cell is tier 0 with no threat counts.
inline constexpr uint64_t ASSESS_CLASS_FIELDS = 0xFFFFFFFFull << 16;
// Decodes one packed sum: the tier tests on the 4-bit count fields of each colour (five, open
// four, four, three from the low bits up; colour 1 from bit 16, colour 2 from bit 32).
inline Assessment decide_packed(uint64_t sum, bool is_ai) {
  const uint32_t bits1 = uint32_t(sum >> 16) & 0xFFFF;
  const uint32_t bits2 = uint32_t(sum >> 32) & 0xFFFF;
  const uint32_t m = is_ai ? bits1 : bits2, o = is_ai ? bits2 : bits1;
  // An open four, or two fours, or a four and a three.
  auto strong = [](uint32_t v) { return (v & 0x0EF0) || ((v & 0x0F00) && (v & 0xF000)); };
  if (m & 0xF) return {6, 0, 0, 0, 0};
  if (o & 0xF) return {5, 0, 0, 0, 0};
  if (strong(m)) return {4, 0, 0, 0, 0};
  if (strong(o)) return {3, 0, 0, 0, 0};
  if (m & 0xE000) return {2, 0, 0, 0, 0};
  if (o & 0xE000) return {1, 0, 0, 0, 0};
  return {0, int(sum & 0xFFF), int((m >> 8) & 15), int((m >> 12) & 15), int((o >> 8) & 15)};
}
inline Assessment assessment_of(uint64_t sum, bool is_ai) {
  if (!(sum & ASSESS_CLASS_FIELDS)) return {0, int(sum & 0xFFF), 0, 0, 0};
  return decide_packed(sum, is_ai);
}

// Rates the empty cell (x, y) of public_grid under the active ray table; is_ai true makes the
// engine (code 1) the mover. Table-driven; reads the grid's packed line words.
Assessment get_single_chess_assess(int x, int y, bool is_ai);

// The same rating by walking the rays of the active table over the cells of `grid`: slow and
// plain, kept as the oracle for the table-driven version. The pattern lists of both colours are
// returned through the optional out-parameters.
Assessment get_single_chess_assess_plain(const Board::Grid& grid, int x, int y, bool is_ai,
                                         std::vector<PointPattern>* colour1 = nullptr,
                                         std::vector<PointPattern>* colour2 = nullptr);

}  // namespace Engine
