// The game object's undo: what one undo takes back after each way a turn or a game can end.
#include "engine_game.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/game.h"

namespace {

using Engine::Ending;
using Engine::Game;
using Engine::Stone;
using Engine::Winner;
constexpr int X = Board::ENGINE_STONE, O = Board::PLAYER_STONE;

// What undo must restore exactly: the stones, the frontier (order included), the key and the
// move number.
struct Snapshot {
  std::vector<Engine::Move> moves;
  std::vector<Board::Cell> frontier;
  Board::Key key;
  int next_move;
  bool operator==(const Snapshot&) const = default;
};
Snapshot snapshot(const Game& g) {
  const Engine::FrontierList& list = g.position().frontier().list;
  return {g.moves(),
          {list.cells, list.cells + list.size},
          g.position().key(),
          g.position().next_move()};
}

struct Case {
  const char* name;
  std::function<void(Game&)> before;  // brings the game to the position undo must return to
  std::function<void(Game&)> then;    // what undo takes back
  bool undone = true;
};

// A row of four at columns 3..6 of row `row` for `code`; the other side's stones far away.
std::vector<Stone> four_against_scatter(int row, int code) {
  const int other = X + O - code;
  std::vector<Stone> s;
  for (int c = 3; c <= 6; ++c) {
    s.push_back({{row, c}, code});
    s.push_back({{12, 2 * c - 5}, other});
  }
  return s;
}

const Case CASES[] = {
    {"a turn", [](Game& g) { g.start(15, true), g.begin(); },
     [](Game& g) {
       g.play_opponent({8, 9}), g.reply();
     }},
    {"the player's stone still unanswered", [](Game& g) { g.start(15, true), g.begin(); },
     [](Game& g) {
       g.play_opponent({8, 9});
     }},
    {"resignation only",
     [](Game& g) {
       g.start(15, true), g.begin(), g.play_opponent({8, 9}), g.reply();
     },
     [](Game& g) { g.resign(); }},
    {"agreed draw only",
     [](Game& g) {
       g.start(15, false), g.play_opponent({7, 7}), g.reply();
     },
     [](Game& g) { g.agree_draw(); }},
    // The engine's last stone stands; the player's five is the one stone taken back.
    {"the player's five", [](Game& g) { g.start(15), g.setup(four_against_scatter(3, O)); },
     [](Game& g) {
       g.play_opponent({3, 7});
       EXPECT_EQ(g.winner(), Winner::player);
     }},
    // The engine's five answers the player's stone: both go.
    {"the engine's five",
     [](Game& g) {
       g.start(15);
       std::vector<Stone> s = four_against_scatter(3, X);
       s.pop_back();  // the player's last stone comes with the turn
       g.setup(s);
     },
     [](Game& g) {
       g.play_opponent({12, 7});
       g.reply();
       EXPECT_EQ(g.ending(), Ending::five);
       EXPECT_EQ(g.winner(), Winner::engine);
     }},
    {"the engine's opening stays", [](Game& g) { g.start(15, true), g.begin(); }, [](Game&) {},
     false},
    {"an empty board", [](Game& g) { g.start(19); }, [](Game&) {}, false},
};

class Undo : public ::testing::TestWithParam<Case> {};

TEST_P(Undo, ReturnsToThePositionBefore) {
  Game game(TestGame::keys());
  game.engine().set_diagnostic_sink([](std::string_view) {});
  GetParam().before(game);
  const Snapshot before = snapshot(game);
  GetParam().then(game);
  EXPECT_EQ(game.undo(), GetParam().undone);
  EXPECT_EQ(snapshot(game), before);
  EXPECT_FALSE(game.over());
  game.engine().set_diagnostic_sink(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Game, Undo, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return TestGame::case_name(info); });

// Undo again and again walks back to the engine's opening, and the game plays on from there as
// a fresh one does.
TEST(GameUndo, RepeatedBackToTheOpeningThenPlaysAsNew) {
  Game game(TestGame::keys());
  game.engine().set_diagnostic_sink([](std::string_view) {});
  game.start(15, true);
  game.begin();
  const Snapshot opening = snapshot(game);
  for (const Board::Cell c : {Board::Cell{8, 9}, Board::Cell{6, 5}, Board::Cell{9, 4}})
    if (game.empty_at(c)) game.play_opponent(c), game.reply();
  while (game.undo()) {
  }
  EXPECT_EQ(snapshot(game), opening);
  game.play_opponent({8, 9});
  const Board::Cell after_undo = game.reply();
  game.start(15, true);
  game.begin();
  game.play_opponent({8, 9});
  EXPECT_EQ(game.reply(), after_undo);
  game.engine().set_diagnostic_sink(nullptr);
}

}  // namespace
