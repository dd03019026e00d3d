// Move ordering from the search's own experience: the killer moves of each ply (the last two
// that cut off there) and a history count per side and cell. Emptied before every move's search.
#pragma once
#include <cstdint>
#include <cstring>

#include "board/grid.h"

namespace Engine {

class MoveOrder {
 public:
  static constexpr int MAX_PLY = 64;

  void clear() {
    std::memset(killers_, -1, sizeof killers_);
    std::memset(history_, 0, sizeof history_);
  }

  // A move that cut off at `ply` after a search of `depth`.
  void cut(int ply, bool engine_to_move, Board::Cell cell, int depth) {
    Killer* k = killers_[ply];
    const Killer c{int8_t(cell.row), int8_t(cell.col)};
    if (!(k[0] == c)) {
      k[1] = k[0];
      k[0] = c;
    }
    history_[engine_to_move][index(cell)] += uint32_t(depth * depth);
  }

  // 2 for the first killer of the ply, 1 for the second, else 0.
  int killer(int ply, Board::Cell cell) const {
    const Killer c{int8_t(cell.row), int8_t(cell.col)};
    return killers_[ply][0] == c ? 2 : killers_[ply][1] == c ? 1 : 0;
  }
  uint32_t history(bool engine_to_move, Board::Cell cell) const {
    return history_[engine_to_move][index(cell)];
  }

 private:
  struct Killer {
    int8_t row, col;
    bool operator==(const Killer&) const = default;
  };
  static int index(Board::Cell cell) { return cell.row * Board::MAX_ORDER + cell.col; }
  Killer killers_[MAX_PLY][2];
  uint32_t history_[2][Board::MAX_ORDER * Board::MAX_ORDER];
};

}  // namespace Engine
