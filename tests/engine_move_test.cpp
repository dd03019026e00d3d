// The move driver: opening replies on all three boards, forced and lone root entries answered
// at once, the forced block of a four, the diagnostic lines, and the reply's bookkeeping.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/driver.h"
#include "engine_boards.h"

namespace {

using Lines = std::vector<std::string>;
using XY = std::pair<int, int>;

int centre(int order) { return order == 15 ? 7 : order == 19 ? 9 : 10; }

// The engine's reply to the player's stone at (x, y), as (x, y), chosen but not placed.
XY player_then_reply(TestGame::Play& play, int x, int y, Lines* lines) {
  const Board::Cell reply = play.player_then_chosen(x, y, lines);
  return {reply.col, reply.row};
}

int flag(TestGame::Play& play, int row, int col) {
  return play.position().frontier().flags({row, col});
}

bool in_frontier(TestGame::Play& play, int row, int col) {
  const auto list = TestBoards::frontier(play.position());
  return std::find(list.begin(), list.end(), std::make_pair(row, col)) != list.end();
}

// Lines of a full search: "value column row depth" with the depth 0, 2, 4 or 6 never going
// back and the value rising within one depth, then the elapsed seconds in shortest form.
void expect_search_lines(const Lines& lines) {
  ASSERT_GE(lines.size(), 5u);
  int last_depth = -1;
  long long last_value = 0;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    std::istringstream in(lines[i]);
    long long value;
    int col, row, depth;
    std::string rest;
    ASSERT_TRUE(in >> value >> col >> row >> depth) << lines[i];
    EXPECT_FALSE(in >> rest) << lines[i];
    EXPECT_TRUE(depth == 0 || depth == 2 || depth == 4 || depth == 6) << lines[i];
    EXPECT_GE(depth, last_depth) << lines[i];
    if (depth == last_depth) {
      EXPECT_GT(value, last_value) << lines[i];
    }
    last_depth = depth;
    last_value = value;
  }
  EXPECT_EQ(last_depth, 6);
  const std::string& elapsed = lines.back();
  double seconds = -1;
  const auto parsed = std::from_chars(elapsed.data(), elapsed.data() + elapsed.size(), seconds);
  ASSERT_EQ(parsed.ptr, elapsed.data() + elapsed.size()) << elapsed;
  EXPECT_GE(seconds, 0.0);
  char buf[64];
  const auto printed = std::to_chars(buf, buf + sizeof buf, seconds);
  EXPECT_EQ(std::string(buf, printed.ptr), elapsed);
}

// The player plays black and opens at the centre: the cell above the centre, no output.
TEST(Driver, ReplyToThePlayersCentreStone) {
  TestGame::Play play;
  for (int order : {15, 19, 20}) {
    SCOPED_TRACE(order);
    const int c = centre(order);
    play.new_game(order, false);
    Lines lines;
    const XY reply = play.turn(c, c, &lines);
    EXPECT_EQ(reply, XY(c, c - 1));
    EXPECT_TRUE(lines.empty());
  }
}

// The engine opened at the centre; the player's stone next to it gets a fixed reply.
TEST(Driver, RepliesToAStoneNextToTheEnginesCentre) {
  TestGame::Play play;
  struct Rule {
    int dx, dy;  // the player's stone relative to the centre
    int reply_dx, reply_dy;
  };
  // On the 15 board: (7, 6) -> (8, 6), (7, 8) -> (8, 8), (6, 7) -> (6, 8), (8, 7) -> (8, 8),
  // (8, 6) -> (6, 6), (8, 8) -> (6, 8), (6, 6) -> (8, 6), (6, 8) -> (8, 8).
  const std::vector<Rule> rules = {
      {0, -1, 1, -1},  {0, 1, 1, 1},  {-1, 0, -1, 1},  {1, 0, 1, 1},
      {1, -1, -1, -1}, {1, 1, -1, 1}, {-1, -1, 1, -1}, {-1, 1, 1, 1},
  };
  for (int order : {15, 19, 20}) {
    const int c = centre(order);
    for (const Rule& r : rules) {
      SCOPED_TRACE("board " + std::to_string(order) + " stone " + std::to_string(c + r.dx) + "," +
                   std::to_string(c + r.dy));
      play.new_game(order, true);
      Lines lines;
      const XY reply = play.turn(c + r.dx, c + r.dy, &lines);
      EXPECT_EQ(reply, XY(c + r.reply_dx, c + r.reply_dy));
      EXPECT_TRUE(lines.empty());
    }
  }
}

// A first stone away from an empty centre, or a second stone away from the engine's centre
// stone, is answered by the search.
TEST(Driver, OtherOpeningsAreSearched) {
  TestGame::Play play;
  struct Case {
    int order;
    bool engine_black;
    int x, y;
  };
  for (const Case& k : {Case{15, false, 3, 3}, Case{19, false, 9, 10}, Case{20, false, 0, 19},
                        Case{19, true, 11, 9}, Case{20, true, 10, 13}}) {
    SCOPED_TRACE("board " + std::to_string(k.order) + " stone " + std::to_string(k.x) + "," +
                 std::to_string(k.y));
    play.new_game(k.order, k.engine_black);
    Lines lines;
    const XY reply = play.turn(k.x, k.y, &lines);
    expect_search_lines(lines);
    EXPECT_EQ(play.grid()[reply.second][reply.first], Board::ENGINE_STONE);
  }
}

TEST(Driver, ForcedBlockOfAFour) {
  TestGame::Play play;
  play.new_game(15, false);
  // Player's four in row 7 from x 5 to 8 (the last stone comes with the turn), engine's stones
  // scattered; the next move is number 9 when the engine is asked.
  TestBoards::place_played(play.position(), 5, 7, Board::PLAYER_STONE);
  TestBoards::place_played(play.position(), 5, 9, Board::ENGINE_STONE);
  TestBoards::place_played(play.position(), 6, 7, Board::PLAYER_STONE);
  TestBoards::place_played(play.position(), 7, 10, Board::ENGINE_STONE);
  TestBoards::place_played(play.position(), 7, 7, Board::PLAYER_STONE);
  TestBoards::place_played(play.position(), 9, 9, Board::ENGINE_STONE);
  TestBoards::place_played(play.position(), 11, 11, Board::ENGINE_STONE);
  ASSERT_EQ(play.position().next_move(), 8);
  Lines lines;
  const XY reply = player_then_reply(play, 8, 7, &lines);
  EXPECT_EQ(reply, XY(4, 7));
  EXPECT_EQ(lines, Lines{"-1000000000000 4 7 0"});
}

// The player has two forks of two open twos each (crossing at (5, 5) and at (15, 13)); the
// engine can block one only. At depth 0 blocking the second is better (it also makes an engine
// two with (16, 14)); at depth 2 every root move loses, so the depth-0 choice is played.
TEST(Driver, EveryRootMoveLosingKeepsThePreviousBest) {
  TestGame::Play play;
  play.new_game(19, false);
  const int before[][3] = {{3, 5, 2},   {9, 9, 1}, {4, 5, 2},   {1, 17, 1},  {5, 3, 2},
                           {17, 1, 1},  {5, 4, 2}, {9, 16, 1},  {13, 13, 2}, {16, 14, 1},
                           {14, 13, 2}, {1, 1, 1}, {15, 11, 2}, {12, 5, 1}};
  for (const auto& s : before) TestBoards::place_played(play.position(), s[0], s[1], s[2]);
  Lines lines;
  const XY reply = player_then_reply(play, 15, 12, &lines);
  EXPECT_EQ(lines, (Lines{"-410 5 5 0", "-355 15 13 0", "-1000000000000 5 5 2"}));
  EXPECT_EQ(reply, XY(15, 13));
}

// A root shortlist with the end flag, or with one entry, is played at once without output.
TEST(Driver, ForcedOrLoneRootEntry) {
  TestGame::Play play;
  struct Case {
    const char* name;
    std::vector<std::tuple<int, int, int>> before;  // (x, y, code)
    XY last;                                        // the player's stone of the turn
    XY reply;
  };
  const std::vector<Case> cases = {
      {"open three to make an open four: end flag",
       {{3, 3, 2}, {9, 9, 1}, {3, 5, 2}, {10, 9, 1}, {3, 7, 2}, {11, 9, 1}},
       {15, 15},
       {8, 9}},
      {"one cell blocks the player's five",
       {{3, 10, 2}, {2, 10, 1}, {4, 10, 2}, {9, 3, 1}, {5, 10, 2}, {15, 3, 1}},
       {6, 10},
       {7, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    play.new_game(19, false);
    for (const auto& [x, y, code] : c.before) TestBoards::place_played(play.position(), x, y, code);
    Lines lines;
    EXPECT_EQ(player_then_reply(play, c.last.first, c.last.second, &lines), c.reply);
    EXPECT_EQ(lines, Lines{});
  }
}

// The reply takes both stones out of the frontier and adds both keys; over a short game the
// key matches the stones and the frontier holds exactly the empty cells near them.
TEST(Driver, ReplyBookkeeping) {
  TestGame::Play play;
  play.new_game(15, true);
  const XY moves[] = {{8, 9}, {6, 6}, {9, 5}, {5, 9}, {10, 10}};
  for (const XY& m : moves) {
    SCOPED_TRACE(std::to_string(m.first) + "," + std::to_string(m.second));
    if (play.grid()[m.second][m.first] != 0) continue;
    play.game().play_opponent({m.second, m.first});
    const TestBoards::Cells list = TestBoards::frontier(play.position());
    play.engine().set_diagnostic_sink([](std::string_view) {});
    const Board::Cell reply = play.game().choose_reply();
    play.engine().set_diagnostic_sink(nullptr);
    const int x = reply.col, y = reply.row;

    EXPECT_EQ(play.grid()[y][x], Board::EMPTY);
    EXPECT_FALSE(in_frontier(play, m.second, m.first));
    EXPECT_FALSE(in_frontier(play, y, x));
    EXPECT_EQ(flag(play, m.second, m.first), 0);
    EXPECT_EQ(flag(play, y, x), 0);
    // The rest of the list in its order.
    TestBoards::Cells rest = list;
    std::erase(rest, std::make_pair(m.second, m.first));
    std::erase(rest, std::make_pair(y, x));
    EXPECT_EQ(TestBoards::frontier(play.position()), rest);
    EXPECT_EQ(play.position().key(),
              TestBoards::key_of_grid(play.position()) ^ TestGame::keys().engine[y][x]);

    play.game().place_chosen_reply();
    EXPECT_EQ(play.position().key(), TestBoards::key_of_grid(play.position()));
    // Empty cells of the list: each once, and exactly those near some stone.
    std::set<std::pair<int, int>> empty_in_list, near;
    for (const auto& cell : TestBoards::frontier(play.position()))
      if (play.grid()[cell.first][cell.second] == 0) {
        EXPECT_TRUE(empty_in_list.insert(cell).second);
      }
    for (int r = 0; r < 15; ++r)
      for (int c = 0; c < 15; ++c)
        if (play.grid()[r][c] != 0)
          for (int rr = std::max(0, r - 2); rr <= std::min(14, r + 2); ++rr)
            for (int cc = std::max(0, c - 2); cc <= std::min(14, c + 2); ++cc)
              if (play.grid()[rr][cc] == 0) near.insert({rr, cc});
    EXPECT_EQ(empty_in_list, near);
  }
  // The engine's centre stone came into the list with the first stone near it and stays.
  EXPECT_TRUE(in_frontier(play, 7, 7));
}

}  // namespace
