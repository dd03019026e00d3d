// The five rule, the centre cell and the three board standards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ascii_board.h"
#include "board/five.h"
#include "board/grid.h"
#include "board/standard.h"

namespace {

using AsciiBoard::stones;

struct FiveCase {
  const char* name;
  int order;
  std::vector<AsciiBoard::Stone> position;
  int x, y, flag;
  bool expected;
};

TEST(FiveRule, Cases) {
  const std::vector<FiveCase> cases = {
      {"row 0 from the left, tested at x 0", 15, stones({"XXXXX"}), 0, 0, 1, true},
      {"row 0 from the left, tested at x 2", 15, stones({"XXXXX"}), 2, 0, 1, true},
      {"row 0 from the left, tested at x 4", 15, stones({"XXXXX"}), 4, 0, 1, true},
      {"player five", 19, stones({"OOOOO"}, 9, 7), 9, 9, 2, true},
      {"four", 19, stones({"XXXX"}, 3, 3), 3, 3, 1, false},
      {"four with its far end blocked", 19, stones({"OXXXX."}, 3, 3), 7, 3, 1, false},
      {"broken line 0 1 . 3 4 5", 15, stones({"XX.XXX"}, 6, 0), 0, 6, 1, false},
      {"five on the last column", 15, stones({"XXXXX"}, 0, 10), 14, 0, 1, true},
      {"five on the last row of 20", 20, stones({"XXXXX"}, 19, 15), 19, 19, 1, true},
      // On the 15 board the walk stops at column 14: a four there is no five.
      {"bounds from the grid's order", 15, stones({"XXXX"}, 0, 11), 14, 0, 1, false},
      {"column", 19, stones({"X", "X", "X", "X", "X"}, 2, 6), 6, 6, 1, true},
      {"main diagonal", 19, stones({"X....", ".X...", "..X..", "...X.", "....X"}, 3, 3), 5, 5, 1,
       true},
      {"anti-diagonal, tested at its lower end", 15,
       stones({"....X", "...X.", "..X..", ".X...", "X...."}), 0, 4, 1, true},
      {"anti-diagonal, tested at its upper end", 15,
       stones({"....X", "...X.", "..X..", ".X...", "X...."}), 4, 0, 1, true},
      {"own cell holds code 2 and is not read", 19, stones({"OXXXX"}, 5, 5), 5, 5, 1, true},
      {"own cell empty and is not read", 19, stones({".XXXX"}, 5, 5), 5, 5, 1, true},
      {"five of code 1 tested with code 2", 19, stones({"XXXXX"}, 5, 5), 7, 5, 2, false},
      {"five not through the cell", 19, stones({"XXXXX", "....."}, 5, 5), 5, 6, 1, false},
      {"four plus four across the tested gap", 19, stones({"XXXX.XXXX"}, 9, 2), 6, 9, 1, true},
      {"two in every direction", 19, stones({".....", ".XXX.", ".X.X.", ".XXX.", "....."}, 5, 5), 7,
       7, 1, false},
  };
  for (const FiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    Board::Grid grid(c.order);
    AsciiBoard::set_grid(grid, c.position);
    EXPECT_EQ(Board::makes_five(grid, {c.y, c.x}, c.flag), c.expected);
    EXPECT_EQ(Board::five_line(grid, {c.y, c.x}, c.flag).empty(), !c.expected);
  }
}

// The line a win is marked by: all its stones, end to end, and only the line that makes five
// where two cross the tested stone.
TEST(FiveRule, LineRunsFromEndToEnd) {
  Board::Grid grid(15);
  AsciiBoard::set_grid(grid, stones({"X......",  //
                                     ".X.....",  //
                                     "..X....",  //
                                     "XXXX...",  //
                                     "....X..",  //
                                     ".....X.",  //
                                     "......X"},
                                    4, 4));
  // Through (row 7, column 7) the row holds four stones, the diagonal seven.
  std::vector<Board::Cell> diagonal;
  for (int k = 0; k < 7; ++k) diagonal.push_back({4 + k, 4 + k});
  EXPECT_EQ(Board::five_line(grid, {7, 7}, Board::ENGINE_STONE), diagonal);
  EXPECT_EQ(Board::five_line(grid, {10, 10}, Board::ENGINE_STONE), diagonal);
  EXPECT_TRUE(Board::five_line(grid, {7, 4}, Board::ENGINE_STONE).empty());
}

// Longer lines win too, whether the tested stone is at an end or inside.
TEST(FiveRule, OverlinesWinFromEveryPlace) {
  for (int length = 6; length <= 9; ++length) {
    for (int at : {0, length / 2, length - 1}) {
      SCOPED_TRACE("length " + std::to_string(length) + " tested at " + std::to_string(at));
      Board::Grid grid(19);
      for (int k = 0; k < length; ++k) grid.set({4 + k, 2}, Board::PLAYER_STONE);
      EXPECT_TRUE(Board::makes_five(grid, {4 + at, 2}, Board::PLAYER_STONE));
    }
  }
}

TEST(Standards, SizesAndCentres) {
  struct Row {
    int order, diagonal_slots, centre;
  };
  for (const Row& r : {Row{15, 25, 7}, Row{19, 33, 9}, Row{20, 35, 10}}) {
    SCOPED_TRACE(r.order);
    const Board::Standard& s = Board::standard(r.order);
    EXPECT_EQ(s.order, r.order);
    EXPECT_EQ(s.diagonal_slots, r.diagonal_slots);
    EXPECT_EQ(s.diagonal_slots, 2 * s.order - 5);
    EXPECT_EQ(s.centre, Board::Cell(r.centre, r.centre));
    // The tables of the standard are those of its own order.
    EXPECT_EQ(&s.neighbourhoods, &Board::neighbourhood_table(r.order));
  }
  EXPECT_THROW(Board::standard(17), std::invalid_argument);
}

}  // namespace
