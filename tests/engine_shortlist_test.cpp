// The move shortlist on worked positions: the ranked list and its cut, tiers with their side
// lists, the end flag, an empty frontier and the cache by position key; built with a lent stone
// against the list built afresh; and against the plain shortlist on random positions.
#include <gtest/gtest.h>

#include <random>
#include <string>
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

// Each test's own game, and the shortlists of its engine.
class Shortlist : public ::testing::Test {
 protected:
  // The game's shortlist under `key`, through the engine's cache.
  Engine::Shortlist shortlist(bool engine_to_move, Board::Key key) {
    return play.engine().search().shortlist(play.position(), engine_to_move, key);
  }

  // Stones placed one after the other, each with its frontier update and key.
  void place(int order, const std::vector<Stone>& sequence) {
    play.new_game(order, false);
    for (const Stone& s : sequence) TestBoards::place_played(play.position(), s.x, s.y, s.code);
  }

  TestGame::Play play;
};

constexpr int X = Board::ENGINE_STONE, O = Board::PLAYER_STONE;

struct Case {
  const char* name;
  int order;
  std::vector<Stone> sequence;
  bool engine_to_move;
  Entries expected;
  bool forced_win;
};

TEST_F(Shortlist, WorkedPositions) {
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
      // Once tier 2 is met, a later cell of two threes still joins it.
      {"tier 2 met twice", 19,
       {{5, 7, X}, {5, 8, X}, {3, 9, X}, {4, 9, X}, {13, 11, X}, {13, 12, X}, {11, 13, X},
        {12, 13, X}},
       true, {{9, 5, 99}, {13, 13, 99}}, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    place(c.order, c.sequence);
    const Engine::Shortlist s = shortlist(c.engine_to_move, play.position().key());
    EXPECT_EQ(entries(s), c.expected);
    EXPECT_EQ(s.forced_win, c.forced_win);
  }
}

TEST_F(Shortlist, FrontierWithoutEmptyCell) {
  // A new game: the list is empty.
  play.new_game(19, false);
  const auto builds = play.engine().stats().builds;
  Engine::Shortlist s = shortlist(true, 12345);
  EXPECT_EQ(s.count, 0);
  EXPECT_FALSE(s.forced_win);
  EXPECT_EQ(play.engine().stats().builds, builds + 1);

  // Cached like any other result, even once the frontier has empty cells.
  play.add_step(9, 9, X);
  s = shortlist(true, 12345);
  EXPECT_EQ(s.count, 0);
  EXPECT_EQ(play.engine().stats().builds, builds + 1);

  // A list whose cells are all occupied: a full board.
  play.new_game(19, false);
  for (int r = 0; r < 19; ++r)
    for (int c = 0; c < 19; ++c) play.add_step(c, r, (r + c) % 2 ? X : O);
  ASSERT_GT(TestBoards::frontier(play.position()).size(), 0u);
  s = shortlist(false, 777);
  EXPECT_EQ(s.count, 0);
  EXPECT_FALSE(s.forced_win);
}

// The same stones reached in another order: the frontier holds its cells in another order,
// and the cache returns the first result unchanged, whoever is to move.
TEST_F(Shortlist, CacheKeyedByPositionOnly) {
  const std::vector<Stone> one = {{4, 4, X}, {14, 14, O}};
  const std::vector<Stone> other = {{14, 14, O}, {4, 4, X}};

  place(19, one);
  const Board::Key key = play.position().key();
  const Entries first = entries(shortlist(true, key));
  ASSERT_EQ(first.size(), 11u);

  // Fresh, the other order ranks its ties differently.
  place(19, other);
  ASSERT_EQ(play.position().key(), key);
  const Entries fresh = entries(shortlist(true, key));
  ASSERT_NE(fresh, first);

  // Now the other order with the first result in the cache.
  place(19, one);
  shortlist(true, key);
  play.position().new_game(19);  // the engine's cache is kept
  for (const Stone& s : other) TestBoards::place_played(play.position(), s.x, s.y, s.code);
  ASSERT_EQ(play.position().key(), key);
  const auto builds = play.engine().stats().builds;
  EXPECT_EQ(entries(shortlist(true, key)), first);
  EXPECT_EQ(entries(shortlist(false, key)), first);
  EXPECT_EQ(play.engine().stats().builds, builds);
}

// A shortlist one stone below a position, built with the stone lent to the assessor, equals the
// shortlist built afresh for the position with the stone on it: for every empty frontier cell
// of random clustered positions, both sides to move, tiers and ranked lists alike.
TEST_F(Shortlist, LentStoneBuildsTheFreshList) {
  std::mt19937_64 rng(2024);
  Engine::Position position(TestGame::keys(), 15);
  Engine::Assessor assessor, fresh_assessor;
  Engine::Shortlists lent_lists, fresh_lists;
  Board::Key key = 1;  // a new key each time, so that every call builds
  long compared = 0;
  for (int game = 0; game < 60; ++game) {
    const int order = Board::ORDERS[game % 3];
    position.new_game(order);
    const int c = order / 2;
    const int stones = 1 + int(rng() % 40);
    for (int k = 0; k < stones; ++k) {
      // Near the centre, so that lines form and tiers above 0 occur.
      const int spread = 2 + k / 6;
      const Board::Cell cell{c - spread + int(rng() % (2 * spread + 1)),
                             c - spread + int(rng() % (2 * spread + 1))};
      if (!position.is_empty(cell)) continue;
      const int code = 1 + int(rng() % 2);
      position.place(cell, code);
      position.take_in(cell, code);
    }
    for (const bool parent_engine : {true, false}) {
      assessor.sums(position.grid());
      const int code = parent_engine ? Board::ENGINE_STONE : Board::PLAYER_STONE;
      const int size = position.frontier().list.size;
      for (int i = 0; i < size; ++i) {
        const Board::Cell stone = position.frontier().list.cells[i];
        if (!position.is_empty(stone)) continue;
        const Engine::Position::Trial trial = position.try_stone(stone, code);
        const Engine::Shortlist lent =
            lent_lists.get_lent(position, assessor, !parent_engine, ++key, stone, code);
        const Engine::Shortlist fresh =
            fresh_lists.build_uncached(position, fresh_assessor, !parent_engine);
        ASSERT_EQ(entries(lent), entries(fresh))
            << "game " << game << " stone " << int(stone.col) << "," << int(stone.row);
        ASSERT_EQ(lent.forced_win, fresh.forced_win);
        position.undo_trial(stone, trial);
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 1000);
}

// Stones placed and taken in as a game does, on empty cells only.
void put(Engine::Position& position, Board::Cell cell, int code) {
  if (!position.is_empty(cell)) return;
  position.place(cell, code);
  position.take_in(cell, code);
}

// Random stones: a density from sparse to crowded, and a few runs of one colour laid along a
// random direction with the odd gap, so that fours, fives and overlines occur.
void random_stones(std::mt19937_64& rng, Engine::Position& position) {
  const int n = position.order();
  const double density = std::uniform_real_distribution<double>(0.02, 0.7)(rng);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      if (std::uniform_real_distribution<double>(0, 1)(rng) < density)
        put(position, {r, c}, 1 + int(rng() % 2));
  for (int runs = int(rng() % 6); runs > 0; --runs) {
    const int d = int(rng() % 4), length = 2 + int(rng() % 5), code = 1 + int(rng() % 2);
    int r = int(rng() % n), c = int(rng() % n);
    for (int k = 0; k < length; ++k, r += Board::STEP_ROW[d], c += Board::STEP_COL[d])
      if (rng() % 6) put(position, {r, c}, code);
  }
}

// Game-like stones: up to a few dozen near the centre, spreading as they come, so that most
// positions are tier 0 or hold a few threes and fours.
void game_like_stones(std::mt19937_64& rng, Engine::Position& position) {
  const int centre = position.order() / 2;
  for (int k = 0, stones = 1 + int(rng() % 30); k < stones; ++k) {
    const int spread = 2 + k / 6;
    put(position,
        {centre - spread + int(rng() % (2 * spread + 1)),
         centre - spread + int(rng() % (2 * spread + 1))},
        1 + int(rng() % 2));
  }
}

// The build against the plain shortlist on random and game-like positions of all three sizes,
// both sides to move: built afresh, and with a stone of either colour lent to the assessor.
TEST_F(Shortlist, MatchesThePlainShortlist) {
  std::mt19937_64 rng(4711);
  Engine::Position position(TestGame::keys(), 15);
  Engine::Assessor assessor;
  Engine::Shortlists lists;
  Board::Key key = 1;  // a new key each time, so that every call builds
  int tiers[7] = {};
  for (int iter = 0; iter < 600; ++iter) {
    const int order = Board::ORDERS[iter % 3];
    position.new_game(order);
    if (iter % 2)
      random_stones(rng, position);
    else
      game_like_stones(rng, position);
    for (const bool engine_to_move : {true, false}) {
      const std::string where = "position " + std::to_string(iter) + " order " +
                                std::to_string(order) + " engine to move " +
                                std::to_string(engine_to_move);
      const Engine::PlainShortlist plain = Engine::shortlist_plain(position, engine_to_move);
      ++tiers[plain.top_tier];
      const Engine::Shortlist built = lists.build_uncached(position, assessor, engine_to_move);
      ASSERT_EQ(entries(built), plain.entries) << where;
      ASSERT_EQ(built.forced_win, plain.forced_win) << where;

      assessor.sums(position.grid());
      const Engine::FrontierList& frontier = position.frontier().list;
      for (int k = 0; k < 3 && frontier.size > 0; ++k) {
        const Board::Cell stone = frontier.cells[rng() % frontier.size];
        if (!position.is_empty(stone)) continue;
        const int code = 1 + int(rng() % 2);
        const Engine::Position::Trial trial = position.try_stone(stone, code);
        const Engine::PlainShortlist expected = Engine::shortlist_plain(position, engine_to_move);
        const Engine::Shortlist lent =
            lists.get_lent(position, assessor, engine_to_move, ++key, stone, code);
        position.undo_trial(stone, trial);
        ASSERT_EQ(entries(lent), expected.entries)
            << where << " stone " << int(stone.col) << "," << int(stone.row) << " code " << code;
        ASSERT_EQ(lent.forced_win, expected.forced_win) << where;
      }
    }
  }
  // The fixture does what it is for: every tier is met, and many lists are ranked.
  for (int tier = 0; tier <= 6; ++tier) EXPECT_GT(tiers[tier], 20) << "tier " << tier;
  EXPECT_GT(tiers[0], 150);
}

}  // namespace
