// A cell's packed sum: the weights and class counts of the patterns a stone on one empty cell
// would form, for both colours, made by adding each direction's contribution, so that no field
// carries into the next.
//
//   bits  0..8   0; a ranked number puts a frontier index here (ranked_number)
//   bits  9..20  the ranking key: the weights of both colours' patterns
//   bits 21..23  the directions through the cell with a class record
//   bit  24      the taken mark: the cell holds a stone
//   bits 25..31  0
//   bits 32..47  colour 1's class counts: fives, open fours, fours, threes, 4 bits each
//   bits 48..63  colour 2's class counts, the same way
//
// The low word holds what a frontier walk compares, and nothing else, so it compares as it is:
// any cell at or above ASSESS_QUIET_LIMIT needs a closer look. Without class counts a cell is
// tier 0 with no threat counts.
#pragma once
#include <cstdint>

namespace Engine {

inline constexpr int ASSESS_KEY_SHIFT = 9;
inline constexpr uint32_t ASSESS_KEY_MASK = 0xFFF;  // the key's 12 bits, shifted down
inline constexpr uint32_t ASSESS_KEY_BITS = ASSESS_KEY_MASK << ASSESS_KEY_SHIFT;
inline constexpr uint64_t ASSESS_CLASS_LINE = uint64_t{1} << 21;  // a direction with a class record
inline constexpr uint64_t ASSESS_TAKEN = uint64_t{1} << 24;
// A low word below this has neither a class record nor a stone: its key is all there is.
inline constexpr uint32_t ASSESS_QUIET_LIMIT = uint32_t(ASSESS_CLASS_LINE);
inline constexpr uint64_t ASSESS_CLASS_FIELDS = 0xFFFFFFFFull << 32;  // both colours' counts

inline int rank_key(uint64_t sum) { return int(sum >> ASSESS_KEY_SHIFT) & ASSESS_KEY_MASK; }

// The fields of one colour's 16 bits of class counts, from the low bits up.
enum ClassField { FIVE_FIELD = 0, OPEN_FOUR_FIELD = 4, FOUR_FIELD = 8, THREE_FIELD = 12 };
inline constexpr uint32_t FIELD_MASK = 0xF;

// Where colour 1's (code 1) and colour 2's counts start.
constexpr int class_shift(int colour) { return colour == 1 ? 32 : 48; }
// One colour's 16 bits of class counts.
constexpr uint32_t class_bits(uint64_t sum, int colour) {
  return uint32_t(sum >> class_shift(colour)) & 0xFFFF;
}
// One count out of a colour's 16 bits.
constexpr int class_count(uint32_t bits, ClassField field) {
  return int((bits >> field) & FIELD_MASK);
}
// One record of `field` for `colour`, as a sum adds it.
constexpr uint64_t class_unit(int colour, ClassField field) {
  return uint64_t{1} << (class_shift(colour) + field);
}
// The same fields of both colours' counts, given as a mask over one colour's 16 bits.
constexpr uint64_t both_colours(uint32_t bits) {
  return uint64_t(bits) << class_shift(1) | uint64_t(bits) << class_shift(2);
}
constexpr uint32_t field_bits(ClassField field) { return FIELD_MASK << field; }

// A ranked number: a low word's key bits with the frontier index of its cell in the bits
// below, reversed, so that of equal keys the cell met first ranks higher.
inline constexpr uint32_t RANK_INDEX_MASK = (1u << ASSESS_KEY_SHIFT) - 1;
constexpr uint32_t ranked_number(uint32_t low_word, int frontier_index) {
  return (low_word & ASSESS_KEY_BITS) | (RANK_INDEX_MASK - uint32_t(frontier_index));
}
constexpr int ranked_index(uint32_t number) {
  return int(RANK_INDEX_MASK - (number & RANK_INDEX_MASK));
}
constexpr int ranked_key(uint32_t number) { return int(number >> ASSESS_KEY_SHIFT); }

}  // namespace Engine
