// The alpha-beta search: what its value cache keeps, fail-hard cut-offs, where the end flag is
// read, and that every call leaves the grid, the frontier list and the flags as it found them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "engine/driver.h"
#include "engine/search.h"
#include "engine_boards.h"

namespace {

using AsciiBoard::stones;
constexpr int64_t WIN = 1000000000000;
constexpr int64_t R = Engine::ROOT_WINDOW;

// Each test's own game, and the search of its engine.
class Search : public ::testing::Test {
 protected:
  Engine::ScoreCache& scores() { return play.engine().search().scores(); }

  int64_t search(bool engine_to_move, int depth, int64_t alpha, int64_t beta, Board::Key key) {
    return play.engine().search().alpha_beta(play.position(), engine_to_move, depth, alpha, beta,
                                             key);
  }

  // A fresh game of the 15 board holding the stones, with its key; both caches empty.
  Board::Key setup(const std::vector<AsciiBoard::Stone>& position) {
    play.new_game(15, false);
    TestBoards::place_played(play.position(), position);
    scores().clear();
    return play.position().key();
  }

  TestGame::Play play;
};

TEST_F(Search, StoredZeroIsReadAsAbsent) {
  // Single stones only: the leaf scores 0 and is evaluated again at every visit.
  Board::Key key = setup(stones({"X..", "...", "..O"}, 6, 6));
  auto leaves = play.engine().stats().leaves;
  EXPECT_EQ(search(false, 0, -R, R, key), 0);
  EXPECT_EQ(search(false, 0, -R, R, key), 0);
  EXPECT_EQ(play.engine().stats().leaves, leaves + 2);

  // A player open two scores 55, and the second visit is a cache hit.
  key = setup(stones({"OO"}, 7, 7));
  leaves = play.engine().stats().leaves;
  EXPECT_EQ(search(false, 0, -R, R, key), 55);
  EXPECT_EQ(search(false, 0, -R, R, key), 55);
  EXPECT_EQ(play.engine().stats().leaves, leaves + 1);

  // An inner node whose moves all fail low against alpha 0 stores 0, which is searched again.
  key = setup(stones({"X..", "...", "..O"}, 6, 6));
  ASSERT_EQ(search(false, 1, 0, R, key), 0);
  const auto nodes = play.engine().stats().nodes;
  EXPECT_EQ(search(false, 1, 0, R, key), 0);
  EXPECT_GT(play.engine().stats().nodes, nodes + 1);
}

TEST_F(Search, CutOffReturnsBetaAndStoresNothing) {
  const auto position = stones({".O.", "XX.", "..O"}, 6, 6);
  const Board::Key key = setup(position);
  const int64_t v = search(false, 1, -R, R, key);
  ASSERT_LT(std::llabs(v), WIN);

  // The best child lies 500 above beta: exactly beta comes back.
  scores().clear();
  EXPECT_EQ(search(false, 1, v - 1000, v - 500, key), v - 500);
  // Nothing was stored for the node: a full window finds v again.
  EXPECT_EQ(search(false, 1, -R, R, key), v);

  // All moves below alpha: alpha comes back and is stored, and a second visit with any
  // window gets that stored score.
  scores().clear();
  ASSERT_NE(v + 1000, 0);
  EXPECT_EQ(search(false, 1, v + 1000, v + 2000, key), v + 1000);
  EXPECT_EQ(search(false, 1, -R, R, key), v + 1000);
}

// The player to move can complete five while the engine has an open four. The static
// evaluation sees the engine's open four; the shortlist at depth 1 sees the player's five.
TEST_F(Search, EndFlagOnlyFromDepthOne) {
  const auto position = stones({".XXXX."}, 2, 3) + stones({"OOOO."}, 9, 0);
  const Board::Key key = setup(position);
  EXPECT_EQ(search(false, 0, -R, R, key), -WIN);
  // The cache records no depth: within one iteration the stored leaf score stands.
  EXPECT_EQ(search(false, 1, -R, R, key), -WIN);

  scores().clear();
  EXPECT_EQ(search(false, 1, -R, R, key), WIN);
  // The engine to move completes five as well.
  scores().clear();
  play.engine().new_game();
  EXPECT_EQ(search(true, 2, -R, R, key), WIN);
}

// Random positions, searched with wide, narrow and shifted windows (so that cut-offs happen at
// every depth): afterwards grid, list (order included) and flags are exactly as before.
TEST_F(Search, RestoresGridFrontierAndFlags) {
  std::mt19937 rng(99);
  int calls = 0, cut_offs = 0;
  for (int game = 0; game < 60; ++game) {
    const int order = game % 3 == 0 ? 15 : game % 3 == 1 ? 19 : 20;
    play.new_game(order, game % 2 == 0);
    // Stones near the centre, so that threats and forced lines come up.
    const int stones = 3 + int(rng() % 14);
    for (int s = 0; s < stones; ++s) {
      const int x = order / 2 - 4 + int(rng() % 9), y = order / 2 - 4 + int(rng() % 9);
      if (play.grid()[y][x] == 0) TestBoards::place_played(play.position(), x, y, 1 + int(rng() % 2));
    }
    const TestBoards::Snapshot before = TestBoards::Snapshot::take(play.position());
    const int64_t windows[][2] = {{-R, R}, {-1, 1}, {-200, -100}, {100, 200}, {-WIN, WIN}};
    for (const auto& w : windows)
      for (int depth = 1; depth <= 3; ++depth)
        for (bool engine_to_move : {false, true}) {
          scores().clear();
          const int64_t v = search(engine_to_move, depth, w[0], w[1], play.position().key());
          cut_offs += v == w[1];
          ASSERT_TRUE(TestBoards::Snapshot::take(play.position()) == before)
              << "game " << game << " depth " << depth << " window " << w[0] << "," << w[1];
          ASSERT_TRUE(TestBoards::flat_in_step(play.position()));
          ++calls;
        }
  }
  EXPECT_EQ(calls, 60 * 5 * 3 * 2);
  EXPECT_GT(cut_offs, 50);
}

}  // namespace
