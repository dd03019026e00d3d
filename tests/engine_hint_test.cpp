#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "engine/hint.h"
#include "engine_game.h"

namespace {

using Engine::Game;
using Engine::Hint;

// The depths of the root lines "value column row depth" (the elapsed-seconds line has no blank).
std::set<int> depths(const std::vector<std::string>& lines) {
  std::set<int> out;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    long long value;
    int col, row, depth;
    if (in >> value >> col >> row >> depth) out.insert(depth);
  }
  return out;
}

TEST(Levels, EachStopsAfterItsDepth) {
  const struct {
    int level;
    std::set<int> depths;
  } cases[] = {{1, {0}}, {2, {0, 2}}, {3, {0, 2, 4}}, {4, {0, 2, 4, 6}}};
  for (const auto& c : cases) {
    Game game(TestGame::keys());
    game.engine().set_level(c.level);
    std::vector<std::string> lines;
    game.engine().set_diagnostic_sink([&](std::string_view l) { lines.emplace_back(l); });
    game.start(15, true);
    game.begin();
    game.play_opponent({7, 10});
    game.reply();
    EXPECT_EQ(depths(lines), c.depths) << "level " << c.level;
  }
}

TEST(Levels, OutsideOneToFiveRefused) {
  Engine::Driver engine;
  for (int level : {0, 6, -1}) EXPECT_THROW(engine.set_level(level), std::invalid_argument);
  EXPECT_EQ(engine.level(), Engine::DEFAULT_LEVEL);
}

// What a game's engine said and kept, turn by turn.
struct Transcript {
  std::vector<Board::Cell> player, replies;
  std::vector<std::string> lines;  // without the elapsed seconds
  std::vector<uint64_t> caches;    // the shortlist cache's digest after each reply
  bool operator==(const Transcript&) const = default;
};

// A game of the engine against the hint: at every turn of the player a hint is asked, checked
// and played. Then the same player stones again in a game where no hint is asked.
struct HintGame {
  int order;
  bool engine_black;
};

class HintGames : public testing::TestWithParam<HintGame> {};

// Plays `moves` (or, when empty, the hint at every turn) against a fresh game's engine; hints
// are asked only when `hint` is given.
Transcript play(const HintGame& g, Hint* hint, const std::vector<Board::Cell>& moves = {}) {
  Game game(TestGame::keys());
  Transcript t;
  game.engine().set_diagnostic_sink([&](std::string_view l) {
    if (l.find(' ') != std::string_view::npos) t.lines.emplace_back(l);
  });
  game.start(g.order, g.engine_black);
  if (g.engine_black) game.begin();
  if (hint) hint->new_game();
  for (size_t turn = 0; !game.over(); ++turn) {
    if (hint) {
      const std::optional<Board::Cell> cell = hint->suggest(game);
      EXPECT_TRUE(cell && game.empty_at(*cell)) << "turn " << turn;
      if (!cell || !game.empty_at(*cell)) break;
      if (game.stone_count() == 0) {
        EXPECT_EQ(*cell, game.position().standard().centre) << "the empty board";
      }
      if (moves.empty()) t.player.push_back(*cell);
    }
    if (!moves.empty()) {
      if (turn == moves.size()) break;
      t.player.push_back(moves[turn]);
    }
    EXPECT_TRUE(game.empty_at(t.player.back()));
    game.play_opponent(t.player.back());
    if (game.over()) break;
    t.replies.push_back(game.reply());
    t.caches.push_back(game.engine().cache_digest());
  }
  return t;
}

TEST_P(HintGames, HintIsAnEmptyCellAndLeavesTheEngineAlone) {
  Hint hint;
  const Transcript with_hints = play(GetParam(), &hint);
  ASSERT_GT(with_hints.replies.size(), 3u);
  EXPECT_FALSE(with_hints.lines.empty());
  // The same stones again: the replies, lines and cache owe nothing to the hints asked.
  const Transcript without = play(GetParam(), nullptr, with_hints.player);
  EXPECT_EQ(without, with_hints);
  // And a second game with a hint engine that has seen a game before.
  EXPECT_EQ(play(GetParam(), &hint, with_hints.player), with_hints);
}

INSTANTIATE_TEST_SUITE_P(EveryBoardEitherSide, HintGames,
                         testing::Values(HintGame{15, false}, HintGame{15, true},
                                         HintGame{19, false}, HintGame{19, true},
                                         HintGame{20, false}, HintGame{20, true}),
                         [](const testing::TestParamInfo<HintGame>& info) {
                           return std::to_string(info.param.order) +
                                  (info.param.engine_black ? "_PlayerWhite" : "_PlayerBlack");
                         });

TEST(Hint, DiagnosticLinesKeptOffStandardOutput) {
  Game game(TestGame::keys());
  game.start(15, true);
  game.begin();
  game.engine().set_diagnostic_sink([](std::string_view) {});
  game.play_opponent({7, 10});
  game.reply();
  Hint hint;
  testing::internal::CaptureStdout();
  const auto cell = hint.suggest(game);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  ASSERT_TRUE(cell);
  EXPECT_TRUE(game.empty_at(*cell));
  EXPECT_FALSE(hint.lines().empty());
}

TEST(Hint, EmptyRootShortlistGetsTheEmptyCellNearestTheCentre) {
  // A stone on the centre whose neighbours never entered the frontier: the root has no move.
  Game game(TestGame::keys());
  game.start(15);
  Engine::Position& position = game.position();
  const Engine::Position::State empty = position.state();
  position.place({7, 7}, Board::ENGINE_STONE);
  position.restore(empty, {0, 0});
  ASSERT_EQ(position.frontier().list.size, 0);
  EXPECT_THROW(game.engine().choose_move(position, {7, 7}), std::logic_error);
  Hint hint;
  EXPECT_EQ(hint.suggest(game), (Board::Cell{6, 7}));
}

}  // namespace
