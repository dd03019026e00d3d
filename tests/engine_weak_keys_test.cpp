// Keys that pass the key file's checks but collide under XOR (plain counting numbers): the
// shortlist cache then hands positions each other's lists. The engine must still never place a
// trial stone or a reply on a taken cell, and every search must leave the position as it found
// it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "board/keys.h"
#include "engine/driver.h"
#include "engine/game.h"
#include "engine/position.h"
#include "weak_keys.h"

namespace {

TEST(WeakKeys, RepliesLandOnEmptyCellsAndSearchesLeaveThePositionIntact) {
  const Board::KeySet keys = WeakKeys::counting_keys();
  std::mt19937 rng(2024);
  int replies = 0;
  for (int g = 0; g < 12; ++g) {
    const int order = g % 3 == 0 ? 15 : g % 3 == 1 ? 19 : 20;
    const bool engine_black = g % 2 == 1;
    SCOPED_TRACE("game " + std::to_string(g));
    Engine::Game game(keys);
    const Engine::Position& position = game.position();
    game.engine().set_diagnostic_sink([](std::string_view) {});
    game.start(order, engine_black);
    std::vector<WeakKeys::Move> moves;
    if (engine_black) moves.push_back({game.begin(), Board::ENGINE_STONE});
    for (int turn = 0; turn < 30 && !position.full(); ++turn) {
      // The player's stone: an empty cell near the play, as a person would mostly choose.
      Board::Cell player;
      do {
        const int c = order / 2 - 4 + int(rng() % 9), r = order / 2 - 4 + int(rng() % 9);
        player = {r, c};
      } while (!position.is_empty(player));
      game.play_opponent(player);
      moves.push_back({player, Board::PLAYER_STONE});
      if (position.full()) break;
      const Board::Cell reply = game.reply();
      ASSERT_TRUE(std::none_of(moves.begin(), moves.end(),
                               [&](const WeakKeys::Move& m) { return m.cell == reply; }))
          << "reply " << int(reply.row) << "," << int(reply.col) << " on turn " << turn;
      moves.push_back({reply, Board::ENGINE_STONE});
      ++replies;
      const std::string diff =
          WeakKeys::difference(position, WeakKeys::rebuilt(keys, order, engine_black, moves));
      ASSERT_EQ(diff, "") << "after the reply on turn " << turn;
    }
  }
  EXPECT_GT(replies, 200);
}

}  // namespace
