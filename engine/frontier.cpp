#include "engine/frontier.h"

namespace Engine {

FrontierList huge_may_go;
FrontierFlags is_in_huge_may_go;

void get_new_is_in_huge_may_go() {
  for (int r = 0; r < Board::MAX_ORDER + 2 * FrontierFlags::PAD; ++r)
    is_in_huge_may_go.rows[r] =
        r >= FrontierFlags::PAD && r < Board::MAX_ORDER + FrontierFlags::PAD
            ? (uint32_t{1} << Board::MAX_ORDER) - 1
            : 0;
}

void reset_huge_may_go() { huge_may_go.size = 0; }

int add_may_go(int x, int y) {
  // Row by row, columns ascending: the neighbourhood's own order. The size is kept in a local:
  // the cell stores could otherwise alias it.
  const Board::Neighbourhood& hood = (*Board::hugeCoord)[y][x];
  uint32_t* rows = is_in_huge_may_go.rows + y;  // board row y - 2, padded rows read 0
  const int start = huge_may_go.size;
  int size = start;
  for (int i = 0; i < 5; ++i) {
    uint32_t take = rows[i] & hood.row_mask[i];
    rows[i] &= ~take;
    const int row = y - 2 + i;
    for (; take; take &= take - 1, ++size) {
      const int col = __builtin_ctz(take);
      huge_may_go.cells[size] = Board::Cell{static_cast<int8_t>(row), static_cast<int8_t>(col)};
      huge_may_go.flat[size] = static_cast<uint16_t>(row * Board::MAX_ORDER + col);
    }
  }
  huge_may_go.size = size;
  return size - start;
}

void undo_may_go(int n) {
  int size = huge_may_go.size;
  for (; n > 0; --n) {
    const Board::Cell cell = huge_may_go.cells[--size];
    is_in_huge_may_go.rows[cell.row + FrontierFlags::PAD] |= uint32_t{1} << cell.col;
  }
  huge_may_go.size = size;
}

void remove_from_huge_may_go(int row, int col) {
  const Board::Cell target{static_cast<int8_t>(row), static_cast<int8_t>(col)};
  int i = 0;
  while (i < huge_may_go.size && !(huge_may_go.cells[i] == target)) ++i;
  if (i < huge_may_go.size) {
    for (; i + 1 < huge_may_go.size; ++i) {
      huge_may_go.cells[i] = huge_may_go.cells[i + 1];
      huge_may_go.flat[i] = huge_may_go.flat[i + 1];
    }
    --huge_may_go.size;
  }
  is_in_huge_may_go.set(row, col, 0);
}

}  // namespace Engine
