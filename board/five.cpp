#include "board/five.h"

namespace Board {

bool makes_five(const Grid& grid, Cell cell, int code) {
  const int n = grid.order();
  for (int d = 0; d < 4; ++d) {
    int count = 1;
    for (int sense = 1; sense >= -1; sense -= 2) {
      for (int k = 1; k <= 4; ++k) {
        const int col = cell.col + sense * k * STEP_COL[d];
        const int row = cell.row + sense * k * STEP_ROW[d];
        if (col < 0 || col >= n || row < 0 || row >= n) break;
        if (grid[row][col] != code) break;
        ++count;
      }
    }
    if (count >= 5) return true;
  }
  return false;
}

}  // namespace Board
