// The brain's bookkeeping in process: what TAKEBACK and BOARD leave behind must be exactly what
// the game's own sequence of stones leaves, down to the frontier order and the position key.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "board/grid.h"
#include "board/keys.h"
#include "engine/game.h"
#include "engine/position.h"
#include "weak_keys.h"

namespace {

using Board::Cell;
using Engine::Game;
using Engine::Stone;

const Board::KeySet& keys() {
  static const Board::KeySet k = Board::KeySet::read(GOBANG_SOURCE_DIR "/img/guess_data.txt");
  return k;
}

struct State {
  std::vector<int> cells;
  std::vector<std::pair<int, int>> frontier;
  std::vector<int> flags;
  Board::Key key;
  int step;
  bool operator==(const State&) const = default;
};

State state(const Engine::Position& p) {
  State s;
  const int n = p.order();
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) s.cells.push_back(p.grid().at({r, c}));
  for (const Board::Cell& cell : p.frontier().list) s.frontier.push_back({cell.row, cell.col});
  for (int r = 0; r < Board::MAX_ORDER; ++r)
    for (int c = 0; c < Board::MAX_ORDER; ++c) s.flags.push_back(p.frontier().flags({r, c}));
  s.key = p.key();
  s.step = p.next_move();
  return s;
}

// What must hold between commands whatever came before: the key is the XOR of the stones'
// keys, the move number counts the stones, and the frontier list holds exactly the empty cells
// within two rows and columns of a stone (and perhaps the opening stone), each once and with
// flag 0.
void expect_consistent(const Engine::Position& p, int stones) {
  const int n = p.order();
  const Board::Grid& grid = p.grid();
  Board::Key key = 0;
  int count = 0;
  std::set<std::pair<int, int>> near;
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      const int code = grid.at({r, c});
      if (code == Board::EMPTY) continue;
      ++count;
      key ^= keys().of({r, c}, code);
      for (int dr = -2; dr <= 2; ++dr)
        for (int dc = -2; dc <= 2; ++dc) {
          const int rr = r + dr, cc = c + dc;
          if (rr >= 0 && cc >= 0 && rr < n && cc < n && grid.at({rr, cc}) == 0)
            near.insert({rr, cc});
        }
    }
  EXPECT_EQ(count, stones);
  EXPECT_EQ(p.next_move(), stones + 1);
  EXPECT_EQ(p.key(), key);
  std::set<std::pair<int, int>> listed;
  for (const Board::Cell& cell : p.frontier().list) {
    EXPECT_TRUE(listed.insert({cell.row, cell.col}).second)
        << "twice: " << int(cell.row) << "," << int(cell.col);
    EXPECT_EQ(p.frontier().flags(cell), 0);
  }
  // The one stone that may stand in the list is the engine's opening stone on the centre.
  const int centre = p.standard().centre.row;
  std::erase_if(listed, [&](auto rc) {
    if (grid.at({rc.first, rc.second}) == 0) return false;
    EXPECT_EQ(rc, std::pair(centre, centre)) << "a stone in the frontier list";
    return true;
  });
  EXPECT_EQ(listed, near);
}

class BrainGame : public ::testing::Test {
 protected:
  BrainGame() {
    game.engine().set_diagnostic_sink([](std::string_view) {});
  }
  State state() const { return ::state(game.position()); }
  void expect_consistent(int stones) const { ::expect_consistent(game.position(), stones); }
  Game game{keys()};
};

TEST_F(BrainGame, TakebackUndoesEveryStoneExactly) {
  game.start(15);
  std::vector<State> before;  // the state before each stone
  before.push_back(state());
  game.begin();
  for (const Cell cell : {Cell{8, 7}, Cell{7, 10}, Cell{5, 5}}) {
    before.push_back(state());
    game.play_opponent(cell);
    before.push_back(state());  // overwritten below: the reply takes the stone in first
    const Cell reply = game.reply();
    expect_consistent(game.stone_count());
    // Our reply's "before" is the position with the opponent's stone taken in.
    ASSERT_TRUE(game.takeback(reply));
    before.back() = state();
    expect_consistent(game.stone_count());
    ASSERT_TRUE(game.takeback(cell));
    EXPECT_EQ(state(), before[before.size() - 2]);
    game.play_opponent(cell);
    EXPECT_EQ(game.reply(), reply);  // the caches are kept and agree
    expect_consistent(game.stone_count());
  }
  for (int i = static_cast<int>(before.size()) - 1; i >= 0; --i) {
    const Stone last = *game.last_stone();
    EXPECT_FALSE(game.takeback({last.cell.row, last.cell.col + 1}));  // not the last stone
    ASSERT_TRUE(game.takeback(last.cell));
    EXPECT_EQ(state(), before[i]) << "after taking back stone " << i + 1;
  }
  EXPECT_FALSE(game.last_stone().has_value());
}

TEST_F(BrainGame, SetupLeavesWhatTheSameStonesPlayedOneByOneLeave) {
  // The engine opens; the player's first stone is answered from the opening table, the second
  // by a search; BOARD then lists the same five stones.
  game.start(15);
  game.begin();
  game.play_opponent({8, 7});
  const Cell first = game.reply();
  game.play_opponent({7, 10});
  const Cell second = game.reply();
  const State played = state();

  game.setup({{{7, 7}, 1}, {{8, 7}, 2}, {first, 1}, {{7, 10}, 2}});
  EXPECT_EQ(game.reply(), second);
  EXPECT_EQ(state(), played);
  expect_consistent(5);

  // The opponent moving first, and our own stone listed last.
  game.setup({{{4, 3}, 2}, {{5, 5}, 1}, {{6, 6}, 2}, {{9, 9}, 1}});
  expect_consistent(4);
  game.reply();
  expect_consistent(5);
}

// With keys that collide, the brain still answers on empty cells, and what its searches leave
// is what BOARD with the same stones sets up.
TEST(BrainGameWeakKeys, RepliesOnEmptyCellsAndAPositionEqualToItsSetUp) {
  const Board::KeySet weak = WeakKeys::counting_keys();
  Game game(weak), copy(weak);
  game.engine().set_diagnostic_sink([](std::string_view) {});
  copy.engine().set_diagnostic_sink([](std::string_view) {});
  int replies = 0;
  for (int order : {15, 19, 20}) {
    SCOPED_TRACE(order);
    game.start(order);
    copy.start(order);
    std::vector<Stone> stones;
    unsigned seed = 7u * unsigned(order);
    for (int turn = 0; turn < 25; ++turn) {
      Cell player;
      do {
        seed = seed * 1103515245u + 12345u;
        player = {order / 2 - 4 + int((seed >> 8) % 9), order / 2 - 4 + int((seed >> 20) % 9)};
      } while (!game.empty_at(player));
      game.play_opponent(player);
      stones.push_back({player, 2});
      const Cell reply = game.reply();
      ASSERT_TRUE(copy.position().grid().contains(reply));
      ASSERT_EQ(game.position().grid().at(reply), Board::ENGINE_STONE) << "turn " << turn;
      stones.push_back({reply, 1});
      ++replies;
      ASSERT_EQ(std::count_if(stones.begin(), stones.end(),
                              [&](const Stone& s) { return s.cell == reply; }),
                1)
          << "the reply landed on a taken cell on turn " << turn;
      // BOARD leaves the last stone, ours, in place: the same stones set up afresh.
      copy.setup(stones);
      ASSERT_EQ(state(game.position()), state(copy.position())) << "turn " << turn;
    }
  }
  EXPECT_EQ(replies, 75);
}

}  // namespace
