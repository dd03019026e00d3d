// Keys that pass the key file's checks but collide under XOR (plain counting numbers): the
// shortlist cache then hands positions each other's lists. The engine must still never place a
// trial stone or a reply on a taken cell, and every search must leave the position as it found
// it.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "board/keys.h"
#include "engine/driver.h"
#include "engine/position.h"
#include "weak_keys.h"

namespace {

TEST(WeakKeys, RepliesLandOnEmptyCellsAndSearchesLeaveThePositionIntact) {
  const Board::KeySet keys = WeakKeys::counting_keys();
  std::mt19937 rng(2024);
  int replies = 0;
  for (int game = 0; game < 12; ++game) {
    const int order = game % 3 == 0 ? 15 : game % 3 == 1 ? 19 : 20;
    const bool engine_black = game % 2 == 1;
    SCOPED_TRACE("game " + std::to_string(game));
    Engine::Position position(keys);
    Engine::Driver engine;
    engine.set_diagnostic_sink([](std::string_view) {});
    engine.new_game();
    position.new_game(order);
    position.set_engine_plays_black(engine_black);
    std::vector<WeakKeys::Move> moves;
    if (engine_black) {
      const Board::Cell centre = position.standard().centre;
      position.place_opening(centre);
      moves.push_back({centre, Board::ENGINE_STONE});
    }
    for (int turn = 0; turn < 30 && !position.full(); ++turn) {
      // The player's stone: an empty cell near the play, as a person would mostly choose.
      Board::Cell player;
      do {
        const int c = order / 2 - 4 + int(rng() % 9), r = order / 2 - 4 + int(rng() % 9);
        player = {r, c};
      } while (!position.is_empty(player));
      position.place(player, Board::PLAYER_STONE);
      moves.push_back({player, Board::PLAYER_STONE});
      if (position.full()) break;
      const Board::Cell reply = engine.reply(position, player);
      ASSERT_TRUE(position.is_empty(reply))
          << "reply " << int(reply.row) << "," << int(reply.col) << " on turn " << turn;
      position.place(reply, Board::ENGINE_STONE);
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
