// Continuing one of the game's own records at move k gives exactly the replies the game gave from
// there: the record is played again through a fresh engine, each of its moves checked.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "engine/record.h"
#include "engine/replay.h"
#include "engine_game.h"

namespace {

using Engine::Game;
using Engine::Record;

std::unique_ptr<Game> fresh_game(int level = Engine::DEFAULT_LEVEL) {
  auto g = std::make_unique<Game>(TestGame::keys());
  g->engine().set_diagnostic_sink([](std::string_view) {});
  g->engine().set_level(level);
  return g;
}

// A whole game against a player who answers near the last stone at random, as its record reads
// back from the file, with the engine's shortlist cache at the end.
struct Original {
  Record record;
  uint64_t digest;
};

Original play_original(int order, bool engine_black, unsigned seed, int level) {
  auto g = fresh_game(level);
  g->start(order, engine_black);
  if (engine_black) g->begin();
  std::mt19937 rng(seed);
  while (!g->over()) {
    const Board::Cell last =
        g->moves().empty() ? Board::Cell{order / 2, order / 2} : g->moves().back().cell;
    Board::Cell c;
    do c = {last.row + int(rng() % 5) - 2, last.col + int(rng() % 5) - 2};
    while (!g->empty_at(c));
    g->play_opponent(c);
    if (!g->over()) g->reply();
  }
  const Record r = Engine::parse_record(Engine::format_record(Engine::record_of(*g, "kem")), "g");
  return {r, g->engine().cache_digest()};
}

// Brings a fresh game to move k and plays the rest of the record from there, the player's moves
// as recorded, checking every engine move.
void continue_and_compare(const Original& o, int k, int level) {
  const Record& r = o.record;
  const bool engine_black = *r.engine_black();
  auto g = fresh_game(level);
  Engine::Replay replay(*g, r, k, engine_black);
  while (replay.step()) {
  }
  ASSERT_EQ(replay.mismatch(), std::nullopt);
  ASSERT_EQ(g->stone_count(), k);
  for (int i = k; i < int(r.moves.size()); ++i) {
    const Board::Cell want = r.moves[size_t(i)].cell;
    if ((i % 2 == 0) == engine_black) {
      const Board::Cell got = i == 0 ? g->begin() : g->reply();
      ASSERT_EQ(got, want) << "engine move " << i + 1 << " continuing at " << k;
    } else {
      g->play_opponent(want);
    }
  }
  EXPECT_TRUE(g->over());
  EXPECT_EQ(Engine::record_of(*g, "kem").result, r.result);
  EXPECT_EQ(g->engine().cache_digest(), o.digest) << "continuing at " << k;
}

struct ContinueCase {
  int order;
  bool engine_black;
  unsigned seed;
  int level = Engine::DEFAULT_LEVEL;
};

void PrintTo(const ContinueCase& c, std::ostream* os) {
  *os << c.order << (c.engine_black ? " engine black" : " engine white") << ", seed " << c.seed
      << ", level " << c.level;
}

class ContinueOwnRecord : public ::testing::TestWithParam<ContinueCase> {};

// k = 0, a k with the player to move, a k with the engine to move, the end.
TEST_P(ContinueOwnRecord, GivesTheOriginalGamesReplies) {
  const ContinueCase& c = GetParam();
  const Original o = play_original(c.order, c.engine_black, c.seed, c.level);
  const int n = int(o.record.moves.size());
  ASSERT_GE(n, 8);
  // The engine's stone came last at k when k is odd and the engine plays black, or even and white.
  int player_to_move = n / 2;
  if ((player_to_move % 2 == 1) != c.engine_black) --player_to_move;
  const int engine_to_move = player_to_move + 1;
  for (int k : {0, player_to_move, engine_to_move, n}) {
    SCOPED_TRACE("k = " + std::to_string(k));
    continue_and_compare(o, k, c.level);
  }
}

INSTANTIATE_TEST_SUITE_P(Games, ContinueOwnRecord,
                         ::testing::Values(ContinueCase{15, true, 1}, ContinueCase{19, false, 7},
                                           ContinueCase{20, true, 3},
                                           // Level 5's threat searches keep no table from one
                                           // move to the next.
                                           ContinueCase{15, false, 5, 5}));

TEST(ContinueOwnRecord, TheCommittedRecordFinishesAsRecorded) {
  const Record r = Engine::read_record(GOBANG_SOURCE_DIR "/tests/records/own_15x15.psq");
  auto g = fresh_game();
  Engine::Replay replay(*g, r, 14, true);
  while (replay.step()) {
  }
  ASSERT_EQ(replay.mismatch(), std::nullopt);
  EXPECT_EQ(g->reply(), r.moves[14].cell);
  EXPECT_EQ(g->winner(), Engine::Winner::engine);
}

// Another engine's choice at move 4 (say, another level): from there the position is set up as
// the brain's BOARD does, with the roles kept.
TEST(ContinueOwnRecord, AMismatchSetsThePositionUp) {
  Original o = play_original(15, false, 7, Engine::DEFAULT_LEVEL);
  Record& r = o.record;
  ASSERT_GE(r.moves.size(), 7u);
  // An empty cell for the changed engine move: a corner no later move takes.
  Board::Cell corner{0, 0};
  for (const auto& m : r.moves) ASSERT_FALSE(m.cell == corner);
  r.moves[3].cell = corner;
  const int k = 6;
  auto g = fresh_game();
  Engine::Replay replay(*g, r, k, false);
  int searches = 0;
  while (replay.step()) ++searches;
  EXPECT_EQ(replay.mismatch(), 4);
  EXPECT_EQ(searches,
            1);  // the second engine move searched, found different, and the replay stopped
  EXPECT_EQ(replay.played(), k);
  ASSERT_EQ(g->stone_count(), k);
  for (int i = 0; i < k; ++i) {
    EXPECT_EQ(g->moves()[size_t(i)].cell, r.moves[size_t(i)].cell);
    EXPECT_EQ(g->moves()[size_t(i)].code, i % 2 == 0 ? Board::PLAYER_STONE : Board::ENGINE_STONE);
  }
  EXPECT_FALSE(g->engine_plays_black());
  EXPECT_FALSE(g->reply_due());  // the engine's stone came last: the player is to move
}

// Another program's record: the stones take the codes of the sides given.
TEST(StonesOf, CodesFollowTheEnginesSide) {
  const Record r = Engine::read_record(GOBANG_SOURCE_DIR "/tests/records/other_20x20.psq");
  using S = Engine::Stone;
  constexpr int E = Board::ENGINE_STONE, P = Board::PLAYER_STONE;
  EXPECT_EQ(Engine::stones_of(r, 3, true),
            (std::vector<S>{{{9, 1}, E}, {{9, 4}, P}, {{4, 16}, E}}));
  EXPECT_EQ(Engine::stones_of(r, 2, false), (std::vector<S>{{{9, 1}, P}, {{9, 4}, E}}));
  EXPECT_EQ(Engine::stones_of(r, 9, false).size(), 3u);
}

}  // namespace
