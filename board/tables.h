// Per-standard lookup tables: neighbourhoods, rays and diagonal data, built once at start-up.
#pragma once
#include <array>
#include <cstdint>

#include "board/grid.h"

namespace Board {

struct Cell {  // (row, column)
  int8_t row, col;
  bool operator==(const Cell&) const = default;
};
struct XY {  // (x, y) = (column, row), as the rays hold them
  int8_t x, y;
  bool operator==(const XY&) const = default;
};

// The cells within two rows and two columns, by row then column, the cell itself left out.
struct Neighbourhood {
  int count = 0;
  Cell cells[24];
  // The same square as five rows of column bits, rows key row - 2 .. key row + 2 (0 where off
  // the board; the key cell itself left out), for walking it one row of bits at a time.
  uint32_t row_mask[5] = {};
};
using CoordTable = std::array<std::array<Neighbourhood, MAX_ORDER>, MAX_ORDER>;

struct Ray {
  int length = 0;
  XY cells[MAX_ORDER - 1];  // nearest first, up to the board's edge
};
struct DirectionEntry {
  int dir = 0;
  Ray negative, positive;
};
// One entry per direction whose line through the cell holds five or more cells, in the order
// row, column, main diagonal, anti-diagonal.
struct CheckEntry {
  int count = 0;
  DirectionEntry dirs[4];
};
using CheckTable = std::array<std::array<CheckEntry, MAX_ORDER>, MAX_ORDER>;

struct SecEntry {
  bool main_ok = false;  // the main diagonal holds five or more cells
  bool anti_ok = false;  // the anti-diagonal holds five or more cells
  int diff = 0;          // row - column
  int sum = 0;           // row + column
};
using SecTable = std::array<std::array<SecEntry, MAX_ORDER>, MAX_ORDER>;

extern CoordTable hugeCoord15, hugeCoord19, hugeCoord20;
extern CheckTable hugeCheck15, hugeCheck19, hugeCheck20;
extern SecTable hugesecCheck15, hugesecCheck19, hugesecCheck20;
// The active set, chosen by activate_tables().
extern const CoordTable* hugeCoord;
extern const CheckTable* hugeCheck;
extern const SecTable* hugesecCheck;

// Builds the neighbourhood entries of (r, c) in all three tables (15, then 19, then 20).
void build_neighbourhood_entries(int r, int c);
CheckTable& get_huge_check(CheckTable& map, int size);
SecTable& get_huge_sec_check(SecTable& map, int size);
// Ray tables for 15, 19, 20, then diagonal tables for 15, 19, 20.
void build_line_tables();
// Makes the tables of board_order the active set.
void activate_tables(int order);

}  // namespace Board
