// The brain's bookkeeping in process: what TAKEBACK and BOARD leave behind must be exactly what
// the game's own sequence of stones leaves, down to the frontier order and the position key.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "board/grid.h"
#include "board/keys.h"
#include "brain/game.h"
#include "engine/driver.h"
#include "engine/frontier.h"

namespace {

using Brain::Game;
using Brain::Stone;

struct State {
  std::vector<int> cells;
  std::vector<std::pair<int, int>> frontier;
  std::vector<int> flags;
  Board::Key key;
  int step;
  bool operator==(const State&) const = default;
};

State state() {
  State s;
  const int n = Board::board_order;
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) s.cells.push_back(Board::public_grid.at(r, c));
  for (const Board::Cell& cell : Engine::huge_may_go) s.frontier.push_back({cell.row, cell.col});
  for (int r = 0; r < Board::MAX_ORDER; ++r)
    for (int c = 0; c < Board::MAX_ORDER; ++c) s.flags.push_back(Engine::is_in_huge_may_go(r, c));
  s.key = Board::current_special_number;
  s.step = Board::STEP;
  return s;
}

// What must hold between commands whatever came before: the key is the XOR of the stones'
// keys, STEP counts the stones, and the frontier list holds exactly the empty cells within two
// rows and columns of a stone (and perhaps the opening stone), each once and with flag 0.
void expect_consistent(int stones) {
  const int n = Board::board_order;
  Board::Key key = 0;
  int count = 0;
  std::set<std::pair<int, int>> near;
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      const int code = Board::public_grid.at(r, c);
      if (code == Board::GRID_NULL) continue;
      ++count;
      key ^= code == Board::grid_black ? Board::zobrist_b[r][c] : Board::zobrist_w[r][c];
      for (int dr = -2; dr <= 2; ++dr)
        for (int dc = -2; dc <= 2; ++dc) {
          const int rr = r + dr, cc = c + dc;
          if (rr >= 0 && cc >= 0 && rr < n && cc < n && Board::public_grid.at(rr, cc) == 0)
            near.insert({rr, cc});
        }
    }
  EXPECT_EQ(count, stones);
  EXPECT_EQ(Board::STEP, stones + 1);
  EXPECT_EQ(Board::current_special_number, key);
  std::set<std::pair<int, int>> listed;
  for (const Board::Cell& cell : Engine::huge_may_go) {
    EXPECT_TRUE(listed.insert({cell.row, cell.col}).second) << "twice: " << int(cell.row) << ","
                                                            << int(cell.col);
    EXPECT_EQ(Engine::is_in_huge_may_go(cell.row, cell.col), 0);
  }
  // The one stone that may stand in the list is the engine's opening stone on the centre.
  const int centre = Board::first_step().first;
  std::erase_if(listed, [&](auto rc) {
    if (Board::public_grid.at(rc.first, rc.second) == 0) return false;
    EXPECT_EQ(rc, std::pair(centre, centre)) << "a stone in the frontier list";
    return true;
  });
  EXPECT_EQ(listed, near);
}

class BrainGame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_FALSE(Brain::load_engine(GOBANG_SOURCE_DIR "/img/guess_data.txt").has_value());
    Engine::set_diagnostic_sink([](std::string_view) {});
  }
  Game game;
};

TEST_F(BrainGame, TakebackUndoesEveryStoneExactly) {
  game.start(15);
  std::vector<State> before;  // the state before each stone
  before.push_back(state());
  game.begin();
  for (const auto& [x, y] : {std::pair{7, 8}, std::pair{10, 7}, std::pair{5, 5}}) {
    before.push_back(state());
    game.play_opponent(x, y);
    before.push_back(state());  // overwritten below: make_move takes the stone in first
    const auto reply = game.reply();
    expect_consistent(game.stone_count());
    // Our reply's "before" is the position with the opponent's stone taken in.
    ASSERT_TRUE(game.takeback(reply.first, reply.second));
    before.back() = state();
    expect_consistent(game.stone_count());
    ASSERT_TRUE(game.takeback(x, y));
    EXPECT_EQ(state(), before[before.size() - 2]);
    game.play_opponent(x, y);
    EXPECT_EQ(game.reply(), reply);  // the caches are kept and agree
    expect_consistent(game.stone_count());
  }
  for (int i = static_cast<int>(before.size()) - 1; i >= 0; --i) {
    const Stone last = *game.last_stone();
    EXPECT_FALSE(game.takeback(last.x + 1, last.y));  // not the last stone
    ASSERT_TRUE(game.takeback(last.x, last.y));
    EXPECT_EQ(state(), before[i]) << "after taking back stone " << i + 1;
  }
  EXPECT_FALSE(game.last_stone().has_value());
}

TEST_F(BrainGame, SetupLeavesWhatTheSameStonesPlayedOneByOneLeave) {
  // The engine opens; the player's first stone is answered from the opening table, the second
  // by a search; BOARD then lists the same five stones.
  game.start(15);
  game.begin();
  game.play_opponent(7, 8);
  const auto first = game.reply();
  game.play_opponent(10, 7);
  const auto second = game.reply();
  const State played = state();

  game.setup({{7, 7, 1}, {7, 8, 2}, {first.first, first.second, 1}, {10, 7, 2}});
  EXPECT_EQ(game.reply(), second);
  EXPECT_EQ(state(), played);
  expect_consistent(5);

  // The opponent moving first, and our own stone listed last.
  game.setup({{3, 4, 2}, {5, 5, 1}, {6, 6, 2}, {9, 9, 1}});
  expect_consistent(4);
  game.reply();
  expect_consistent(5);
}

}  // namespace
