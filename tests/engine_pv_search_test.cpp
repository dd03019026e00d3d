// Level 5's search: with its table, window narrowing and move ordering it must still find the
// plain negamax value over the same shortlists and the same leaf scores, leave the position as it found it, and depend on
// nothing an earlier move's search left behind.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "board/five.h"
#include "engine/line_patterns.h"
#include "engine/pv_search.h"
#include "engine_boards.h"

namespace {

constexpr int64_t WIN = Engine::WIN_SCORE;

// The engine's helpers with a search of their own, apart from the test game's engine.
struct Searcher {
  Engine::Assessor assessor;
  Engine::Shortlists shortlists;
  Engine::PvSearch search{assessor, shortlists};
  std::unique_ptr<Engine::LinePatterns> patterns = std::make_unique<Engine::LinePatterns>();

  // Plain negamax over the cached shortlists, its leaves' patterns read afresh: the oracle.
  int64_t negamax(Engine::Position& p, bool engine_to_move, int depth, Board::Key key) {
    if (depth == 0) {
      patterns->reset(Engine::ThreatBoard(p));
      return patterns->score(engine_to_move ? Board::ENGINE_STONE : Board::PLAYER_STONE);
    }
    const Engine::Shortlist list = shortlists.get(p, assessor, engine_to_move, key);
    if (list.forced_win) return WIN;
    std::vector<Engine::Entry> moves(list.begin(), list.end());  // the view may move on
    const int code = engine_to_move ? Board::ENGINE_STONE : Board::PLAYER_STONE;
    int64_t best = 0;
    bool any = false;
    for (const Engine::Entry& e : moves) {
      const Board::Cell cell{e.row, e.col};
      if (!p.is_empty(cell)) continue;
      const Engine::Position::Trial trial = p.try_stone(cell, code);
      const int64_t v = -negamax(p, !engine_to_move, depth - 1, key ^ p.keys().of(cell, code));
      p.undo_trial(cell, trial);
      if (!any || v > best) best = v;
      any = true;
    }
    return best;
  }

  std::vector<Engine::Entry> root_moves(Engine::Position& p) {
    std::vector<Engine::Entry> moves;
    for (const Engine::Entry& e : shortlists.get(p, assessor, true, p.key()))
      if (p.is_empty({e.row, e.col})) moves.push_back(e);
    return moves;
  }
};

// A game-like position of `stones` stones on the 15 board, each near an earlier one, none
// making five; the engine (code 1) to move.
void random_game_position(TestGame::Play& play, std::mt19937_64& rng, int stones) {
  play.new_game(15, false);
  TestBoards::place_played(play.position(), 7, 7, Board::PLAYER_STONE);
  std::vector<Board::Cell> placed{{7, 7}};
  for (int k = 1; k < stones;) {
    const Board::Cell from = placed[rng() % placed.size()];
    const Board::Cell cell{from.row + int(rng() % 5) - 2, from.col + int(rng() % 5) - 2};
    if (!play.position().is_empty(cell)) continue;
    const int code = k % 2 ? Board::ENGINE_STONE : Board::PLAYER_STONE;
    if (Board::makes_five(play.grid(), cell, code)) continue;
    TestBoards::place_played(play.position(), cell.col, cell.row, code);
    placed.push_back(cell);
    ++k;
  }
}

// The shortlist everywhere, as the oracle has it.
Engine::PvSearch::Limits limits(int deepest) {
  return {deepest, 100000000, 0, 0, 0, 0, 0, {}};
}

TEST(PvSearch, FindsThePlainNegamaxValue) {
  TestGame::Play play;
  std::mt19937_64 rng(5150);
  int compared = 0;
  for (int round = 0; round < 100; ++round) {
    random_game_position(play, rng, 8 + 2 * int(rng() % 8));
    Engine::Position& p = play.position();
    for (int depth : {0, 2, 4}) {
      Searcher s;
      const std::vector<Engine::Entry> moves = s.root_moves(p);
      if (moves.empty()) continue;
      int64_t expected = 0;
      for (size_t i = 0; i < moves.size(); ++i) {
        const Board::Cell cell{moves[i].row, moves[i].col};
        const Engine::Position::Trial trial = p.try_stone(cell, Board::ENGINE_STONE);
        const int64_t v =
            -s.negamax(p, false, depth, p.key() ^ p.keys().of(cell, Board::ENGINE_STONE));
        p.undo_trial(cell, trial);
        if (i == 0 || v > expected) expected = v;
      }
      // A win or loss ends the deepening early, with the value it found there.
      if (expected == WIN || expected == -WIN) continue;
      const TestBoards::Snapshot before = TestBoards::Snapshot::take(play.position());
      const Engine::PvSearch::Result r = s.search.choose(p, moves.data(), int(moves.size()),
                                                         limits(depth), [](std::string_view) {});
      EXPECT_TRUE(TestBoards::Snapshot::take(play.position()) == before) << "round " << round;
      ASSERT_TRUE(r.value.has_value());
      EXPECT_EQ(*r.value, expected) << "round " << round << " depth " << depth;
      ++compared;
    }
  }
  EXPECT_GT(compared, 80);
}

// The same position searched again after another gives the same lines: the table, the killers
// and the history start empty at every move.
TEST(PvSearch, NothingCarriesOverFromAnEarlierSearch) {
  TestGame::Play play;
  std::mt19937_64 rng(99);
  Searcher s;
  auto lines_of = [&](uint64_t seed) {
    std::mt19937_64 r(seed);
    random_game_position(play, r, 14);
    const std::vector<Engine::Entry> moves = s.root_moves(play.position());
    std::vector<std::string> lines;
    const Engine::PvSearch::Result result = s.search.choose(
        play.position(), moves.data(), int(moves.size()), {6, 200000, 2, 8, 300, 4, 12, {}},
        [&](std::string_view line) { lines.emplace_back(line); });
    lines.push_back(std::to_string(result.best.col) + "," + std::to_string(result.best.row));
    return lines;
  };
  for (int k = 0; k < 4; ++k) {
    const uint64_t seed = rng();
    const std::vector<std::string> first = lines_of(seed);
    lines_of(rng());
    EXPECT_EQ(lines_of(seed), first) << "seed " << seed;
  }
}

// A budget cut short mid-iteration still plays a move of the list.
TEST(PvSearch, SpentBudgetPlaysARootMove) {
  TestGame::Play play;
  std::mt19937_64 rng(7);
  Searcher s;
  for (uint64_t budget : {1, 50, 3000}) {
    random_game_position(play, rng, 12);
    const std::vector<Engine::Entry> moves = s.root_moves(play.position());
    const Engine::PvSearch::Result r =
        s.search.choose(play.position(), moves.data(), int(moves.size()),
                        {12, budget, 2, 8, 300, 4, 12, {}}, [](std::string_view) {});
    bool listed = false;
    for (const Engine::Entry& e : moves)
      listed = listed || (e.row == r.best.row && e.col == r.best.col);
    EXPECT_TRUE(listed) << budget;
  }
}

}  // namespace
