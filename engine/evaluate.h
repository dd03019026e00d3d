// Static evaluation: the run list weighed with the pattern table, from the player's side.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "board/grid.h"
#include "engine/scanner.h"

namespace Engine {

inline constexpr int64_t WIN_SCORE = 1000000000000;  // a position won for the side to move

// The table value of a run record, 0 when absent; 1..5 are level codes.
int run_value(const RunRecord& r);

// Folds a run list in its order with the level rules.
int64_t evaluate_runs(const std::vector<RunRecord>& runs);

// scan_runs followed by evaluate_runs: the plain oracle for Evaluator::evaluate.
int64_t evaluate_plain(const Board::Grid& grid);

// The incremental evaluation. It keeps line summaries by line content and the per-line results
// of the grid it last scored, so a call only rescans the lines written since the last one.
class Evaluator {
 public:
  Evaluator();
  ~Evaluator();
  Evaluator(const Evaluator&) = delete;
  Evaluator& operator=(const Evaluator&) = delete;

  // The score of `grid` for the player (code 2) as the side to move.
  int64_t evaluate(const Board::Grid& grid);
  // The score of `grid` with a stone of `code` on the empty `cell`, the grid left untouched:
  // only the four lines through the cell are read afresh, so a search scores its leaves without
  // placing their stones.
  int64_t evaluate_with(const Board::Grid& grid, Board::Cell cell, int code) {
    catch_up(grid);
    return evaluate_leaf(grid, cell, code);
  }
  // The two halves of evaluate_with, for a search that scores many leaves of one node: the
  // per-line results brought up to `grid`, then a leaf scored against them. The grid must not
  // be written between the two.
  void catch_up(const Board::Grid& grid);
  int64_t evaluate_leaf(const Board::Grid& grid, Board::Cell cell, int code);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace Engine
