#include "engine/scanner.h"

#include <vector>

#include "board/tables.h"
#include "engine/scanner_tracker.h"

namespace Engine {

// The plain whole-board pass. The evaluation adds records in emission order and some of its
// rules depend on what came before, so the order here (per cell: row, column, main diagonal,
// anti-diagonal; then the final flush slot by slot) is part of the result.
std::vector<RunRecord> look_board(const Board::Grid& the_grid) {
  const int n = Board::board_order;
  const int slots = Board::xiestatic;
  std::vector<RunRecord> runs;
  Tracker shu[Board::MAX_ORDER];
  Tracker xie_1[2 * Board::MAX_ORDER];
  Tracker xie_2[2 * Board::MAX_ORDER];
  RunRecord rec;
  auto step = [&](Tracker& t, int code) {
    if (code ? t.stone(code, rec) : t.empty(rec)) runs.push_back(rec);
  };
  for (int r = 0; r < n; ++r) {
    Tracker row;
    for (int c = 0; c < n; ++c) {
      const int code = the_grid[r][c];
      const Board::SecEntry& sec = (*Board::hugesecCheck)[r][c];
      step(row, code);
      step(shu[c], code);
      // A negative difference counts back from the end of the slots.
      if (sec.main_ok) step(xie_1[sec.diff >= 0 ? sec.diff : slots + sec.diff], code);
      if (sec.anti_ok) step(xie_2[sec.sum], code);
    }
    if (row.flush(rec)) runs.push_back(rec);
  }
  for (int i = 0; i < slots; ++i) {
    if (i < n && shu[i].flush(rec)) runs.push_back(rec);
    if (xie_1[i].flush(rec)) runs.push_back(rec);
    if (xie_2[i].flush(rec)) runs.push_back(rec);
  }
  return runs;
}

}  // namespace Engine
