#include "engine/frontier.h"

namespace Engine {

FrontierList huge_may_go;
FrontierFlags is_in_huge_may_go;

void get_new_is_in_huge_may_go() {
  for (auto& row : is_in_huge_may_go.rows) row = (uint32_t{1} << Board::MAX_ORDER) - 1;
}

void reset_huge_may_go() { huge_may_go.size = 0; }

int add_may_go(int x, int y) {
  // Row by row, columns ascending: the neighbourhood's own order.
  const Board::Neighbourhood& hood = (*Board::hugeCoord)[y][x];
  const int start = huge_may_go.size;
  for (int row = hood.row_lo; row <= hood.row_hi; ++row) {
    uint32_t take = is_in_huge_may_go.rows[row] & hood.col_mask;
    if (row == y) take &= ~(uint32_t{1} << x);
    is_in_huge_may_go.rows[row] &= ~take;
    for (; take; take &= take - 1)
      huge_may_go.cells[huge_may_go.size++] =
          Board::Cell{static_cast<int8_t>(row), static_cast<int8_t>(__builtin_ctz(take))};
  }
  return huge_may_go.size - start;
}

void undo_may_go(int n) {
  for (; n > 0; --n) {
    const Board::Cell cell = huge_may_go.cells[--huge_may_go.size];
    is_in_huge_may_go.rows[cell.row] |= uint32_t{1} << cell.col;
  }
}

void remove_from_huge_may_go(int row, int col) {
  const Board::Cell target{static_cast<int8_t>(row), static_cast<int8_t>(col)};
  int i = 0;
  while (i < huge_may_go.size && !(huge_may_go.cells[i] == target)) ++i;
  if (i < huge_may_go.size) {
    for (; i + 1 < huge_may_go.size; ++i) huge_may_go.cells[i] = huge_may_go.cells[i + 1];
    --huge_may_go.size;
  }
  is_in_huge_may_go.set(row, col, 0);
}

}  // namespace Engine
