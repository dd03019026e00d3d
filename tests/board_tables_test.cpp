// Neighbourhood, ray and diagonal tables of the three standards, and which set is active.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ascii_board.h"
#include "board/tables.h"

namespace {

using AsciiBoard::Cells;

// The table is picked by board size, 15, 19 or 20 here, and then indexed by row first and column
// second. The two accessors below work the same way.
const Board::NeighbourhoodTable& coord_table(int n) { return Board::neighbourhood_table(n); }
const Board::RayTable& check_table(int n) { return Board::ray_table(n); }
const Board::DiagonalTable& sec_table(int n) { return Board::diagonal_table(n); }

// Gives (row, column) pairs in the order the table stores them, so comparing the result with a
// list also checks the order. The ray helpers below use (column, row) instead, and the two kinds
// of list must not be mixed.
Cells neighbourhood(int n, int r, int c) {
  const Board::Neighbourhood& e = coord_table(n)[r][c];
  Cells out;
  for (int i = 0; i < e.count; ++i) out.emplace_back(e.cells[i].row, e.cells[i].col);
  return out;
}

using AsciiBoard::square;

// `count` cells (x, y) from (x0, y0) on, stepping by (dx, dy).
Cells walk(int x0, int y0, int dx, int dy, int count) {
  // The start cell is the first one listed, so a ray's walk has to start one step away from its
  // origin. A count of 0 gives an empty list.
  Cells out;
  for (int k = 0; k < count; ++k) out.emplace_back(x0 + k * dx, y0 + k * dy);
  return out;
}

// Swaps to (column, row) so that the result compares directly with walk(), whose x is the column.
Cells ray_cells(const Board::Ray& ray) {
  Cells out;
  for (int i = 0; i < ray.length; ++i) out.emplace_back(ray.cells[i].col, ray.cells[i].row);
  return out;
}

// Only the first `count` entries are read, and their stored order is kept, so the expected lists
// have to be in that order too.
std::vector<int> directions(int n, int r, int c) {
  const Board::CellRays& e = check_table(n)[r][c];
  std::vector<int> out;
  for (int i = 0; i < e.count; ++i) out.push_back(e.dirs[i].dir);
  return out;
}

TEST(NeighbourhoodTable, ListedEntries) {
  struct Case {
    const char* name;
    int size, r, c;
    Cells expected;
  };
  const Cells corner = {{0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
  // A neighbourhood is the 5x5 block around the key, clipped to the board, without the key itself.
  // Keys past the edge are clipped the same way: on 15, key (16, 16) reaches rows and columns 14
  // to 18 and keeps only (14, 14), while key (17, 17) starts at 15 and keeps nothing.
  const std::vector<Case> cases = {
      {"corner, 15", 15, 0, 0, corner},
      {"corner, 19", 19, 0, 0, corner},
      {"corner, 20", 20, 0, 0, corner},
      {"diagonally next to the corner", 19, 1, 1, square(0, 3, 0, 3, 1, 1)},
      {"bottom-right corner of 15",
       15,
       14,
       14,
       {{12, 12}, {12, 13}, {12, 14}, {13, 12}, {13, 13}, {13, 14}, {14, 12}, {14, 13}}},
      {"middle of 20", 20, 9, 9, square(7, 11, 7, 11, 9, 9)},
      // Keys beyond a smaller board hold that board's cells within reach, possibly none.
      {"15 table beyond the board, one cell in reach", 15, 16, 16, {{14, 14}}},
      {"15 table beyond the board, nothing in reach", 15, 17, 17, {}},
      {"15 table, row 15", 15, 15, 5, square(13, 14, 3, 7, -1, -1)},
      {"19 table at (19, 19)", 19, 19, 19, square(17, 18, 17, 18, -1, -1)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(neighbourhood(k.size, k.r, k.c), k.expected);
  }
  // Rows and columns 0 to 3 give 16 cells, less the key itself. The first six pin the row-by-row
  // order and the gap where (1, 1) would stand.
  const Cells one_one = neighbourhood(15, 1, 1);
  ASSERT_EQ(one_one.size(), 15u);
  EXPECT_EQ(Cells(one_one.begin(), one_one.begin() + 6),
            (Cells{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 2}}));
}

TEST(NeighbourhoodTable, LengthsOnEverySize) {
  for (int n : {15, 19, 20}) {
    const int m = n - 1;
    // The length is rows in reach times columns in reach, minus one: 5x5 gives 24, 4x5 gives 19,
    // 3x5 gives 14, 4x4 gives 15, 3x4 gives 11 and 3x3 gives 8.
    struct Case {
      int r, c;
      int length;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {9, 9, 24}, {2, 2, 24}, {m - 2, m - 2, 24},   // away from the edges
        {1, 9, 19}, {9, m - 1, 19}, {m - 1, 5, 19},   // second line from one edge
        {0, 9, 14}, {9, 0, 14}, {m, 9, 14}, {9, m, 14},  // edge lines
        {1, 1, 15}, {1, m - 1, 15}, {m - 1, 1, 15}, {m - 1, m - 1, 15},
        {0, 1, 11}, {1, 0, 11}, {0, m - 1, 11}, {m, m - 1, 11}, {m - 1, m, 11},
        {0, 0, 8}, {0, m, 8}, {m, 0, 8}, {m, m, 8},
    };
    // clang-format on
    for (const Case& k : cases) {
      SCOPED_TRACE("size " + std::to_string(n) + " cell " + std::to_string(k.r) + "," +
                   std::to_string(k.c));
      EXPECT_EQ(coord_table(n)[k.r][k.c].count, k.length);
    }
  }
}

TEST(RayTable, ListedEntries) {
  // 15 table at (row 0, column 4): all four lines.
  const Board::CellRays& e = Board::ray_table(15)[0][4];
  // Fatal on failure, because the loop below reads four entries.
  ASSERT_EQ(e.count, 4);
  struct Pair {
    int dir;
    Cells negative, positive;
  };
  // Each side lists its cells outward from the origin, nearest first, without the origin. From
  // column 4 that leaves 4 cells to the left and 10 to the right.
  const std::vector<Pair> expected = {
      {0, walk(3, 0, -1, 0, 4), walk(5, 0, 1, 0, 10)},
      {1, {}, walk(4, 1, 0, 1, 14)},
      {2, {}, walk(5, 1, 1, 1, 10)},
      {3, {}, {{3, 1}, {2, 2}, {1, 3}, {0, 4}}},
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("direction entry " + std::to_string(i));
    EXPECT_EQ(e.dirs[i].dir, expected[i].dir);
    EXPECT_EQ(ray_cells(e.dirs[i].negative), expected[i].negative);
    EXPECT_EQ(ray_cells(e.dirs[i].positive), expected[i].positive);
  }
  EXPECT_EQ(ray_cells(e.dirs[2].positive).back(), std::make_pair(14, 10));

  // 15 table at (row 14, column 10): the anti-diagonal runs up and to the right only.
  const Board::CellRays& low = Board::ray_table(15)[14][10];
  ASSERT_EQ(low.count, 4);
  EXPECT_EQ(low.dirs[3].dir, 3);
  EXPECT_EQ(ray_cells(low.dirs[3].negative), (Cells{{11, 13}, {12, 12}, {13, 11}, {14, 10}}));
  EXPECT_TRUE(ray_cells(low.dirs[3].positive).empty());
}

TEST(RayTable, DirectionSets) {
  // A direction is listed only when its whole line through the cell holds at least five cells. The
  // main diagonal has N - |r - c| cells: on 15, (0, 10) gives 5 and (0, 11) gives 4.
  struct Case {
    int size, r, c;
    std::vector<int> dirs;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {15, 0, 11, {0, 1, 3}},  // its main diagonal holds four cells
      {15, 0, 10, {0, 1, 2, 3}},
      {15, 0, 0, {0, 1, 2}},
      {15, 0, 3, {0, 1, 2}},   // r + c = 3: anti-diagonal too short
      {15, 14, 11, {0, 1, 2}},  // r + c = 25 = 2N - 5
      {19, 0, 15, {0, 1, 3}},
      {19, 18, 18, {0, 1, 2}},
      {20, 19, 15, {0, 1, 2, 3}},
      {20, 0, 16, {0, 1, 3}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE("size " + std::to_string(k.size) + " cell " + std::to_string(k.r) + "," +
                 std::to_string(k.c));
    EXPECT_EQ(directions(k.size, k.r, k.c), k.dirs);
  }
}

TEST(RayTable, FortyCellsWithThreeEntriesPerSize) {
  for (int n : {15, 19, 20}) {
    // Diagonals of one to four cells cover 1 + 2 + 3 + 4 = 10 cells at each corner, hence 40 on
    // every size. No cell lies on two such diagonals, so none drops below three directions.
    int three = 0, fewer = 0;
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) {
        const int count = check_table(n)[r][c].count;
        three += count == 3;
        fewer += count < 3;
      }
    EXPECT_EQ(three, 40) << n;
    EXPECT_EQ(fewer, 0) << n;
  }
}

TEST(DiagonalTable, Quadruples) {
  struct Case {
    int size, r, c;
    bool on_main, on_anti;
    int diff, sum;
  };
  // diff is r - c and sum is r + c. The rows sit on both sides of the five-cell limit: on_main
  // holds up to |diff| = N - 5, on_anti from sum 4 to 2N - 6, which is 24 on 15.
  const std::vector<Case> cases = {
      {15, 0, 4, true, true, -4, 4},     {15, 0, 11, false, true, -11, 11},
      {15, 0, 0, true, false, 0, 0},     {15, 14, 10, true, true, 4, 24},
      {15, 14, 11, true, false, 3, 25},  {15, 11, 0, false, true, 11, 11},
      {19, 0, 15, false, true, -15, 15}, {19, 18, 18, true, false, 0, 36},
      {20, 4, 19, true, true, -15, 23},  {20, 19, 19, true, false, 0, 38},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("size " + std::to_string(k.size) + " cell " + std::to_string(k.r) + "," +
                 std::to_string(k.c));
    const Board::DiagonalEntry& e = sec_table(k.size)[k.r][k.c];
    EXPECT_EQ(e.on_main, k.on_main);
    EXPECT_EQ(e.on_anti, k.on_anti);
    EXPECT_EQ(e.diff, k.diff);
    EXPECT_EQ(e.sum, k.sum);
  }
}

}  // namespace
