// The candidate frontier: append order, what add_neighbours ignores, removal, trial stones and
// undo.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "engine_boards.h"

namespace {

using TestBoards::Cells;

using AsciiBoard::square;

Cells tail(const Cells& list, size_t n) { return Cells(list.end() - long(n), list.end()); }


Cells cells_of(const Engine::Frontier& f) {
  Cells out;
  for (const Board::Cell& c : f.list) out.emplace_back(c.row, c.col);
  return out;
}

// A frontier on its own, as a new game leaves it: empty list, every flag 1.
Engine::Frontier fresh_frontier() {
  Engine::Frontier f;
  f.clear_list();
  f.open_all_flags();
  return f;
}

// Each test's own game, its frontier and flags.
class Frontier : public ::testing::Test {
 protected:
  Cells frontier() { return TestBoards::frontier(play.position()); }
  int flag(int row, int col) { return play.position().frontier().flags({row, col}); }

  TestGame::Play play;
};

TEST_F(Frontier, EngineOpeningThenPlayerStoneOn15) {
  play.new_game(15, true);
  EXPECT_EQ(frontier(), square(5, 9, 5, 9, 7, 7));
  EXPECT_EQ(flag(7, 7), 1);

  // The player's stone at x 8, y 9, as the window places it.
  const Cells before = frontier();
  play.add_step(8, 9, Board::PLAYER_STONE);
  EXPECT_EQ(frontier().size() - before.size(), 14u);
  const Cells appended = {{7, 7},  {7, 10},  {8, 10}, {9, 10}, {10, 6}, {10, 7}, {10, 8},
                          {10, 9}, {10, 10}, {11, 6}, {11, 7}, {11, 8}, {11, 9}, {11, 10}};
  ASSERT_EQ(frontier().size(), 38u);
  EXPECT_EQ(tail(frontier(), 14), appended);
  EXPECT_EQ(flag(7, 7), 0);

  // The reply takes the player's cell out from where it stands; the rest keep their order.
  Cells expected = frontier();
  std::erase(expected, std::make_pair(9, 8));
  play.position().take_in({9, 8}, Board::PLAYER_STONE);
  EXPECT_EQ(frontier(), expected);
  EXPECT_EQ(frontier().size(), 37u);
  EXPECT_EQ(flag(9, 8), 0);
  EXPECT_TRUE(TestBoards::flat_in_step(play.position()));
}

// add_neighbours calls on an empty 19 board: what each call appends.
TEST_F(Frontier, AddNeighboursSequences) {
  const Cells corner = {{0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> calls;  // (x, y)
    std::vector<Cells> appended;
  };
  const std::vector<Case> cases = {
      {"corner", {{0, 0}}, {corner}},
      {"the same cell again appends nothing", {{0, 0}, {0, 0}}, {corner, {}}},
      // Neither the grid nor the calling cell's own flag is read or written.
      {"next cell picks up the first",
       {{0, 0}, {1, 0}},
       {corner, {{0, 0}, {0, 3}, {1, 3}, {2, 3}}}},
      {"centre", {{9, 9}}, {square(7, 11, 7, 11, 9, 9)}},
      {"overlapping squares",
       {{9, 9}, {10, 10}},
       {square(7, 11, 7, 11, 9, 9),
        {{8, 12},
         {9, 9},
         {9, 12},
         {10, 12},
         {11, 12},
         {12, 8},
         {12, 9},
         {12, 10},
         {12, 11},
         {12, 12}}}},
      {"bottom-right corner",
       {{18, 18}},
       {{{16, 16}, {16, 17}, {16, 18}, {17, 16}, {17, 17}, {17, 18}, {18, 16}, {18, 17}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Frontier f = fresh_frontier();
    const Board::NeighbourhoodTable& hoods = Board::neighbourhood_table(19);
    for (size_t i = 0; i < c.calls.size(); ++i) {
      const size_t before = cells_of(f).size();
      const auto [x, y] = c.calls[i];
      const int n = f.add_neighbours({y, x}, hoods[y][x]);
      EXPECT_EQ(n, int(c.appended[i].size())) << "call " << i;
      EXPECT_EQ(tail(cells_of(f), cells_of(f).size() - before), c.appended[i]) << "call " << i;
      // The caller's own cell keeps its flag.
      if (i == 0) {
        EXPECT_EQ(f.flags({c.calls[0].second, c.calls[0].first}), 1);
      }
    }
  }
}

// On an empty board every cell appends exactly its neighbourhood entry, in its order.
TEST_F(Frontier, EveryCellAppendsItsNeighbourhood) {
  for (int n : {15, 19, 20}) {
    // A stone placed in a new game of that size takes the neighbourhood of its own standard.
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        play.new_game(n, false);
        play.add_step(x, y, Board::PLAYER_STONE);
        const Board::Neighbourhood& hood = Board::neighbourhood_table(n)[y][x];
        Cells expected;
        for (int i = 0; i < hood.count; ++i)
          expected.emplace_back(hood.cells[i].row, hood.cells[i].col);
        ASSERT_EQ(frontier(), expected) << n << ": " << x << "," << y;
        ASSERT_TRUE(TestBoards::flat_in_step(play.position()));
      }
  }
}

TEST_F(Frontier, AllFourHundredFlagsSet) {
  play.new_game(15, false);
  for (int r = 0; r < Board::MAX_ORDER; ++r)
    for (int c = 0; c < Board::MAX_ORDER; ++c) ASSERT_EQ(flag(r, c), 1);
}

TEST_F(Frontier, PlayersFirstStone) {
  struct Case {
    int order, x, y;
    size_t length;
  };
  for (const Case& c : {Case{19, 9, 9, 24}, Case{15, 0, 0, 8}, Case{20, 19, 10, 14}}) {
    SCOPED_TRACE(c.order);
    play.new_game(c.order, false);
    play.add_step(c.x, c.y, Board::PLAYER_STONE);
    const Cells list = frontier();
    EXPECT_EQ(list.size(), c.length);
    // The stone's cell is not in the list: nothing is removed, but its flag becomes 0.
    play.position().take_in({c.y, c.x}, Board::PLAYER_STONE);
    EXPECT_EQ(frontier(), list);
    EXPECT_EQ(flag(c.y, c.x), 0);
    // So a stone next to it does not bring it in.
    play.add_step(c.x == 0 ? 1 : c.x - 1, c.y, Board::ENGINE_STONE);
    for (const auto& cell : frontier()) EXPECT_NE(cell, std::make_pair(c.y, c.x));
  }
}

// Trial stones played and taken back as the search does, nested a few plies deep, on random
// positions: after every undo the grid, the list and all flags are as before.
TEST_F(Frontier, TrialStonesUndoExactly) {
  std::mt19937 rng(4242);
  long trials = 0;
  std::function<void(int, int)> trial = [&](int depth, int code) {
    const Cells list = frontier();
    std::vector<std::pair<int, int>> empty;
    for (const auto& [r, c] : list)
      if (play.grid()[r][c] == 0) empty.emplace_back(r, c);
    if (empty.empty() || depth == 0) return;
    for (int k = 0; k < 3; ++k) {
      const auto [r, c] = empty[rng() % empty.size()];
      const TestBoards::Snapshot before = TestBoards::Snapshot::take(play.position());
      const Engine::Position::Trial t = play.position().try_stone({r, c}, code);
      trial(depth - 1, 3 - code);
      play.position().undo_trial({r, c}, t);
      ASSERT_TRUE(TestBoards::Snapshot::take(play.position()) == before) << "trial at " << r << "," << c;
      ASSERT_TRUE(TestBoards::flat_in_step(play.position()));
      ++trials;
    }
  };
  for (int game = 0; game < 60; ++game) {
    const int order = game % 3 == 0 ? 15 : game % 3 == 1 ? 19 : 20;
    play.new_game(order, game % 2 == 0);
    const int stones = 1 + int(rng() % 12);
    for (int s = 0; s < stones; ++s) {
      const int x = int(rng() % order), y = int(rng() % order);
      if (play.grid()[y][x] == 0) TestBoards::place_played(play.position(), x, y, 1 + s % 2);
    }
    trial(4, Board::ENGINE_STONE);
  }
  EXPECT_GT(trials, 1000);
}

}  // namespace
