#include "engine/frontier.h"

namespace Engine {

FrontierList huge_may_go;
int8_t is_in_huge_may_go[Board::MAX_ORDER][Board::MAX_ORDER];

void get_new_is_in_huge_may_go() {
  for (auto& row : is_in_huge_may_go)
    for (auto& flag : row) flag = 1;
}

void reset_huge_may_go() { huge_may_go.size = 0; }

int add_may_go(int x, int y) {
  const Board::Neighbourhood& hood = (*Board::hugeCoord)[y][x];
  int count = 0;
  for (int i = 0; i < hood.count; ++i) {
    const Board::Cell cell = hood.cells[i];
    int8_t& flag = is_in_huge_may_go[cell.row][cell.col];
    if (flag) {
      flag = 0;
      huge_may_go.cells[huge_may_go.size++] = cell;
      ++count;
    }
  }
  return count;
}

void undo_may_go(int n) {
  for (; n > 0; --n) {
    const Board::Cell cell = huge_may_go.cells[--huge_may_go.size];
    is_in_huge_may_go[cell.row][cell.col] = 1;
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
  is_in_huge_may_go[row][col] = 0;
}

}  // namespace Engine
