// Helpers for the engine's worked examples: positions placed as a game places them, the frontier
// as a plain list, the position key recomputed from the grid, and a snapshot of a position's state.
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
  *os << "(" << a.tier << ", " << a.rank << ", " << a.mover_fours << ", " << a.mover_threes << ", "
      << a.opponent_fours << ")";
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

inline Cells frontier(const Engine::Position& position) {
  Cells out;
  for (const Board::Cell& c : position.frontier().list) out.emplace_back(c.row, c.col);
  return out;
}

// The list's flat copy (row * MAX_ORDER + column), which the shortlist walks, matches its cells.
inline bool flat_in_step(const Engine::Position& position) {
  const Engine::FrontierList& list = position.frontier().list;
  for (int i = 0; i < list.size; ++i) {
    const Board::Cell c = list.cells[i];
    if (list.flat[i] != c.row * Board::MAX_ORDER + c.col) return false;
  }
  return true;
}

// The key of the stones on the grid, from the key set alone.
inline Board::Key key_of_grid(const Engine::Position& position) {
  const Board::Grid& grid = position.grid();
  Board::Key k = 0;
  for (int r = 0; r < grid.order(); ++r)
    for (int c = 0; c < grid.order(); ++c)
      if (grid[r][c] != Board::EMPTY) k ^= TestGame::keys().of({r, c}, grid[r][c]);
  return k;
}

// A stone as a finished turn leaves it: on the grid with its neighbourhood in the frontier, its
// own cell out of the frontier with flag 0, and its key in the position key.
inline void place_played(Engine::Position& position, int x, int y, int code) {
  position.place({y, x}, code);
  position.take_in({y, x}, code);
}

inline void place_played(Engine::Position& position,
                         const std::vector<AsciiBoard::Stone>& stones) {
  for (const auto& s : stones) place_played(position, s.x, s.y, s.code);
}

// Grid, frontier list (order included) and flags, for checking that a call restored them.
struct Snapshot {
  int8_t cells[Board::MAX_ORDER * Board::MAX_ORDER];
  Cells list;
  Engine::FrontierFlags flags;

  static Snapshot take(const Engine::Position& position) {
    Snapshot s;
    std::memcpy(s.cells, position.grid().cells(), sizeof s.cells);
    s.list = frontier(position);
    s.flags = position.frontier().flags;
    return s;
  }
  bool operator==(const Snapshot& o) const {
    return std::memcmp(cells, o.cells, sizeof cells) == 0 && list == o.list && flags == o.flags;
  }
};

}  // namespace TestBoards
