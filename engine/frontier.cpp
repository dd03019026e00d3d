#include "engine/frontier.h"

namespace Engine {

void Frontier::open_all_flags() {
  for (int r = 0; r < Board::MAX_ORDER + 2 * FrontierFlags::PAD; ++r)
    flags.rows[r] = r >= FrontierFlags::PAD && r < Board::MAX_ORDER + FrontierFlags::PAD
                        ? (uint32_t{1} << Board::MAX_ORDER) - 1
                        : 0;
}

int Frontier::add_neighbours(Board::Cell stone, const Board::Neighbourhood& hood,
                             uint32_t taken[5]) {
  // Row by row, columns ascending: the neighbourhood's own order. The size is kept in a local:
  // the cell stores could otherwise alias it.
  uint32_t* rows = flags.rows + stone.row;  // board row - 2; padded rows read 0
  const int start = list.size;
  int size = start;
  for (int i = 0; i < 5; ++i) {
    uint32_t take = rows[i] & hood.row_mask[i];
    rows[i] &= ~take;
    taken[i] = take;
    const int row = stone.row - 2 + i;
    for (; take; take &= take - 1, ++size) {
      const int col = __builtin_ctz(take);
      list.cells[size] = Board::Cell{row, col};
      list.flat[size] = static_cast<uint16_t>(row * Board::MAX_ORDER + col);
    }
  }
  list.size = size;
  return size - start;
}

void Frontier::remove(Board::Cell cell) {
  int i = 0;
  while (i < list.size && !(list.cells[i] == cell)) ++i;
  if (i < list.size) {
    for (; i + 1 < list.size; ++i) {
      list.cells[i] = list.cells[i + 1];
      list.flat[i] = list.flat[i + 1];
    }
    --list.size;
  }
  flags.set(cell, 0);
}

}  // namespace Engine
