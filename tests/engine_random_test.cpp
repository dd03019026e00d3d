// The table-driven assessment and the incremental evaluation against their plain oracles, on
// random positions of all three sizes; a stone lent to the assessment against a fresh reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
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

// Random positions of all three sizes, each walked through `steps` states as a search walks a
// grid: `check(grid, rng, where)` sees every state, the position itself first; between states
// one to `max_changes` cells change. `where` names the state for a failure message. A check
// returns false to stop the walk (after a failed assertion).
template <class Check>
void walk(uint64_t seed, int positions, int steps, int max_changes, Check check) {
  std::mt19937_64 rng(seed);
  Board::Grid grid;
  for (int iter = 0; iter < positions; ++iter) {
    const int order = Board::ORDERS[iter % 3];
    random_position(rng, grid, order);
    for (int step = 0; step < steps; ++step) {
      const std::string where = "order " + std::to_string(order) + " position " +
                                std::to_string(iter) + " step " + std::to_string(step);
      if (!check(grid, rng, where)) return;
      for (int k = 0, changes = 1 + int(rng() % max_changes); k < changes; ++k)
        grid.set({int(rng() % order), int(rng() % order)}, int(rng() % 3));
    }
  }
}

// The first cell of the board whose sum differs between the two, as "column,row", or "".
std::string first_difference(const uint64_t* got, const uint64_t* expected, int order) {
  for (int r = 0; r < order; ++r)
    for (int c = 0; c < order; ++c)
      if (got[r * Board::MAX_ORDER + c] != expected[r * Board::MAX_ORDER + c])
        return std::to_string(c) + "," + std::to_string(r);
  return "";
}

// The fast version updates only the lines written since its last call.
TEST(RandomPositions, TableAssessmentMatchesRayWalk) {
  Engine::Assessor assessor;
  long compared = 0;
  walk(12345, 300, 6, 3, [&](const Board::Grid& grid, std::mt19937_64&, const std::string& where) {
    for (int y = 0; y < grid.order(); ++y)
      for (int x = 0; x < grid.order(); ++x) {
        if (grid[y][x] != 0) continue;
        for (bool engine_to_move : {true, false}) {
          const Engine::Assessment fast = assessor.assess(grid, {y, x}, engine_to_move);
          const Engine::Assessment plain = Engine::assess_cell_plain(grid, {y, x}, engine_to_move);
          EXPECT_EQ(fast, plain) << where << " cell " << x << "," << y << " engine to move "
                                 << engine_to_move;
          if (fast != plain) return false;
          ++compared;
        }
      }
    return true;
  });
  EXPECT_GT(compared, 100000);
}

// A stone lent to the assessor gives every cell the sum a fresh reading of the grid with the
// stone gives it, taken marks included; given back, the sums are as before.
TEST(RandomPositions, LentStoneSumsMatchAFreshReading) {
  Engine::Assessor assessor;
  walk(9090, 300, 10, 3,
       [&](const Board::Grid& grid, std::mt19937_64& rng, const std::string& where) {
         const int order = grid.order();
         const uint64_t* sums = assessor.sums(grid);
         for (int r = 0; r < order; ++r)
           for (int c = 0; c < order; ++c)
             if (((sums[r * Board::MAX_ORDER + c] & Engine::ASSESS_TAKEN) != 0) !=
                 (grid[r][c] != Board::EMPTY)) {
               ADD_FAILURE() << "taken mark at " << c << "," << r << ", " << where;
               return false;
             }
         const std::vector<uint64_t> before(sums, sums + Board::MAX_ORDER * Board::MAX_ORDER);
         const Board::Cell cell{int(rng() % order), int(rng() % order)};
         if (grid.at(cell) != Board::EMPTY) return true;
         const int code = 1 + int(rng() % 2);
         Board::Grid with = grid;
         with.set(cell, code);
         Engine::Assessor fresh;
         const uint64_t* expected = fresh.sums(with);
         const std::string wrong = first_difference(assessor.lend(cell, code), expected, order);
         if (!wrong.empty()) {
           ADD_FAILURE() << "cell " << wrong << " with " << int(cell.col) << "," << int(cell.row)
                         << " lent, " << where;
           return false;
         }
         assessor.give_back();
         EXPECT_TRUE(std::equal(before.begin(), before.end(), sums)) << "not given back, " << where;
         return std::equal(before.begin(), before.end(), sums);
       });
}

// A line written in several cells whose word keeps its row-cache slot: the rows before and
// after are both needed at once, so the one before must be kept while the other takes the slot.
TEST(RandomPositions, LineWhoseWordKeepsItsRowSlot) {
  std::mt19937_64 rng(77);
  const int order = 15, row = 7;
  const int line = Board::line_geometry(order).cell_lines[row][0].line[0];
  int found = 0;
  for (int tries = 0; tries < 400000 && found < 3; ++tries) {
    Board::Grid grid;
    grid.reset(order);
    for (int c = 0; c < order; ++c) grid.set({row, c}, int(rng() % 3));
    Board::Grid written = grid;
    for (int k = 0, n = 2 + int(rng() % 3); k < n; ++k)
      written.set({row, int(rng() % order)}, int(rng() % 3));
    const uint64_t before = grid.line_word(line), after = written.line_word(line);
    if (before == after || Engine::Assessor::row_slot(before) != Engine::Assessor::row_slot(after))
      continue;
    ++found;
    Engine::Assessor fresh, reading;
    const uint64_t* expected = fresh.sums(written);
    Board::Grid followed = grid;
    reading.sums(followed);
    for (int c = 0; c < order; ++c) followed.set({row, c}, written.at({row, c}));
    EXPECT_EQ(first_difference(reading.sums(followed), expected, order), "") << "try " << tries;
  }
  EXPECT_EQ(found, 3);
}

// Stones pushed on the assessor one after another, with a stone lent on top, give every cell
// the sum a fresh reading of the grid with those stones gives it; popped, the sums are as before,
// and the assessor reads the grid on from there.
TEST(RandomPositions, PushedStonesMatchAFreshReading) {
  Engine::Assessor assessor;
  walk(4242, 300, 10, 3,
       [&](const Board::Grid& grid, std::mt19937_64& rng, const std::string& where) {
         const int order = grid.order();
         const uint64_t* sums = assessor.sums(grid);
         const std::vector<uint64_t> before(sums, sums + Board::MAX_ORDER * Board::MAX_ORDER);
         Board::Grid with = grid;
         const int stones = 1 + int(rng() % 4);
         int pushed = 0;
         for (int k = 0; k < stones + 1; ++k) {
           const Board::Cell cell{int(rng() % order), int(rng() % order)};
           if (with.at(cell) != Board::EMPTY) continue;
           const int code = 1 + int(rng() % 2);
           with.set(cell, code);
           Engine::Assessor fresh;
           const uint64_t* expected = fresh.sums(with);
           const bool lent = k == stones;
           const uint64_t* got =
               lent ? assessor.lend(cell, code) : (assessor.push(cell, code), assessor.last_sums());
           const std::string wrong = first_difference(got, expected, order);
           if (!wrong.empty()) {
             ADD_FAILURE() << "cell " << wrong << " with " << (lent ? "lent " : "pushed ")
                           << int(cell.col) << "," << int(cell.row) << " after " << pushed
                           << " pushed, " << where;
             return false;
           }
           if (lent) {
             assessor.give_back();
           } else {
             ++pushed;
           }
         }
         for (; pushed > 0; --pushed) assessor.pop();
         EXPECT_TRUE(std::equal(before.begin(), before.end(), assessor.last_sums()))
             << "not popped back, " << where;
         // Read on: the next position's sums come from the popped state.
         return std::equal(before.begin(), before.end(), assessor.last_sums());
       });
}

TEST(RandomPositions, IncrementalEvaluationMatchesScan) {
  Engine::Evaluator evaluator;
  walk(777, 1500, 40, 1, [&](const Board::Grid& grid, std::mt19937_64&, const std::string& where) {
    const int64_t fast = evaluator.evaluate(grid), plain = Engine::evaluate_plain(grid);
    EXPECT_EQ(fast, plain) << where;
    return fast == plain;
  });
}

// A leaf scored without its stone against the plain scan of the grid with the stone on it.
TEST(RandomPositions, StoneLeftOffEvaluationMatchesScan) {
  Engine::Evaluator evaluator;
  walk(4242, 600, 20, 1,
       [&](const Board::Grid& grid, std::mt19937_64& rng, const std::string& where) {
         const Board::Cell cell{int(rng() % grid.order()), int(rng() % grid.order())};
         const int code = 1 + int(rng() % 2);
         if (grid.at(cell) != Board::EMPTY) return true;
         Board::Grid with = grid;
         with.set(cell, code);
         const int64_t fast = evaluator.evaluate_with(grid, cell, code);
         const int64_t plain = Engine::evaluate_plain(with);
         EXPECT_EQ(fast, plain) << where;
         return fast == plain;
       });
}

// Positions like those of a game: a few dozen stones of both colours near the centre, where
// most scores are sums of ordinary values rather than a won or lost position, so that every
// record's count, ends and gap matter. Scored whole and with a stone left off.
TEST(RandomPositions, GameLikeEvaluationMatchesScan) {
  std::mt19937_64 rng(2024);
  Engine::Evaluator evaluator;
  Board::Grid grid;
  int ordinary = 0;
  for (int iter = 0; iter < 3000; ++iter) {
    const int order = Board::ORDERS[iter % 3], centre = order / 2;
    grid.reset(order);
    const int stones = 2 + int(rng() % 30);
    auto near_centre = [&] {
      return Board::Cell{centre - 4 + int(rng() % 9), centre - 4 + int(rng() % 9)};
    };
    for (int k = 0; k < stones; ++k) {
      const Board::Cell cell = near_centre();
      if (grid.at(cell) == Board::EMPTY) grid.set(cell, 1 + k % 2);
    }
    const std::string where =
        "order " + std::to_string(order) + " position " + std::to_string(iter);
    const int64_t plain = Engine::evaluate_plain(grid);
    ASSERT_EQ(evaluator.evaluate(grid), plain) << where;
    if (plain != Engine::WIN_SCORE && plain != -Engine::WIN_SCORE) ++ordinary;
    const Board::Cell cell = near_centre();
    if (grid.at(cell) != Board::EMPTY) continue;
    Board::Grid with = grid;
    with.set(cell, 1 + int(rng() % 2));
    ASSERT_EQ(evaluator.evaluate_with(grid, cell, with.at(cell)), Engine::evaluate_plain(with))
        << where << " with " << int(cell.col) << "," << int(cell.row);
  }
  // The fixture does what it is for: most positions are neither won nor lost.
  EXPECT_GT(ordinary, 1500);
}

}  // namespace
