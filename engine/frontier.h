// The candidate frontier: cells within two rows and two columns of some stone, in arrival order.
#pragma once
#include <cstdint>

#include "board/tables.h"

namespace Engine {

// An ordered stack of cells (row, column). Each cell stands in it at most once, so 400 is a bound.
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
  static constexpr int PAD = 2;  // two empty rows above and below the board
  uint32_t rows[Board::MAX_ORDER + 2 * PAD];  // board row r at rows[r + PAD]
  int operator()(int row, int col) const { return (rows[row + PAD] >> col) & 1; }
  void set(int row, int col, int flag) {
    if (flag) rows[row + PAD] |= uint32_t{1} << col;
    else rows[row + PAD] &= ~(uint32_t{1} << col);
  }
  bool operator==(const FrontierFlags&) const = default;
};

extern FrontierList huge_may_go;
extern FrontierFlags is_in_huge_may_go;

// Sets every flag (all 20 x 20 cells) to 1; the list is left alone.
void get_new_is_in_huge_may_go();
// Replaces the list by an empty one (Enter); the flags are left alone.
void reset_huge_may_go();
// Appends the neighbourhood cells of the stone at (x, y) that still have flag 1; returns how many.
// Reads neither the grid nor the flag of (y, x) itself.
int add_may_go(int x, int y);
// Undo of a trial stone: takes n cells off the end and sets their flags back to 1.
void undo_may_go(int n);
// Takes a game stone's cell out of the list if it stands there, keeping the order of the others,
// and sets its flag to 0 in either case.
void remove_from_huge_may_go(int row, int col);

}  // namespace Engine
