// The engine's answer to a draw offered on the player's turn: won, lost, level and just after the
// opening, judged by its last search or, where it played without one, by the evaluation alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ascii_board.h"
#include "engine/evaluate.h"
#include "engine/game.h"
#include "engine_game.h"

namespace {

using Engine::Game;
using Engine::Stone;
constexpr int X = Board::ENGINE_STONE, O = Board::PLAYER_STONE;

// A picture's stones for Game::setup, in the picture's order.
std::vector<Stone> setup_of(std::initializer_list<std::string_view> rows, int top, int left) {
  std::vector<Stone> out;
  for (const AsciiBoard::Stone& s : AsciiBoard::stones(rows, top, left))
    out.push_back({{s.y, s.x}, s.code});
  return out;
}

// A game of the bench suite up to the player's stone that the engine answers with (5, 6): its
// search finds a forced win there, while the evaluation of the board still calls it level.
//   . . . O . .
//   . . O X X X
//   . . . O O X
//   . . . O O O X
//   . . . . . X [X]
std::vector<Stone> won_by_search() {
  const int moves[][3] = {{3, 3, O}, {2, 4, X}, {4, 3, O}, {3, 5, X}, {4, 4, O},
                          {2, 3, X}, {3, 4, O}, {4, 6, X}, {1, 3, O}, {2, 5, X},
                          {2, 2, O}, {5, 5, X}, {4, 5, O}};
  std::vector<Stone> out;
  for (const auto& m : moves) out.push_back({{m[0], m[1]}, m[2]});
  return out;
}

struct Offer {
  const char* name;
  std::function<void(Game&)> play;  // brings the game to the player's turn
  bool searched;                    // the engine's last reply came from a search
  bool accepted;
};

const Offer OFFERS[] = {
    // The engine's fixed second stone: no search, and the evaluation finds the game level.
    {"just after the opening",
     [](Game& g) {
       g.start(15, true);
       g.begin();
       g.play_opponent({8, 8});
       g.reply();
     },
     false, true},
    {"level after a searched reply",
     [](Game& g) {
       g.start(15, false);
       g.play_opponent({7, 7});
       g.reply();
       g.play_opponent({8, 8});
       g.reply();
       EXPECT_LE(g.engine_view(), Engine::DRAW_REFUSAL);
     },
     true, true},
    {"won by its search",
     [](Game& g) {
       g.start(19);
       g.setup(won_by_search());
       EXPECT_EQ(g.reply(), (Board::Cell{5, 6}));
       EXPECT_LE(g.engine_view(), Engine::DRAW_REFUSAL);
     },
     true, false},
    // Its open three unanswered: the engine's forced reply makes four, with no search.
    {"won on the board after a forced reply",
     [](Game& g) {
       g.start(15);
       g.setup(setup_of({"O.......",  //
                         "..XXX...",  //
                         "O......O"},
                        6, 4));
       g.reply();
     },
     false, false},
    // The engine's stone came last without a search: only the evaluation judges, and it finds
    // an open three and open twos of the engine's against nothing of the player's.
    {"ahead by the evaluation alone",
     [](Game& g) {
       g.start(15);
       g.setup(setup_of({"O.........O",  //
                         "...XXX.....",  //
                         "...........",  //
                         "..X.X......"},
                        3, 2));
       EXPECT_GT(g.engine_view(), Engine::DRAW_REFUSAL);
       EXPECT_LT(g.engine_view(), Engine::WIN_SCORE);
     },
     false, false},
    // The player's open three with no four of the engine's to answer it.
    {"lost",
     [](Game& g) {
       g.start(15);
       g.setup(setup_of({"X.........X",  //
                         "...OOO.....",  //
                         "...........",  //
                         "X.........."},
                        3, 2));
       EXPECT_EQ(g.engine_view(), -Engine::WIN_SCORE);
     },
     false, true},
    {"after the game",
     [](Game& g) {
       g.start(15);
       g.setup(setup_of({"OOOO.", "XXXX."}, 5, 5));
       g.play_opponent({5, 9});
       EXPECT_TRUE(g.over());
     },
     false, false},
};

class DrawOffer : public ::testing::TestWithParam<Offer> {};

TEST_P(DrawOffer, IsAcceptedOnlyWhenTheEngineIsNotWinning) {
  Game game(TestGame::keys());
  game.engine().set_diagnostic_sink([](std::string_view) {});
  GetParam().play(game);
  SCOPED_TRACE("the position is worth " + std::to_string(game.engine_view()) + " to the engine");
  EXPECT_EQ(game.last_search_value().has_value(), GetParam().searched);
  EXPECT_EQ(game.accepts_draw(), GetParam().accepted);
  game.engine().set_diagnostic_sink(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Game, DrawOffer, ::testing::ValuesIn(OFFERS),
                         [](const auto& info) { return TestGame::case_name(info); });

// A won search belongs to its reply: once undo takes that reply back, the stone before it, set up
// without a search, leaves the judgement to the evaluation.
TEST(DrawOfferUndo, ForgetsTheSearchOfATakenBackReply) {
  Game game(TestGame::keys());
  game.engine().set_diagnostic_sink([](std::string_view) {});
  game.start(19);
  game.setup(won_by_search());
  game.reply();
  EXPECT_FALSE(game.accepts_draw());
  ASSERT_TRUE(game.undo());
  EXPECT_LE(game.engine_view(), Engine::DRAW_REFUSAL);
  EXPECT_TRUE(game.accepts_draw());
  game.engine().set_diagnostic_sink(nullptr);
}

}  // namespace
