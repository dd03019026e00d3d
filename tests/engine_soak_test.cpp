// Self-play soak: complete games on every board with either side opening, driven the way the
// controller drives them, the player's stones chosen by a seeded mix of the engine's own choice
// for the player (the position mirrored), the player's shortlist, frontier cells and random
// cells, in proportions that change from game to game. After every engine reply:
// - the reply is an empty cell of the board;
// - the reply left the grid as it was and the frontier list (in its order) and flags exactly as
//   before, less the player's cell and the reply's cell; the key changed by those two stones;
// - the position's invariants hold (key = XOR of the stones, move number, frontier, packed lines).
// Every third game plays on past a five until the board is full, as an analysis board may ask
// the brain to, so that crowded boards and full-board draws come up too.
//
// Knobs (environment): GOBANG_SOAK_GAMES games per board size (default 12; a long run sets a few
// hundred), GOBANG_SOAK_SEED the first game's seed (default 1).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "board/five.h"
#include "engine_game.h"
#include "tests/hardening/position_check.h"

namespace {

long env_number(const char* name, long fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  char* end = nullptr;
  const long n = std::strtol(v, &end, 10);
  return *end == '\0' && n >= 0 ? n : fallback;
}

long games_per_size() { return env_number("GOBANG_SOAK_GAMES", 12); }

// How a game's player chooses, out of 20: the engine's own choice below `mirror`, the player's
// shortlist below `shortlist`, a frontier cell below `frontier`, any empty cell otherwise.
struct Policy {
  int mirror, shortlist, frontier;
};
constexpr Policy POLICIES[] = {{16, 19, 20}, {7, 13, 17}, {0, 8, 16}};

struct Tally {
  long games = 0, replies = 0, player_moves = 0;
  long ends[3] = {};  // by End
};

enum class End { player_five, engine_five, full_board };

// One soak game at a time, with its own game and engine.
class Soak {
 public:
  Engine::Position& position() { return play.position(); }
  bool board_full() { return position().full(); }
  std::string position_fault() { return Hardening::position_fault(position()); }
  Hardening::SearchState capture() { return Hardening::SearchState::capture(position()); }

  // The engine's own choice for the player: the position with the sides swapped, searched as the
  // engine's reply to its last stone, then swapped back. The search must leave that position as
  // it found it, like any search.
  std::pair<int, int> mirrored_engine_move(int last_x, int last_y, const std::string& at) {
    position().swap_sides();
    const Hardening::SearchState before = capture();
    const Board::Cell cell = play.engine().choose_move(position(), {last_y, last_x});
    const std::pair<int, int> move{cell.col, cell.row};
    const std::string diff = Hardening::state_difference(before, capture());
    position().swap_sides();
    if (!diff.empty()) {
      ADD_FAILURE() << at << ": go on the mirrored position changed it: " << diff;
      throw std::runtime_error("soak stopped");
    }
    return move;
  }

  // The player's next stone (x, y): the engine's own choice for the player, an entry of the
  // player's shortlist (mostly its first), an empty frontier cell or any empty cell.
  std::pair<int, int> player_move(std::mt19937_64& rng, const Policy& p,
                                  std::pair<int, int> last_reply, const std::string& at) {
    const int n = position().order();
    const Board::Grid& grid = position().grid();
    std::vector<std::pair<int, int>> frontier;
    for (const Board::Cell& c : position().frontier().list)
      if (grid[c.row][c.col] == Board::EMPTY) frontier.emplace_back(c.col, c.row);
    const int pick = int(rng() % 20);
    if (pick < p.mirror && last_reply.first >= 0 && !frontier.empty())
      return mirrored_engine_move(last_reply.first, last_reply.second, at);
    if (pick < p.shortlist && !frontier.empty()) {
      const Engine::Shortlist s =
          play.engine().search().shortlist(position(), false, position().key());
      if (s.count > 0) {
        int i = 0;
        while (i + 1 < s.count && rng() % 3 == 0) ++i;
        return {s.entries[i].col, s.entries[i].row};
      }
    }
    if (pick < p.frontier && !frontier.empty()) return frontier[rng() % frontier.size()];
    for (;;) {
      const int x = int(rng() % n), y = int(rng() % n);
      if (grid[y][x] == Board::EMPTY) return {x, y};
    }
  }

  // The state the reply must leave: the one before it, less the two new stones' cells in the
  // frontier (order kept, flags 0), with both stones' keys XORed in.
  Hardening::SearchState expected_after(const Hardening::SearchState& before, int gx, int gy, int rx,
                                        int ry) {
    Hardening::SearchState e = before;
    for (const auto& [row, col] : {std::pair{gy, gx}, std::pair{ry, rx}}) {
      int out = 0;
      for (int i = 0; i < e.frontier.size; ++i) {
        if (e.frontier.cells[i].row == row && e.frontier.cells[i].col == col) continue;
        e.frontier.cells[out] = e.frontier.cells[i];
        e.frontier.flat[out] = e.frontier.flat[i];
        ++out;
      }
      e.frontier.size = out;
      e.flags.set({row, col}, 0);
    }
    e.key ^= TestGame::keys().player[gy][gx] ^ TestGame::keys().engine[ry][rx];
    return e;
  }

  // One game from Enter to its end; a broken check fails the test with the game's seed and move.
  End play_game(int order, bool engine_black, bool play_on, const Policy& policy, uint64_t seed,
                Tally& t) {
    std::mt19937_64 rng(seed);
    play.new_game(order, engine_black);
    const std::string where = "order " + std::to_string(order) +
                              (engine_black ? " engine" : " player") + " black, seed " +
                              std::to_string(seed);
    play.engine().set_diagnostic_sink([](std::string_view) {});
    std::pair<int, int> last_reply{-1, -1};
    if (engine_black) {
      const Board::Cell centre = position().standard().centre;
      last_reply = {centre.col, centre.row};
    }
    for (int move = 1;; ++move) {
      const auto [gx, gy] =
          player_move(rng, policy, last_reply, where + ", move " + std::to_string(move));
      play.game().play_opponent({gy, gx});
      ++t.player_moves;
      if (!play_on && Board::makes_five(position().grid(), {gy, gx}, Board::PLAYER_STONE))
        return End::player_five;
      if (board_full()) return End::full_board;

      const Hardening::SearchState before = capture();
      const Board::Cell reply = play.game().choose_reply();
      const int rx = reply.col, ry = reply.row;
      ++t.replies;
      const std::string at = where + ", move " + std::to_string(move) + ": reply " +
                             std::to_string(rx) + "," + std::to_string(ry);
      if (rx < 0 || ry < 0 || rx >= order || ry >= order || before.grid[ry][rx] != Board::EMPTY) {
        ADD_FAILURE() << at << " is not an empty cell of the board";
        throw std::runtime_error("soak stopped");
      }
      const std::string diff =
          Hardening::state_difference(expected_after(before, gx, gy, rx, ry), capture());
      if (!diff.empty()) {
        ADD_FAILURE() << at << ": after the reply " << diff;
        throw std::runtime_error("soak stopped");
      }
      play.game().place_chosen_reply();
      last_reply = {rx, ry};
      if (const std::string fault = position_fault(); !fault.empty()) {
        ADD_FAILURE() << at << ": " << fault;
        throw std::runtime_error("soak stopped");
      }
      if (!play_on && Board::makes_five(position().grid(), reply, Board::ENGINE_STONE))
        return End::engine_five;
      if (board_full()) return End::full_board;
    }
  }

  TestGame::Play play;
};

class SelfPlay : public ::testing::TestWithParam<int> {};

TEST_P(SelfPlay, CompleteGamesKeepEveryInvariant) {
  const int order = GetParam();
  const long games = games_per_size();
  const uint64_t first_seed = uint64_t(env_number("GOBANG_SOAK_SEED", 1));
  Tally t;
  try {
    for (long g = 0; g < games; ++g) {
      const bool engine_black = g % 2 == 1;
      const bool play_on = g % 3 == 2;
      const Policy& policy = POLICIES[(g / 2) % 3];
      const End end =
          Soak().play_game(order, engine_black, play_on, policy, first_seed + uint64_t(g), t);
      ++t.games;
      ++t.ends[int(end)];
      // A game played on past its five ends on a full board; any other ends on its first five.
      if (play_on) {
        EXPECT_EQ(end, End::full_board);
      }
    }
  } catch (const std::runtime_error&) {
  }
  std::cout << "soak " << order << "x" << order << ": " << t.games << " games, " << t.replies
            << " engine replies, " << t.player_moves << " player moves; won by the player "
            << t.ends[int(End::player_five)] << ", by the engine " << t.ends[int(End::engine_five)]
            << ", full board " << t.ends[int(End::full_board)] << "\n";
  EXPECT_EQ(t.games, games);
}

INSTANTIATE_TEST_SUITE_P(AllStandards, SelfPlay, ::testing::Values(15, 19, 20));

// The check the soak relies on notices each kind of damage.
TEST(PositionCheck, NoticesDamageToKeyMoveNumberAndFrontier) {
  using Hardening::SearchState;
  struct Case {
    const char* name;
    void (*damage)(SearchState&);
    const char* fault;
  };
  const Case cases[] = {
      {"key", [](SearchState& s) { s.key ^= TestGame::keys().engine[0][0]; }, "position key"},
      {"move number", [](SearchState& s) { ++s.next_move; }, "move number"},
      {"cell twice",
       [](SearchState& s) {
         auto& l = s.frontier;
         l.cells[l.size] = l.cells[0];
         l.flat[l.size] = l.flat[0];
         ++l.size;
       },
       "twice"},
      {"flag 1 in the list", [](SearchState& s) { s.flags.set(s.frontier.cells[0], 1); },
       "has flag 1"},
      {"cell dropped", [](SearchState& s) { --s.frontier.size; }, "frontier"},
      {"stone without its neighbourhood",
       [](SearchState& s) {
         s.grid.set({0, 0}, Board::PLAYER_STONE);
         s.key ^= TestGame::keys().player[0][0];
         ++s.next_move;
       },
       "missing"},
  };
  for (const Case& c : cases) {
    Soak soak;
    soak.play.new_game(15, true);
    soak.play.engine().set_diagnostic_sink([](std::string_view) {});
    soak.play.turn(8, 8);
    ASSERT_EQ(soak.position_fault(), "") << c.name;
    SearchState damaged = soak.capture();
    c.damage(damaged);
    const std::string fault = Hardening::position_fault(damaged, TestGame::keys());
    EXPECT_NE(fault.find(c.fault), std::string::npos) << c.name << ": " << fault;
  }
}

}  // namespace
