// The table-driven assessment and the incremental evaluation against their plain oracles, on
// random positions of all three sizes; a stone lent to the assessment against a fresh reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "board/grid.h"
#include "engine/assess.h"
#include "engine/evaluate.h"
#include "engine/scanner.h"

namespace {

// Random stones: density from sparse to crowded, sometimes long runs of one colour laid along a
// random direction, so that fours, fives, overlines and gaps all occur.
void random_position(std::mt19937_64& rng, Board::Grid& grid, int order) {
  grid.reset(order);
  const int n = order;
  const double density = std::uniform_real_distribution<double>(0.02, 0.9)(rng);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      if (std::uniform_real_distribution<double>(0, 1)(rng) < density)
        grid.set({r, c}, 1 + int(rng() % 2));
  const int runs = int(rng() % 6);
  for (int i = 0; i < runs; ++i) {
    const int d = int(rng() % 4), len = 2 + int(rng() % 6), code = 1 + int(rng() % 2);
    int r = int(rng() % n), c = int(rng() % n);
    for (int k = 0; k < len; ++k, r += Board::STEP_ROW[d], c += Board::STEP_COL[d]) {
      if (r < 0 || r >= n || c < 0 || c >= n) break;
      // Now and then a gap or an empty cell inside the run.
      grid.set({r, c}, rng() % 7 == 0 ? 0 : code);
    }
  }
}

TEST(RandomPositions, TableAssessmentMatchesRayWalk) {
  std::mt19937_64 rng(12345);
  Board::Grid grid;
  Engine::Assessor assessor;
  long compared = 0;
  for (int iter = 0; iter < 300; ++iter) {
    const int order = iter % 3 == 0 ? 15 : iter % 3 == 1 ? 19 : 20;
    random_position(rng, grid, order);
    // The position itself, then a few single changes as the search makes them (the fast
    // version updates only the lines written since its last call).
    for (int step = 0; step < 6; ++step) {
      for (int y = 0; y < order; ++y)
        for (int x = 0; x < order; ++x) {
          if (grid[y][x] != 0) continue;
          for (bool engine_to_move : {true, false}) {
            const Engine::Assessment fast = assessor.assess(grid, {y, x}, engine_to_move);
            const Engine::Assessment plain =
                Engine::assess_cell_plain(grid, {y, x}, engine_to_move);
            ASSERT_EQ(fast, plain)
                << "order " << order << " iter " << iter << " step " << step << " cell " << x << ","
                << y << " engine to move " << engine_to_move;
            ++compared;
          }
        }
      for (int k = 0, changes = 1 + int(rng() % 3); k < changes; ++k)
        grid.set({int(rng() % order), int(rng() % order)}, int(rng() % 3));
    }
  }
  EXPECT_GT(compared, 100000);
}

// A stone lent to the assessor gives every cell the sum a fresh reading of the grid with the
// stone gives it, taken marks included; given back, the sums are as before. Between lends the
// grid changes as the search changes it.
TEST(RandomPositions, LentStoneSumsMatchAFreshReading) {
  std::mt19937_64 rng(9090);
  Board::Grid grid;
  Engine::Assessor assessor;
  for (int iter = 0; iter < 300; ++iter) {
    const int order = iter % 3 == 0 ? 15 : iter % 3 == 1 ? 19 : 20;
    random_position(rng, grid, order);
    for (int step = 0; step < 10; ++step) {
      const uint64_t* sums = assessor.sums(grid);
      for (int r = 0; r < order; ++r)
        for (int c = 0; c < order; ++c)
          ASSERT_EQ((sums[r * Board::MAX_ORDER + c] & Engine::ASSESS_TAKEN) != 0,
                    grid[r][c] != Board::EMPTY)
              << "taken mark at " << c << "," << r << " iter " << iter << " step " << step;
      const std::vector<uint64_t> before(sums, sums + Board::MAX_ORDER * Board::MAX_ORDER);
      const Board::Cell cell{int(rng() % order), int(rng() % order)};
      if (grid.at(cell) == Board::EMPTY) {
        const int code = 1 + int(rng() % 2);
        Board::Grid with = grid;
        with.set(cell, code);
        Engine::Assessor fresh;
        const uint64_t* expected = fresh.sums(with);
        const uint64_t* lent = assessor.lend(grid, cell, code);
        for (int r = 0; r < order; ++r)
          for (int c = 0; c < order; ++c)
            ASSERT_EQ(lent[r * Board::MAX_ORDER + c], expected[r * Board::MAX_ORDER + c])
                << "cell " << c << "," << r << " with " << cell.col << "," << cell.row
                << " iter " << iter << " step " << step;
        assessor.give_back();
        ASSERT_TRUE(std::equal(before.begin(), before.end(), sums))
            << "not given back, iter " << iter << " step " << step;
      }
      for (int k = 0, changes = 1 + int(rng() % 3); k < changes; ++k)
        grid.set({int(rng() % order), int(rng() % order)}, int(rng() % 3));
    }
  }
}

TEST(RandomPositions, IncrementalEvaluationMatchesScan) {
  std::mt19937_64 rng(777);
  Board::Grid grid;
  Engine::Evaluator evaluator;
  for (int iter = 0; iter < 1500; ++iter) {
    const int order = iter % 3 == 0 ? 15 : iter % 3 == 1 ? 19 : 20;
    random_position(rng, grid, order);
    ASSERT_EQ(evaluator.evaluate(grid), Engine::evaluate_plain(grid))
        << "order " << order << " iter " << iter;
    // Then a walk of single changes, as the search makes them, each checked.
    for (int step = 0; step < 40; ++step) {
      const int r = int(rng() % order), c = int(rng() % order);
      grid.set({r, c}, int(rng() % 3));
      ASSERT_EQ(evaluator.evaluate(grid), Engine::evaluate_plain(grid))
          << "order " << order << " iter " << iter << " step " << step;
    }
  }
}

// A leaf scored without its stone against the plain scan of the grid with the stone on it,
// between single changes of the grid as the search makes them.
TEST(RandomPositions, StoneLeftOffEvaluationMatchesScan) {
  std::mt19937_64 rng(4242);
  Board::Grid grid;
  Engine::Evaluator evaluator;
  for (int iter = 0; iter < 600; ++iter) {
    const int order = iter % 3 == 0 ? 15 : iter % 3 == 1 ? 19 : 20;
    random_position(rng, grid, order);
    for (int step = 0; step < 20; ++step) {
      const Board::Cell cell{int(rng() % order), int(rng() % order)};
      const int code = 1 + int(rng() % 2);
      if (grid.at(cell) == Board::EMPTY) {
        Board::Grid with = grid;
        with.set(cell, code);
        ASSERT_EQ(evaluator.evaluate_with(grid, cell, code), Engine::evaluate_plain(with))
            << "order " << order << " iter " << iter << " step " << step;
      }
      grid.set({int(rng() % order), int(rng() % order)}, int(rng() % 3));
    }
  }
}

}  // namespace
