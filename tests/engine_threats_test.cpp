// The threat search: its threat cells read off windows, and wins by fours and threes found,
// refused where the defender holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ascii_board.h"
#include "engine/position.h"
#include "engine/threats.h"
#include "engine_game.h"

namespace {

using Engine::Position;
using Engine::ThreatBoard;
using Engine::ThreatSearch;
using Cells = std::vector<std::pair<int, int>>;  // (x, y)

constexpr int X = Board::ENGINE_STONE, O = Board::PLAYER_STONE;

Position position_of(std::initializer_list<std::string_view> rows) {
  Position p(TestGame::keys(), 15);
  p.new_game(15);
  for (const auto& s : AsciiBoard::stones(rows)) p.place({s.y, s.x}, s.code);
  return p;
}

// The query's cells as sorted (x, y).
template <class Query>
Cells cells_of(const ThreatBoard& board, Query query) {
  Board::Cell out[ThreatBoard::MAX_CELLS];
  const int n = query(board, out);
  Cells cells;
  for (int i = 0; i < n; ++i) cells.emplace_back(out[i].col, out[i].row);
  std::sort(cells.begin(), cells.end());
  return cells;
}

TEST(ThreatBoard, ThreatCellsOfEachKind) {
  // X: a broken four on row 1 (one cell makes five), a three on row 3 open at both ends, two
  // stones on row 5 with an O at one end. O's stones keep X's windows closed where they stand.
  const Position p = position_of({
      "...............",
      ".XX.XX.........",
      "...............",
      "...XXX.........",
      "...............",
      "..OXX..........",
  });
  const ThreatBoard board(p);
  EXPECT_EQ(cells_of(board, [](const ThreatBoard& b, Board::Cell* o) { return b.five_cells(X, o); }),
            (Cells{{3, 1}}));
  // Fours: around the three on row 3, the cells of row 1 that leave four in a window (the
  // five-cell left out), and the gaps of column 4 (rows 1, 3 and 5); row 5 holds only two.
  EXPECT_EQ(cells_of(board, [](const ThreatBoard& b, Board::Cell* o) { return b.four_cells(X, o); }),
            (Cells{{0, 1}, {1, 3}, {2, 3}, {4, 2}, {4, 4}, {6, 1}, {6, 3}, {7, 3}}));
  // The two on row 5 lean on an O: no six-cell window with both ends empty holds them.
  const Cells threes =
      cells_of(board, [](const ThreatBoard& b, Board::Cell* o) { return b.three_cells(X, o); });
  for (const std::pair<int, int>& cell : {std::pair{5, 5}, std::pair{6, 5}})
    EXPECT_TRUE(std::find(threes.begin(), threes.end(), cell) == threes.end());
  // The open three on row 3 is stopped at its ends or one further out.
  EXPECT_EQ(
      cells_of(board, [](const ThreatBoard& b, Board::Cell* o) { return b.three_defences(X, o); }),
      (Cells{{1, 3}, {2, 3}, {6, 3}, {7, 3}}));
}

// A five already on the board, as the search may reach one: its windows hold no empty cell, so
// they name no cell to make five or to be left out of a four.
TEST(ThreatBoard, AFiveStandingNamesNoCell) {
  const ThreatBoard board(position_of({"...............", ".XXXXX........."}));
  EXPECT_EQ(cells_of(board, [](const ThreatBoard& b, Board::Cell* o) { return b.five_cells(X, o); }),
            (Cells{{0, 1}, {6, 1}}));
  for (const auto& [x, y] :
       cells_of(board, [](const ThreatBoard& b, Board::Cell* o) { return b.four_cells(X, o); }))
    EXPECT_TRUE(x >= 0 && x < 15 && y >= 0 && y < 15) << x << "," << y;
}

TEST(ThreatBoard, OpenThreesFromAnOpenTwo) {
  // Row 2: two stones with room on both sides; the player's lone stone makes none.
  const ThreatBoard board(position_of({"...............", "........O......", "....XX........."}));
  EXPECT_EQ(cells_of(board, [](const ThreatBoard& b, Board::Cell* o) { return b.three_cells(X, o); }),
            (Cells{{2, 2}, {3, 2}, {6, 2}, {7, 2}}));
  EXPECT_EQ(cells_of(board, [](const ThreatBoard& b, Board::Cell* o) { return b.three_cells(O, o); }),
            Cells{});
}

TEST(ThreatBoard, PlaceAndRemoveKeepTheKey) {
  Position p = position_of({"..X", ".O."});
  ThreatBoard board(p);
  const Board::Key key = board.key();
  EXPECT_EQ(key, p.keys().engine[0][2] ^ p.keys().player[1][1]);
  board.place({4, 4}, X);
  EXPECT_EQ(board.at({4, 4}), X);
  EXPECT_EQ(board.key(), key ^ p.keys().engine[4][4]);
  board.remove({4, 4}, X);
  EXPECT_EQ(board.key(), key);
  EXPECT_EQ(board.stones(), 2);
}

struct WinCase {
  const char* name;
  std::vector<std::string_view> rows;
  int attacker;
  bool threes;  // VCT, else VCF
  // (x, y) of the win's first move; (-1, -1) a win by any first move; nothing: no win.
  std::optional<std::pair<int, int>> first;
  // The threes' reach after the first threat; 0: anywhere.
  int reach = 0;
};

class ThreatWins : public ::testing::TestWithParam<WinCase> {};

TEST_P(ThreatWins, FoundOrRefused) {
  const WinCase& c = GetParam();
  Position p(TestGame::keys(), 15);
  p.new_game(15);
  int top = 0;
  for (std::string_view row : c.rows) {
    for (const auto& s : AsciiBoard::stones({row}, top)) p.place({s.y, s.x}, s.code);
    ++top;
  }
  ThreatBoard board(p);
  const Board::Key before = board.key();
  ThreatSearch search;
  const auto win = c.threes ? search.vct(board, c.attacker, 6, 200000, c.reach)
                            : search.vcf(board, c.attacker, 16, 200000);
  EXPECT_EQ(board.key(), before);
  if (!c.first) {
    EXPECT_FALSE(win) << win->col << "," << win->row;
    return;
  }
  ASSERT_TRUE(win);
  if (c.first->first >= 0) {
    EXPECT_EQ((std::pair<int, int>{win->col, win->row}), *c.first);
  }
  EXPECT_EQ(board.at(*win), Board::EMPTY);
  EXPECT_FALSE(search.proof().empty());
}

const WinCase WIN_CASES[] = {
    {"five at once", {"XXXX."}, X, false, std::pair{4, 0}},
    {"open three to an open four", {"...............", "..XXX.........."}, X, false,
     std::pair{1, 1}},
    {"closed three is one four and no more", {"...............", ".OXXX.........."}, X, false,
     std::nullopt},
    // (6, 1) would make two open threes, and more wins are at hand among four stones.
    {"double three is a VCT",
     {"...............", "....XX.........", "......X........", "......X.........", "O"}, X,
     true, std::pair{-1, -1}},
    // The bound on the threes' reach starts after the first threat.
    {"double three found with the threes' reach bounded",
     {"...............", "....XX.........", "......X........", "......X.........", "O"}, X,
     true, std::pair{-1, -1}, 1},
    // The same without the column: threes alone are answered one by one.
    {"one open two is no VCT even with threes", {"...............", "....XX.........", "O"}, X,
     true, std::nullopt},
    // The four on row 2 forces the block at (0, 2); column 4 then holds an open three, one
    // stone from an open four.
    {"four then open four",
     {"...............", "...............", ".XXX.O.........", "....X..........",
      "....X..........", "...............", "..............."},
     X, false, std::pair{4, 2}},
    // The defender's five comes first: its four must be blocked, and that block wins nothing.
    {"the defender's four stops it",
     {"...............", "..XXX..........", "...............", ".OOOO.........."}, X, false,
     std::nullopt},
    {"for the player too", {"OOOO.", ".XXX."}, O, false, std::pair{4, 0}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ThreatWins, ::testing::ValuesIn(WIN_CASES),
                         TestGame::case_name<::testing::TestParamInfo<WinCase>>);

}  // namespace
