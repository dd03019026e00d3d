// Static evaluation: the run list weighed with the pattern table, from the player's side.
#pragma once
#include <cstdint>
#include <vector>

#include "board/grid.h"
#include "engine/scanner.h"

namespace Engine {

inline constexpr int64_t WIN_SCORE = 1000000000000;  // a position won for the side to move

// The table value of a run record, 0 when absent; 1..5 are level codes.
int complex_values(const RunRecord& r);

// Folds a run list in its order with the level rules.
int64_t evaluate_runs(const std::vector<RunRecord>& runs);

// The score of `grid` for the player (code 2) as the side to move. Keeps per-line results
// between calls and only rescans the lines written since the last call.
int64_t calculate(const Board::Grid& grid);

// look_board followed by evaluate_runs: the plain oracle for calculate.
int64_t calculate_plain(const Board::Grid& grid);

}  // namespace Engine
