// The line run scanner: every run of two or more stones on a row, column or long diagonal.
#pragma once
#include <vector>

#include "board/grid.h"

namespace Engine {

struct RunRecord {
  int count, open, gapped, colour;
  bool operator==(const RunRecord&) const = default;
};

// The run list of `grid` in emission order (per cell: row, column, main and anti-diagonal;
// then the final flush slot by slot), under the standard of the grid's order.
std::vector<RunRecord> scan_runs(const Board::Grid& grid);

}  // namespace Engine
