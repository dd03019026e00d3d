// Positions drawn as text for the tests: '.' an empty cell, 'X' an engine stone (code 1), 'O' a
// player stone (code 2). Only the board model is needed, so the board tests can use it too.
#pragma once
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/grid.h"

namespace AsciiBoard {

using Cells =
    std::vector<std::pair<int, int>>;  // (row, column), or (x, y) where a table holds those

// The cells of rows r0..r1 and columns c0..c1 in row-major order, (skip_r, skip_c) left out.
inline Cells square(int r0, int r1, int c0, int c1, int skip_r, int skip_c) {
  Cells out;
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c)
      if (r != skip_r || c != skip_c) out.emplace_back(r, c);
  return out;
}

struct Stone {
  int x, y, code;  // (column, row) and cell code
};

// The stones of a picture whose first line lies on board row `top` and whose first character
// lies on board column `left`, row by row, left to right.
inline std::vector<Stone> stones(std::initializer_list<std::string_view> rows, int top = 0,
                                 int left = 0) {
  std::vector<Stone> out;
  int y = top;
  for (std::string_view row : rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      const int x = left + int(i);
      switch (row[i]) {
        case '.':
          break;
        case 'X':
          out.push_back({x, y, Board::ENGINE_STONE});
          break;
        case 'O':
          out.push_back({x, y, Board::PLAYER_STONE});
          break;
        default:
          throw std::invalid_argument("picture holds '" + std::string(1, row[i]) + "'");
      }
    }
    ++y;
  }
  return out;
}

// Two pictures on one board.
inline std::vector<Stone> operator+(std::vector<Stone> a, const std::vector<Stone>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Writes the stones into a bare grid.
inline void set_grid(Board::Grid& grid, const std::vector<Stone>& s) {
  for (const Stone& st : s) grid.set({st.y, st.x}, st.code);
}

}  // namespace AsciiBoard
