#include "brain/level_match.h"

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "brain/coords.h"

namespace Brain {

std::vector<Opening> level_match_openings(int order, int count) {
  // mt19937's raw output is fixed by the standard (its distributions are not), so the openings
  // are the same with every library.
  std::mt19937 random(20240917);
  const int centre = order / 2;
  std::vector<Opening> openings;
  for (int i = 0; i < count; ++i) {
    Opening opening;
    const size_t stones = 2 + i % 3;
    while (opening.size() < stones) {
      const Board::Cell cell{int(centre - 2 + random() % 5), int(centre - 2 + random() % 5)};
      bool taken = false;
      for (const Board::Cell& c : opening) taken = taken || c == cell;
      if (!taken) opening.push_back(cell);
    }
    openings.push_back(opening);
  }
  return openings;
}

MatchGame play_level_game(const Board::KeySet& keys, int order, const Opening& opening,
                          int black_level, int white_level) {
  // Each engine plays its own game, in which its stones are the engine's and the other's are the
  // opponent's; every stone played goes into both.
  Engine::Game black(keys, order), white(keys, order);
  black.engine().set_level(black_level);
  white.engine().set_level(white_level);
  for (Engine::Game* game : {&black, &white}) {
    game->engine().set_diagnostic_sink([](std::string_view) {});
    game->start(order);
    const int own = game == &black ? 0 : 1;
    std::vector<Engine::Stone> stones;
    for (size_t i = 0; i < opening.size(); ++i)
      stones.push_back({opening[i], int(i % 2) == own ? Board::ENGINE_STONE : Board::PLAYER_STONE});
    if (!stones.empty()) game->setup(stones);
  }
  Engine::Game* mover = opening.size() % 2 == 0 ? &black : &white;
  Engine::Game* other = mover == &black ? &white : &black;
  for (;;) {
    const Board::Cell cell = mover->reply();
    other->play_opponent(cell);
    if (mover->over()) {
      Engine::Winner winner = mover->winner();
      // The black engine's view names the winner as the match reports it.
      if (mover == &white && winner != Engine::Winner::both)
        winner = winner == Engine::Winner::engine ? Engine::Winner::player : Engine::Winner::engine;
      return {winner, mover->ending(), mover->stone_count()};
    }
    std::swap(mover, other);
  }
}

int run_level_match(const Board::KeySet& keys, int a, int b, int games, int order) {
  const std::vector<Opening> openings = level_match_openings(order, (games + 1) / 2);
  int wins_a = 0, wins_b = 0, draws = 0;
  for (int i = 0; i < games; ++i) {
    // Each opening twice: level a black, then level b black.
    const Opening& opening = openings[i / 2];
    const bool a_black = i % 2 == 0;
    const MatchGame g = play_level_game(keys, order, opening, a_black ? a : b, a_black ? b : a);
    std::string winner = "draw";
    if (g.winner == Engine::Winner::engine || g.winner == Engine::Winner::player) {
      const bool black_won = g.winner == Engine::Winner::engine;
      const bool a_won = black_won == a_black;
      (a_won ? wins_a : wins_b) += 1;
      char text[32];
      std::snprintf(text, sizeof text, "L%d (%s)", a_won ? a : b, black_won ? "black" : "white");
      winner = text;
    } else {
      ++draws;
    }
    std::string stones;
    for (const Board::Cell& c : opening) {
      stones += ' ';
      stones += coords(c);
    }
    std::printf("game %d: L%d black, L%d white, opening%s: %s after %d stones\n", i + 1,
                a_black ? a : b, a_black ? b : a, stones.c_str(), winner.c_str(), g.stones);
    std::fflush(stdout);
  }
  std::printf(
      "match L%d-L%d on %dx%d: %d games, L%d %d wins, L%d %d wins, %d draws, score %.1f-%.1f\n", a,
      b, order, order, games, a, wins_a, b, wins_b, draws, wins_a + draws / 2.0,
      wins_b + draws / 2.0);
  return 0;
}

}  // namespace Brain
