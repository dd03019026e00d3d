// Helpers for the engine's worked examples: positions placed as a game places them, the frontier
// as a plain list, the position key recomputed from the grid, and a snapshot of the shared state.
#pragma once
#include <cstring>
#include <ostream>
#include <utility>
#include <vector>

#include "ascii_board.h"
#include "engine/assess.h"
#include "engine/scanner.h"
#include "engine/shortlist.h"
#include "engine_game.h"

// Readable values in failure messages.
namespace Engine {
inline void PrintTo(const PointPattern& p, std::ostream* os) {
  *os << "(" << p.count << ", " << p.open << ", " << p.gapped << ")";
}
inline void PrintTo(const Assessment& a, std::ostream* os) {
  *os << "(" << a.Assess << ", " << a.key << ", " << a.b_has_four << ", " << a.b_has_three << ", "
      << a.w_has_four << ")";
}
inline void PrintTo(const RunRecord& r, std::ostream* os) {
  *os << "(" << r.count << ", " << r.open << ", " << r.gapped << ", " << r.colour << ")";
}
inline void PrintTo(const Entry& e, std::ostream* os) {
  *os << "(" << int(e.row) << ", " << int(e.col) << ", " << e.value << ")";
}
}  // namespace Engine

namespace TestBoards {

using AsciiBoard::Cells;  // (row, column)

inline Cells frontier() {
  Cells out;
  for (const Board::Cell& c : Engine::huge_may_go) out.emplace_back(c.row, c.col);
  return out;
}

// The list's flat copy (row * MAX_ORDER + column), which the shortlist walks, matches its cells.
inline bool flat_in_step() {
  for (int i = 0; i < Engine::huge_may_go.size; ++i) {
    const Board::Cell c = Engine::huge_may_go.cells[i];
    if (Engine::huge_may_go.flat[i] != c.row * Board::MAX_ORDER + c.col) return false;
  }
  return true;
}

// The key of the stones on public_grid, from the key maps alone.
inline Board::Key key_of_grid() {
  Board::Key k = 0;
  for (int r = 0; r < Board::board_order; ++r)
    for (int c = 0; c < Board::board_order; ++c) {
      if (Board::public_grid[r][c] == Board::grid_black) k ^= Board::zobrist_b[r][c];
      if (Board::public_grid[r][c] == Board::grid_white) k ^= Board::zobrist_w[r][c];
    }
  return k;
}

// A stone as a finished turn leaves it: on the grid with its neighbourhood in the frontier, its
// own cell out of the frontier with flag 0, and its key in current_special_number.
inline void play(int x, int y, int code) {
  TestGame::add_step(x, y, code);
  Engine::remove_from_huge_may_go(y, x);
  Board::current_special_number ^=
      code == Board::grid_black ? Board::zobrist_b[y][x] : Board::zobrist_w[y][x];
}

inline void play(const std::vector<AsciiBoard::Stone>& stones) {
  for (const auto& s : stones) play(s.x, s.y, s.code);
}

// Grid, frontier list (order included) and flags, for checking that a call restored them.
struct Snapshot {
  int8_t cells[Board::MAX_ORDER * Board::MAX_ORDER];
  Cells list;
  Engine::FrontierFlags flags;

  static Snapshot take() {
    Snapshot s;
    std::memcpy(s.cells, Board::public_grid.cells(), sizeof s.cells);
    s.list = frontier();
    s.flags = Engine::is_in_huge_may_go;
    return s;
  }
  bool operator==(const Snapshot& o) const {
    return std::memcmp(cells, o.cells, sizeof cells) == 0 && list == o.list && flags == o.flags;
  }
};

}  // namespace TestBoards
