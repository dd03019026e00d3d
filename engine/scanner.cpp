#include "engine/scanner.h"

#include <vector>

#include "board/standard.h"
#include "engine/scanner_tracker.h"

namespace Engine {

// The plain whole-board pass. The evaluation adds records in emission order and some of its
// rules depend on what came before, so the order here (per cell: row, column, main diagonal,
// anti-diagonal; then the final flush slot by slot) is part of the result.
std::vector<RunRecord> scan_runs(const Board::Grid& grid) {
  const Board::Standard& standard = Board::standard(grid.order());
  const int n = standard.order;
  const int slots = standard.diagonal_slots;
  const Board::DiagonalTable& diagonals = Board::diagonal_table(n);
  std::vector<RunRecord> runs;
  Tracker columns[Board::MAX_ORDER];
  Tracker mains[2 * Board::MAX_ORDER];
  Tracker antis[2 * Board::MAX_ORDER];
  RunRecord rec;
  auto step = [&](Tracker& t, int code) {
    if (code ? t.stone(code, rec) : t.empty(rec)) runs.push_back(rec);
  };
  for (int r = 0; r < n; ++r) {
    Tracker row;
    for (int c = 0; c < n; ++c) {
      const int code = grid[r][c];
      const Board::DiagonalEntry& diagonal = diagonals[r][c];
      step(row, code);
      step(columns[c], code);
      // A negative difference counts back from the end of the slots.
      if (diagonal.on_main)
        step(mains[diagonal.diff >= 0 ? diagonal.diff : slots + diagonal.diff], code);
      if (diagonal.on_anti) step(antis[diagonal.sum], code);
    }
    if (row.flush(rec)) runs.push_back(rec);
  }
  for (int i = 0; i < slots; ++i) {
    if (i < n && columns[i].flush(rec)) runs.push_back(rec);
    if (mains[i].flush(rec)) runs.push_back(rec);
    if (antis[i].flush(rec)) runs.push_back(rec);
  }
  return runs;
}

}  // namespace Engine
