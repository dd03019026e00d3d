/*
 * Looks for five or more equal stones through one cell by walking outwards from it in both senses
 * of the four directions. The cell counts as a stone of the asked code without being read. One
 * function only answers yes or no, the other collects the stones.
 */
#include "board/five.h"

namespace Board {

bool makes_five(const Grid& grid, Cell cell, int code) {
  const int n = grid.order();
  for (int d = 0; d < 4; ++d) {
    int count = 1;
    for (int sense = 1; sense >= -1; sense -= 2) {
      // Four steps each way suffice, since with the cell itself they already make five.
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

std::vector<Cell> five_line(const Grid& grid, Cell cell, int code) {
  const int n = grid.order();
  const auto stone = [&](int row, int col) {
    return col >= 0 && col < n && row >= 0 && row < n && grid[row][col] == code;
  };
  for (int d = 0; d < 4; ++d) {
    int back = 0, ahead = 0;
    while (stone(cell.row - (back + 1) * STEP_ROW[d], cell.col - (back + 1) * STEP_COL[d])) ++back;
    while (stone(cell.row + (ahead + 1) * STEP_ROW[d], cell.col + (ahead + 1) * STEP_COL[d]))
      ++ahead;
    // Three stones behind and two ahead make 6, and k then runs from -3 to 2, so a longer line is
    // returned whole.
    if (back + 1 + ahead < 5) continue;
    std::vector<Cell> line;
    for (int k = -back; k <= ahead; ++k)
      line.push_back({cell.row + k * STEP_ROW[d], cell.col + k * STEP_COL[d]});
    return line;
  }
  return {};
}

}  // namespace Board
