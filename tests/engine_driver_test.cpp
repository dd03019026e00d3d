#include <gtest/gtest.h>

#include "engine/game.h"
#include "engine_game.h"

namespace {

TEST(Driver, CentreOpeningOn15SearchesFourIterations) {
  TestGame::Play play;
  play.new_game(15, true);
  std::vector<std::string> lines;
  const auto reply = play.turn(10, 7, &lines);
  ASSERT_EQ(lines.size(), 8u);
  const std::vector<std::string> expected = {"55 8 7 0",  "110 8 7 2", "150 6 6 2", "160 8 7 4",
                                             "215 6 6 4", "215 8 7 6", "265 6 6 6"};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << i;
  EXPECT_EQ(reply, std::make_pair(6, 6));
}

}  // namespace

namespace {

// What a game's engine said: its replies, the diagnostic lines without the elapsed seconds, the
// shortlists its turns built and the shortlist cache.
struct Transcript {
  std::vector<std::pair<int, int>> replies;
  std::vector<std::string> lines;
  uint64_t builds = 0;
  uint64_t cache = 0;
  bool clash = false;  // a stone was played on a taken cell
  bool operator==(const Transcript&) const = default;
};

// Engine (black) opens at the centre of the 15 board; the player's stones follow, each answered.
// The turn at `taken_back` (if any) is played and then taken back, cache included unless
// `keep_cache`.
Transcript play(const std::vector<std::pair<int, int>>& moves, int taken_back = -1,
                bool keep_cache = false) {
  TestGame::Play play;
  play.new_game(15, true);
  Transcript t;
  for (int i = 0; i < int(moves.size()); ++i) {
    if (!play.position().is_empty({moves[i].second, moves[i].first})) t.clash = true;
    std::vector<std::string> lines;
    if (i == taken_back) {
      // Played, then taken back: by the game's undo, or stone by stone as TAKEBACK does, which
      // keeps the cache.
      Engine::Game& game = play.game();
      game.play_opponent({moves[i].second, moves[i].first});
      play.engine().set_diagnostic_sink([](std::string_view) {});
      game.reply();
      play.engine().set_diagnostic_sink(nullptr);
      if (keep_cache) {
        EXPECT_TRUE(game.takeback(game.moves().back().cell));
        EXPECT_TRUE(game.takeback(game.moves().back().cell));
      } else {
        EXPECT_TRUE(game.undo());
      }
      continue;
    }
    const uint64_t builds = play.engine().stats().builds;
    t.replies.push_back(play.turn(moves[i].first, moves[i].second, &lines));
    t.builds += play.engine().stats().builds - builds;
    for (const std::string& l : lines)
      if (l.find(' ') != std::string::npos) t.lines.push_back(l);
  }
  t.cache = play.engine().cache_digest();
  return t;
}

TEST(Driver, TurnTakenBackLeavesNoTrace) {
  // The searches after the turn taken back meet positions that its search cached: with the cache
  // kept they build fewer shortlists.
  const std::vector<std::pair<int, int>> with_b = {{6, 10}, {5, 9}, {6, 9}, {9, 5}};
  const std::vector<std::pair<int, int>> without_b = {{6, 10}, {6, 9}, {9, 5}};
  const Transcript straight = play(without_b);
  ASSERT_FALSE(straight.clash);
  EXPECT_EQ(play(with_b, 1), straight);
  const Transcript stale = play(with_b, 1, true);
  EXPECT_LT(stale.builds, straight.builds);
  EXPECT_NE(stale.cache, straight.cache);
}

}  // namespace

namespace {

// Two engines alive together share the window table; each still plays exactly as one alone.
// Their turns interleave, so each meets table entries the other filled.
TEST(Driver, TwoEnginesInOneProcessPlayAlike) {
  Engine::Game a(TestGame::keys()), b(TestGame::keys());
  EXPECT_TRUE(a.engine().shares_window_table_with(b.engine()));
  for (Engine::Game* g : {&a, &b}) {
    g->engine().set_diagnostic_sink([](std::string_view) {});
    g->start(15, true);
    g->begin();
  }
  const std::vector<Board::Cell> player = {{7, 10}, {9, 6}, {5, 8}, {10, 10}, {4, 4}};
  int turns = 0;
  for (const Board::Cell p : player) {
    if (!a.empty_at(p) || a.over()) continue;  // the games are alike, so b's cell is taken too
    ++turns;
    Board::Cell replies[2];
    for (int i = 0; i < 2; ++i) {
      Engine::Game& g = i == 0 ? a : b;
      g.play_opponent(p);
      replies[i] = g.reply();
    }
    ASSERT_EQ(replies[0], replies[1]);
  }
  EXPECT_GE(turns, 4);
  EXPECT_EQ(a.engine().stats().nodes, b.engine().stats().nodes);
  EXPECT_EQ(a.engine().cache_digest(), b.engine().cache_digest());
}

}  // namespace

namespace {

// Level 5 with a progress hook plays exactly as without one: the same replies, lines and nodes.
// The hook is called (a web page gives the browser the thread there).
TEST(Driver, ProgressHookChangesNothing) {
  struct Run {
    std::vector<Board::Cell> replies;
    std::vector<std::string> lines;
    uint64_t nodes = 0;
    int calls = 0;
  };
  const auto run = [](bool hooked) {
    Run r;
    Engine::Game g(TestGame::keys());
    g.engine().set_level(Engine::THREAT_LEVEL);
    if (hooked) g.engine().set_progress_hook({[](void* c) { ++*static_cast<int*>(c); }, &r.calls});
    // Without the elapsed seconds, the one line with no space.
    g.engine().set_diagnostic_sink([&r](std::string_view s) {
      if (s.find(' ') != std::string_view::npos) r.lines.emplace_back(s);
    });
    g.start(15, true);
    g.begin();
    for (const Board::Cell p : {Board::Cell{7, 10}, Board::Cell{9, 6}, Board::Cell{5, 8}}) {
      if (!g.empty_at(p) || g.over()) continue;
      g.play_opponent(p);
      r.replies.push_back(g.reply());
    }
    r.nodes = g.engine().stats().nodes;
    return r;
  };
  const Run plain = run(false), hooked = run(true);
  ASSERT_EQ(plain.replies.size(), 3u);
  EXPECT_EQ(hooked.replies, plain.replies);
  EXPECT_EQ(hooked.lines, plain.lines);
  EXPECT_EQ(hooked.nodes, plain.nodes);
  EXPECT_EQ(plain.calls, 0);
  EXPECT_GT(hooked.calls, 0);
}

}  // namespace
