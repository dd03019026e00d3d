// Per-standard lookup tables: neighbourhoods, rays and diagonal slots. Built once, then shared.
#pragma once
#include <array>
#include <cstdint>

#include "board/grid.h"

namespace Board {

// The cells within two rows and two columns, by row then column, the cell itself left out.
struct Neighbourhood {
  int count = 0;
  Cell cells[24];
  // The same square as five rows of column bits, rows key row - 2 .. key row + 2 (0 where off
  // the board; the key cell itself left out), for walking it one row of bits at a time.
  uint32_t row_mask[5] = {};
};
using NeighbourhoodTable = std::array<std::array<Neighbourhood, MAX_ORDER>, MAX_ORDER>;

struct Ray {
  int length = 0;
  Cell cells[MAX_ORDER - 1];  // nearest first, up to the board's edge
};
struct DirectionRays {
  int dir = 0;
  Ray negative, positive;
};
// One entry per direction whose line through the cell holds five or more cells, in the order
// row, column, main diagonal, anti-diagonal.
struct CellRays {
  int count = 0;
  DirectionRays dirs[4];
};
using RayTable = std::array<std::array<CellRays, MAX_ORDER>, MAX_ORDER>;

// Where a cell's diagonals stand among the scanner's diagonal slots.
struct DiagonalEntry {
  bool on_main = false;  // the main diagonal holds five or more cells
  bool on_anti = false;  // the anti-diagonal holds five or more cells
  int diff = 0;          // row - column
  int sum = 0;           // row + column
};
using DiagonalTable = std::array<std::array<DiagonalEntry, MAX_ORDER>, MAX_ORDER>;

// The tables of a board of `order` lines (15, 19 or 20): the neighbourhoods made by the
// compiler, the others built on first use. Entries are filled for all 20 x 20 keys; keys beyond
// a smaller board hold that board's cells within reach.
const NeighbourhoodTable& neighbourhood_table(int order);
const RayTable& ray_table(int order);
const DiagonalTable& diagonal_table(int order);

}  // namespace Board
