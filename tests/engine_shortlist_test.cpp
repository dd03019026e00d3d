// The move shortlist on worked positions: the ranked list and its cut, tiers with their side
// lists, the end flag, an empty frontier and the cache by position key.
#include <gtest/gtest.h>

#include <vector>

#include "engine/search.h"
#include "engine/shortlist.h"
#include "engine_boards.h"

namespace {

using AsciiBoard::stones;
using Engine::Entry;
using Entries = std::vector<Entry>;

Entries entries(const Engine::Shortlist& s) { return Entries(s.begin(), s.end()); }

struct Stone {
  int x, y, code;
};

// Stones placed one after the other, each with its frontier update and key.
void place(int order, const std::vector<Stone>& sequence) {
  TestGame::new_game(order, false);
  for (const Stone& s : sequence) TestBoards::play(s.x, s.y, s.code);
}

constexpr int X = Board::grid_black, O = Board::grid_white;

struct Case {
  const char* name;
  int order;
  std::vector<Stone> sequence;
  bool is_ai;
  Entries expected;
  bool end_code;
};

TEST(Shortlist, WorkedPositions) {
  // clang-format off
  const std::vector<Case> cases = {
      {"one engine stone on 15, player to move: the eleven best", 15, {{7, 7, X}}, false,
       {{6, 6, 50}, {6, 7, 50}, {6, 8, 50}, {7, 6, 50}, {7, 8, 50}, {8, 6, 50}, {8, 7, 50},
        {8, 8, 50}, {5, 5, 47}, {5, 7, 47}, {5, 9, 47}},
       false},
      {"tier 1: the block, the fours, the threes", 19,
       {{5, 7, O}, {5, 8, O}, {3, 9, O}, {4, 9, O}, {10, 3, X}, {11, 3, X}, {9, 12, O},
        {10, 12, X}, {11, 12, X}, {12, 12, X}},
       true,
       {{9, 5, 99}, {12, 13, 99}, {12, 14, 99}, {3, 8, 99}, {3, 9, 99}, {3, 12, 99},
        {3, 13, 99}},
       false},
      // The two-threes block (row 9, column 5) comes first in the frontier and is dropped
      // when the open-four blocks of tier 3 come in; the fours follow.
      {"a higher tier restarts the same-tier list", 19,
       {{5, 7, O}, {5, 8, O}, {3, 9, O}, {4, 9, O}, {12, 12, O}, {13, 12, O}, {14, 12, O}},
       true, {{12, 11, 99}, {12, 15, 99}, {12, 10, 99}, {12, 16, 99}}, false},
      {"two blocks of two different fives", 19,
       {{1, 3, X}, {2, 3, O}, {3, 3, O}, {4, 3, O}, {5, 3, O}, {15, 9, X}, {15, 10, O},
        {15, 11, O}, {15, 12, O}, {15, 13, O}},
       true, {{3, 6, 99}, {14, 15, 99}}, false},
      {"open four to make: end flag", 19, {{9, 9, X}, {10, 9, X}, {11, 9, X}}, true,
       {{9, 8, 99}, {9, 12, 99}}, true},
      {"five to complete: end flag", 19, {{9, 9, O}, {10, 9, O}, {11, 9, O}, {12, 9, O}},
       false, {{9, 8, 99}, {9, 13, 99}}, true},
      // Tier 2: the two-threes cell, then the fours of either side but no threes.
      {"tier 2 keeps the four list, not the three list", 19,
       {{5, 7, X}, {5, 8, X}, {3, 9, X}, {4, 9, X}, {12, 3, O}, {13, 3, O}, {14, 3, O},
        {11, 3, X}, {9, 15, X}, {10, 15, X}},
       true, {{9, 5, 99}, {3, 15, 99}, {3, 16, 99}}, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    place(c.order, c.sequence);
    const Engine::Shortlist s = Engine::find_suit(c.is_ai, Board::current_special_number);
    EXPECT_EQ(entries(s), c.expected);
    EXPECT_EQ(s.end_code, c.end_code);
  }
}

TEST(Shortlist, FrontierWithoutEmptyCell) {
  // A new game: the list is empty.
  TestGame::new_game(19, false);
  const auto builds = Engine::stats.builds;
  Engine::Shortlist s = Engine::find_suit(true, 12345);
  EXPECT_EQ(s.count, 0);
  EXPECT_FALSE(s.end_code);
  EXPECT_EQ(Engine::stats.builds, builds + 1);

  // Cached like any other result, even once the frontier has empty cells.
  TestGame::add_step(9, 9, X);
  s = Engine::find_suit(true, 12345);
  EXPECT_EQ(s.count, 0);
  EXPECT_EQ(Engine::stats.builds, builds + 1);

  // A list whose cells are all occupied.
  TestGame::new_game(19, false);
  TestGame::add_step(9, 9, X);
  for (const auto& [r, c] : TestBoards::frontier()) Board::public_grid.set(r, c, O);
  s = Engine::find_suit(false, 777);
  EXPECT_EQ(s.count, 0);
  EXPECT_FALSE(s.end_code);
}

// The same stones reached in another order: the frontier holds its cells in another order,
// and the cache returns the first result unchanged, whoever is to move.
TEST(Shortlist, CacheKeyedByPositionOnly) {
  const std::vector<Stone> one = {{4, 4, X}, {14, 14, O}};
  const std::vector<Stone> other = {{14, 14, O}, {4, 4, X}};

  place(19, one);
  const Board::Key key = Board::current_special_number;
  const Entries first = entries(Engine::find_suit(true, key));
  ASSERT_EQ(first.size(), 11u);

  // Fresh, the other order ranks its ties differently.
  place(19, other);
  ASSERT_EQ(Board::current_special_number, key);
  const Entries fresh = entries(Engine::find_suit(true, key));
  ASSERT_NE(fresh, first);

  // Now the other order with the first result in the cache.
  place(19, one);
  Engine::find_suit(true, key);
  Board::public_grid.reset(19);
  Engine::reset_huge_may_go();
  Engine::get_new_is_in_huge_may_go();
  for (const Stone& s : other) {
    TestGame::add_step(s.x, s.y, s.code);
    Engine::remove_from_huge_may_go(s.y, s.x);
  }
  const auto builds = Engine::stats.builds;
  EXPECT_EQ(entries(Engine::find_suit(true, key)), first);
  EXPECT_EQ(entries(Engine::find_suit(false, key)), first);
  EXPECT_EQ(Engine::stats.builds, builds);
}

}  // namespace
