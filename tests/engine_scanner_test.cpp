// The line run scanner: single lines laid along each of the four directions, and whole boards
// whose records and emission order are worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scanner.h"
#include "engine_boards.h"

namespace {

using Engine::RunRecord;
using Records = std::vector<RunRecord>;

struct LineCase {
  const char* line;  // '.' empty, 'X' engine, 'O' player
  int first;         // position of its first character along the line
  Records expected;
};

const std::vector<LineCase> kLines = {
    {".OO.O.", 3, {{3, 2, 1, 2}}},
    {"OO.OO", 0, {{4, 1, 1, 2}}},
    {".OOO.X", 3, {{3, 2, 0, 2}}},
    {"XOOOO.", 0, {{4, 1, 0, 2}}},
    {".OOXX.", 3, {{2, 1, 0, 2}, {2, 1, 0, 1}}},
    {".OXO.", 3, {}},
    {".OO....OO...", 1, {{2, 2, 0, 2}, {2, 2, 0, 2}}},
    {".OO.O..OO.O..", 1, {{3, 2, 1, 2}, {2, 2, 1, 2}}},
    {".O.O.O.", 3, {{2, 2, 1, 2}}},
    {"O.O.O", 0, {{2, 1, 1, 2}}},
    {".OOOOO.", 3, {{5, 2, 0, 2}}},
    {".OOOOOO.", 3, {{5, 2, 0, 2}}},
    {".OOOO.OO.", 3, {{5, 2, 1, 2}}},
    {"OOOO.O", 0, {{5, 1, 1, 2}}},
    {".OO", 12, {{2, 1, 0, 2}}},
    {".OO.X", 10, {{2, 2, 0, 2}}},
    {"X.XXX.X", 3, {{4, 2, 1, 1}}},
};

// The 15 board's row 7, column 7, main diagonal row - column = 0 and anti-diagonal
// row + column = 14: each is 15 cells long and crosses every other line at one cell only.
struct Orientation {
  const char* name;
  int dr, dc, r0, c0;
};
const Orientation kOrientations[] = {
    {"row 7", 0, 1, 7, 0},
    {"column 7", 1, 0, 0, 7},
    {"main diagonal", 1, 1, 0, 0},
    {"anti-diagonal", 1, -1, 0, 14},
};

TEST(Scanner, LineTableAlongEveryDirection) {
  for (const Orientation& o : kOrientations) {
    for (const LineCase& c : kLines) {
      SCOPED_TRACE(std::string(o.name) + ": " + c.line + " (" + std::to_string(c.first) + ")");
      Board::Grid grid(15);
      const std::string line = c.line;
      for (size_t i = 0; i < line.size(); ++i) {
        const int k = c.first + int(i);
        const int code = line[i] == 'X' ? 1 : line[i] == 'O' ? 2 : 0;
        grid.set({o.r0 + k * o.dr, o.c0 + k * o.dc}, code);
      }
      EXPECT_EQ(Engine::scan_runs(grid), c.expected);
    }
  }
}

struct Cell {
  int row, col, code;
};

struct BoardCase {
  const char* name;
  std::vector<Cell> cells;  // (row, column, code)
  Records expected;
};

std::vector<Cell> all(int code, std::initializer_list<std::pair<int, int>> cells) {
  std::vector<Cell> out;
  for (const auto& [r, c] : cells) out.push_back({r, c, code});
  return out;
}

std::vector<Cell> operator+(std::vector<Cell> a, const std::vector<Cell>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(Scanner, Boards) {
  const std::vector<BoardCase> cases = {
      {"empty board", {}, {}},
      {"single stones",
       all(1, {{0, 0}, {0, 2}, {9, 9}, {5, 12}}) + all(2, {{0, 1}, {0, 3}, {7, 7}, {12, 5}}),
       {}},
      {"anti-diagonal of five cells",
       all(2, {{0, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 0}}),
       {{5, 0, 0, 2}}},
      {"anti-diagonal of four cells is not tracked", all(2, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}), {}},
      {"main diagonal slot 15", all(2, {{0, 10}, {1, 11}, {2, 12}, {3, 13}}), {{4, 1, 0, 2}}},
      {"main diagonal of four cells is not tracked",
       all(2, {{0, 11}, {1, 12}, {2, 13}, {3, 14}}),
       {}},
      {"square in the corner",
       all(1, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}),
       {{2, 1, 0, 1}, {2, 1, 0, 1}, {2, 1, 0, 1}, {2, 1, 0, 1}, {2, 1, 0, 1}}},
      {"row, anti-diagonal, then column",
       all(2, {{3, 3}, {3, 4}, {4, 3}, {5, 3}}),
       {{2, 2, 0, 2}, {2, 2, 0, 2}, {3, 2, 0, 2}}},
      {"final flush slot by slot",
       all(1, {{13, 5}, {14, 5}, {13, 11}, {14, 10}}) + all(2, {{13, 13}, {14, 14}}),
       {{2, 1, 0, 2}, {2, 1, 0, 1}, {2, 1, 0, 1}}},
      {"engine closed four above player open three",
       all(1, {{3, 0}, {3, 1}, {3, 2}, {3, 3}}) + all(2, {{10, 6}, {10, 7}, {10, 8}}),
       {{4, 1, 0, 1}, {3, 2, 0, 2}}},
      {"rows exchanged",
       all(1, {{10, 0}, {10, 1}, {10, 2}, {10, 3}}) + all(2, {{3, 6}, {3, 7}, {3, 8}}),
       {{3, 2, 0, 2}, {4, 1, 0, 1}}},
      // A column keeps its gap flag for the whole pass: the lower pair is gapped and ends at
      // its first empty cell.
      {"column gap flag is never cleared",
       all(2, {{1, 4}, {2, 4}, {4, 4}, {9, 4}, {10, 4}}),
       {{3, 2, 1, 2}, {2, 2, 1, 2}}},
  };
  for (const BoardCase& c : cases) {
    SCOPED_TRACE(c.name);
    Board::Grid grid(15);
    for (const Cell& cell : c.cells) grid.set({cell.row, cell.col}, cell.code);
    EXPECT_EQ(Engine::scan_runs(grid), c.expected);
  }
}

// The same shapes on the larger boards use their own slots: the corner diagonals that are too
// short there are left out, the longest ones are read to the end.
TEST(Scanner, DiagonalSlotsOnLargerBoards) {
  struct Case {
    int order;
    std::vector<Cell> cells;
    Records expected;
  };
  const std::vector<Case> cases = {
      {19, all(2, {{0, 14}, {1, 15}, {2, 16}, {3, 17}}), {{4, 1, 0, 2}}},
      {19, all(2, {{0, 15}, {1, 16}, {2, 17}, {3, 18}}), {}},
      {20, all(1, {{0, 15}, {1, 16}, {2, 17}, {3, 18}, {4, 19}}), {{5, 0, 0, 1}}},
      {20, all(1, {{15, 0}, {16, 1}, {17, 2}, {18, 3}, {19, 4}}), {{5, 0, 0, 1}}},
      {20, all(2, {{15, 19}, {16, 18}, {17, 17}, {18, 16}}), {{4, 1, 0, 2}}},
      {20, all(2, {{16, 19}, {17, 18}, {18, 17}, {19, 16}}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    Board::Grid grid(c.order);
    for (const Cell& cell : c.cells) grid.set({cell.row, cell.col}, cell.code);
    EXPECT_EQ(Engine::scan_runs(grid), c.expected);
  }
}

}  // namespace
