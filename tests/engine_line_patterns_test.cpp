// Level 5's evaluation by lines: what a line offers each side, the board's verdicts for the side
// to move, and the sums kept as stones come and go equal to those read afresh.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ascii_board.h"
#include "engine/line_patterns.h"
#include "engine/position.h"
#include "engine_game.h"

namespace {

using Engine::LinePatterns;
using Engine::Position;
using Engine::ThreatBoard;

constexpr int X = Board::ENGINE_STONE, O = Board::PLAYER_STONE;

// A line written as X, O and '.', read for X.
LinePatterns::Side x_side(std::string_view line) {
  uint32_t x = 0, o = 0;
  for (size_t p = 0; p < line.size(); ++p) {
    if (line[p] == 'X') x |= uint32_t{1} << p;
    if (line[p] == 'O') o |= uint32_t{1} << p;
  }
  return LinePatterns::read(x, o, int(line.size())).side[X];
}

uint32_t mask(std::initializer_list<int> cells) {
  uint32_t m = 0;
  for (int p : cells) m |= uint32_t{1} << p;
  return m;
}

TEST(LinePatterns, WhatALineOffers) {
  struct Case {
    const char* line;
    int fives, open_fours, fours;
    uint32_t four_mask, three_mask;
  } cases[] = {
      // An open four: two cells make five, and the other side's stone takes one. The other
      // cells make no four of their own.
      {".XXXX.....", 2, 0, 0, 0, 0},
      {"OXXXX.....", 1, 0, 0, 0, 0},
      // A broken four: one cell in its gap.
      {"XX.XX.....", 1, 0, 0, 0, 0},
      // An open three: its ends make open fours, one further out plain fours.
      {"..XXX.....", 0, 2, 2, mask({0, 1, 5, 6}), 0},
      // A three against the other side's stone: fours only.
      {"OXXX......", 0, 0, 2, mask({4, 5}), 0},
      // Two stones with room: the cells that make an open three.
      {"....XX.....", 0, 0, 0, 0, mask({2, 3, 6, 7})},
      // No room for five: nothing.
      {"OXX..O", 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const LinePatterns::Side s = x_side(c.line);
    EXPECT_EQ(s.fives, c.fives) << c.line;
    EXPECT_EQ(s.open_fours, c.open_fours) << c.line;
    EXPECT_EQ(s.fours, c.fours) << c.line;
    EXPECT_EQ(s.four_mask, c.four_mask) << c.line;
    EXPECT_EQ(s.three_mask, c.three_mask) << c.line;
  }
}

Position position_of(std::initializer_list<std::string_view> rows) {
  Position p(TestGame::keys(), 15);
  p.new_game(15);
  for (const auto& s : AsciiBoard::stones(rows)) p.place({s.y, s.x}, s.code);
  return p;
}

TEST(LinePatterns, VerdictsForTheSideToMove) {
  constexpr int64_t WIN = Engine::WIN_SCORE;
  struct Case {
    const char* name;
    std::initializer_list<std::string_view> rows;
    int mover;
    int64_t at_least, at_most;
  } cases[] = {
      {"a four of the mover's makes five", {"", ".XXXX.", "", "O.O.O"}, X, WIN, WIN},
      {"their open four cannot be held", {"", ".OOOO.", "", "X.X"}, X, -WIN, -WIN / 64},
      {"the mover's open three becomes an open four", {"", "..XXX..", "", "O..O"}, X, WIN / 64,
       WIN - 1},
      {"their two open threes, no four to answer", {"", "..OOO..", "", "", "...O", "...O", "...O",
        "", "", "", "", "X.....X", "", "...X"},
       X, -WIN, -WIN / 64},
      {"the mover's four and three through one cell",
       {"", ".XXX.", "", "....X", "....X", "....O"}, X, WIN / 64, WIN - 1},
      {"quiet: nobody threatens", {"", "...X", "....O"}, X, -10000, 10000},
  };
  for (const Case& c : cases) {
    const Position p = position_of(c.rows);
    const ThreatBoard board(p);
    auto patterns = std::make_unique<LinePatterns>();
    patterns->reset(board);
    const int64_t v = patterns->score(c.mover);
    EXPECT_GE(v, c.at_least) << c.name;
    EXPECT_LE(v, c.at_most) << c.name;
  }
}

// Stones placed and taken back one by one, each followed by an update, leave every sum as a
// fresh reading of the same board has it.
TEST(LinePatterns, UpdatesEqualAFreshReading) {
  const Position p = position_of({"", "", "", "", "", "", "......XO", ".......X"});
  ThreatBoard board(p);
  auto kept = std::make_unique<LinePatterns>();
  auto fresh = std::make_unique<LinePatterns>();
  kept->reset(board);
  const Board::Cell moves[] = {{5, 5}, {5, 6}, {4, 4}, {6, 5}, {7, 6}, {3, 3}, {8, 7},
                               {5, 7}, {4, 6}, {6, 6}, {7, 7}, {3, 7}, {5, 4}, {2, 2}};
  auto same = [&](const char* when) {
    fresh->reset(board);
    for (int code : {X, O}) {
      EXPECT_EQ(kept->score(code), fresh->score(code)) << when;
      EXPECT_EQ(kept->four_forks(code), fresh->four_forks(code)) << when;
      EXPECT_EQ(kept->three_forks(code), fresh->three_forks(code)) << when;
      for (int r = 0; r < 15; ++r) {
        for (int c = 0; c < 15; ++c) {
          if (board.at({r, c}) != Board::EMPTY) continue;
          ASSERT_EQ(kept->cell_value(board, {r, c}, code), fresh->cell_value(board, {r, c}, code))
              << when << " at " << c << "," << r;
        }
      }
    }
  };
  int code = X;
  for (const Board::Cell& m : moves) {
    board.place(m, code);
    kept->update(board, m);
    same("placed");
    code = 3 - code;
  }
  for (int i = int(std::size(moves)) - 1; i >= 0; --i) {
    code = 3 - code;
    board.remove(moves[i], code);
    kept->update(board, moves[i]);
    same("removed");
  }
}

}  // namespace
