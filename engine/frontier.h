// The candidate frontier: cells within two rows and two columns of some stone, in arrival order.
#pragma once
#include <cstdint>

#include "board/tables.h"

namespace Engine {

// An ordered stack of cells. Each cell stands in it at most once, so 400 is a bound.
struct FrontierList {
  Board::Cell cells[Board::MAX_ORDER * Board::MAX_ORDER];
  // The same cells as row * MAX_ORDER + column, for the shortlist's walk over flat arrays.
  uint16_t flat[Board::MAX_ORDER * Board::MAX_ORDER];
  int size = 0;
  const Board::Cell* begin() const { return cells; }
  const Board::Cell* end() const { return cells + size; }
};

// One flag per cell (all 20 x 20, whatever the standard), a row of bits per board row.
// 1: the cell may still be appended; 0: it is in the list, or its stone was taken out of it.
// A plain value: copy it to save and restore the flags.
struct FrontierFlags {
  static constexpr int PAD = 2;               // two empty rows above and below the board
  uint32_t rows[Board::MAX_ORDER + 2 * PAD];  // board row r at rows[r + PAD]
  int operator()(Board::Cell cell) const { return (rows[cell.row + PAD] >> cell.col) & 1; }
  void set(Board::Cell cell, int flag) {
    if (flag)
      rows[cell.row + PAD] |= uint32_t{1} << cell.col;
    else
      rows[cell.row + PAD] &= ~(uint32_t{1} << cell.col);
  }
  bool operator==(const FrontierFlags&) const = default;
};

struct Frontier {
  FrontierList list;
  FrontierFlags flags;

  // Sets every flag (all 20 x 20 cells) to 1; the list is left alone.
  void open_all_flags();
  // Empties the list; the flags are left alone.
  void clear_list() { list.size = 0; }
  // Appends the cells of `hood` (a stone's neighbourhood) that still have flag 1 and clears
  // their flags; returns how many. Reads neither the grid nor the stone's own flag.
  int add_neighbours(Board::Cell stone, const Board::Neighbourhood& hood) {
    uint32_t taken[5];
    return add_neighbours(stone, hood, taken);
  }
  // The same, writing the flags it cleared, row by row (stone's row - 2 .. + 2), to `taken`.
  int add_neighbours(Board::Cell stone, const Board::Neighbourhood& hood, uint32_t taken[5]);
  // Undo of a trial stone: takes its n cells off the end and sets the flags it cleared back.
  void undo(Board::Cell stone, int n, const uint32_t taken[5]) {
    list.size -= n;
    uint32_t* rows = flags.rows + stone.row;  // board row - 2, as in add_neighbours
    for (int i = 0; i < 5; ++i) rows[i] |= taken[i];
  }
  // Takes a game stone's cell out of the list if it stands there, keeping the order of the
  // others, and sets its flag to 0 in either case.
  void remove(Board::Cell cell);
};

}  // namespace Engine
