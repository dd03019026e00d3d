// The engine's hot routines on mid-game positions from real games: the bench suite's recorded
// games, replayed with the engine's own replies up to a middle game on each board size.
#include <benchmark/benchmark.h>

#include <map>
#include <stdexcept>
#include <vector>

#include "board/grid.h"
#include "board/keys.h"
#include "brain/bench_games.h"
#include "brain/game.h"
#include "engine/assess.h"
#include "engine/driver.h"
#include "engine/evaluate.h"
#include "engine/frontier.h"
#include "engine/scanner.h"
#include "engine/search.h"
#include "engine/shortlist.h"

namespace {

constexpr int MIDGAME_STONES = 24;

// The stones of the first recorded game of this size once it holds MIDGAME_STONES stones.
const std::vector<Brain::Stone>& midgame(int order) {
  static std::map<int, std::vector<Brain::Stone>> cache;
  auto it = cache.find(order);
  if (it != cache.end()) return it->second;
  static const bool loaded = [] {
    if (auto fault = Brain::load_engine(GOBANG_SOURCE_DIR "/img/guess_data.txt"))
      throw std::runtime_error(*fault);
    return true;
  }();
  (void)loaded;
  for (const Brain::BenchGame& g : Brain::bench_games()) {
    if (g.order != order) continue;
    Engine::set_diagnostic_sink([](std::string_view) {});  // the replies' lines are not the point
    Brain::Game game;
    game.start(order);
    game.setup(g.opening);
    std::vector<Brain::Stone> stones = g.opening;
    auto play = [&](int x, int y, int code) { stones.push_back({x, y, code}); };
    // The engine answers the opening, then each recorded opponent move in turn.
    auto [x, y] = game.reply();
    play(x, y, 1);
    for (const auto& [ox, oy] : g.opponent) {
      if (int(stones.size()) >= MIDGAME_STONES) break;
      game.play_opponent(ox, oy);
      play(ox, oy, 2);
      std::tie(x, y) = game.reply();
      play(x, y, 1);
    }
    Engine::set_diagnostic_sink(nullptr);
    if (int(stones.size()) < MIDGAME_STONES) continue;
    return cache[order] = stones;
  }
  throw std::runtime_error("no recorded game reaches a middle game on this size");
}

// Sets the position up as the brain would, without searching; the player is to move.
Brain::Game& position(int order) {
  static Brain::Game game;
  game.start(order);
  game.setup(midgame(order));
  return game;
}

void BM_LookBoardAndCalculate(benchmark::State& state) {
  position(int(state.range(0)));
  for (auto _ : state) {
    const std::vector<Engine::RunRecord> runs = Engine::look_board(Board::public_grid);
    benchmark::DoNotOptimize(Engine::evaluate_runs(runs));
  }
}

// The evaluation as the search uses it: one trial stone placed and taken back per leaf.
void BM_CalculateAfterTrialStone(benchmark::State& state) {
  position(int(state.range(0)));
  std::vector<Board::Cell> empty;
  for (const Board::Cell c : Engine::huge_may_go)
    if (Board::public_grid[c.row][c.col] == Board::GRID_NULL) empty.push_back(c);
  size_t i = 0;
  for (auto _ : state) {
    const Board::Cell c = empty[i++ % empty.size()];
    Board::public_grid.set(c.row, c.col, Board::grid_white);
    benchmark::DoNotOptimize(Engine::calculate(Board::public_grid));
    Board::public_grid.set(c.row, c.col, Board::GRID_NULL);
  }
}

void BM_AssessFrontier(benchmark::State& state) {
  position(int(state.range(0)));
  int cells = 0;
  for (auto _ : state) {
    cells = 0;
    for (const Board::Cell c : Engine::huge_may_go) {
      if (Board::public_grid[c.row][c.col] != Board::GRID_NULL) continue;
      benchmark::DoNotOptimize(Engine::get_single_chess_assess(c.col, c.row, false));
      ++cells;
    }
  }
  state.counters["cells"] = cells;
}

void BM_AssessFrontierPlain(benchmark::State& state) {
  position(int(state.range(0)));
  for (auto _ : state)
    for (const Board::Cell c : Engine::huge_may_go)
      if (Board::public_grid[c.row][c.col] == Board::GRID_NULL)
        benchmark::DoNotOptimize(
            Engine::get_single_chess_assess_plain(Board::public_grid, c.col, c.row, false));
}

// A shortlist built from scratch (the cache emptied untimed before each build).
void BM_FindSuitUncached(benchmark::State& state) {
  position(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    Engine::clear_find_suit_hash_list();
    state.ResumeTiming();
    benchmark::DoNotOptimize(Engine::find_suit(false, Board::current_special_number));
  }
}

}  // namespace

BENCHMARK(BM_LookBoardAndCalculate)->Arg(15)->Arg(19)->Arg(20);
BENCHMARK(BM_CalculateAfterTrialStone)->Arg(15)->Arg(19)->Arg(20);
BENCHMARK(BM_AssessFrontier)->Arg(15)->Arg(19)->Arg(20);
BENCHMARK(BM_AssessFrontierPlain)->Arg(15)->Arg(19)->Arg(20);
BENCHMARK(BM_FindSuitUncached)->Arg(15)->Arg(19)->Arg(20);
