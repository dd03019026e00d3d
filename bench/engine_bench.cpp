// The engine's hot routines on mid-game positions from real games: the bench suite's recorded
// games, replayed with the engine's own replies up to a middle game on each board size.
#include <benchmark/benchmark.h>

#include <map>
#include <stdexcept>
#include <vector>

#include "board/grid.h"
#include "board/keys.h"
#include "brain/bench_games.h"
#include "engine/assess.h"
#include "engine/driver.h"
#include "engine/evaluate.h"
#include "engine/frontier.h"
#include "engine/game.h"
#include "engine/scanner.h"
#include "engine/search.h"
#include "engine/shortlist.h"

namespace {

constexpr int MIDGAME_STONES = 24;

const Board::KeySet& keys() {
  static const Board::KeySet k = Board::KeySet::read(GOBANG_SOURCE_DIR "/img/guess_data.txt");
  return k;
}

// The stones of the first recorded game of this size once it holds MIDGAME_STONES stones.
const std::vector<Engine::Stone>& midgame(int order) {
  static std::map<int, std::vector<Engine::Stone>> cache;
  auto it = cache.find(order);
  if (it != cache.end()) return it->second;
  for (const Brain::BenchGame& g : Brain::bench_games()) {
    if (g.order != order) continue;
    Engine::Game game(keys());
    game.engine().set_diagnostic_sink([](std::string_view) {});  // the lines are not the point
    game.start(order);
    game.setup(g.opening);
    std::vector<Engine::Stone> stones = g.opening;
    // The engine answers the opening, then each recorded opponent move in turn.
    stones.push_back({game.reply(), Board::ENGINE_STONE});
    for (const Board::Cell opponent : g.opponent) {
      if (int(stones.size()) >= MIDGAME_STONES) break;
      game.play_opponent(opponent);
      stones.push_back({opponent, Board::PLAYER_STONE});
      stones.push_back({game.reply(), Board::ENGINE_STONE});
    }
    if (int(stones.size()) < MIDGAME_STONES) continue;
    return cache[order] = stones;
  }
  throw std::runtime_error("no recorded game reaches a middle game on this size");
}

// Sets the position up as the brain would, without searching; the player is to move.
Engine::Game& game(int order) {
  static Engine::Game game(keys());
  game.start(order);
  game.setup(midgame(order));
  return game;
}

std::vector<Board::Cell> empty_frontier_cells(const Engine::Position& position) {
  std::vector<Board::Cell> empty;
  for (const Board::Cell c : position.frontier().list)
    if (position.is_empty(c)) empty.push_back(c);
  return empty;
}

void BM_ScanRunsAndEvaluate(benchmark::State& state) {
  const Board::Grid& grid = game(int(state.range(0))).position().grid();
  for (auto _ : state) {
    const std::vector<Engine::RunRecord> runs = Engine::scan_runs(grid);
    benchmark::DoNotOptimize(Engine::evaluate_runs(runs));
  }
}

// The evaluation as the search uses it: one trial stone placed and taken back per leaf.
void BM_EvaluateAfterTrialStone(benchmark::State& state) {
  Engine::Game& g = game(int(state.range(0)));
  Engine::Position position = g.position();
  Engine::Evaluator evaluator;
  const std::vector<Board::Cell> empty = empty_frontier_cells(position);
  size_t i = 0;
  for (auto _ : state) {
    const Board::Cell c = empty[i++ % empty.size()];
    const Engine::Position::Trial trial = position.try_stone(c, Board::PLAYER_STONE);
    benchmark::DoNotOptimize(evaluator.evaluate(position.grid()));
    position.undo_trial(c, trial);
  }
}

void BM_AssessFrontier(benchmark::State& state) {
  const Engine::Position& position = game(int(state.range(0))).position();
  Engine::Assessor assessor;
  const std::vector<Board::Cell> empty = empty_frontier_cells(position);
  for (auto _ : state)
    for (const Board::Cell c : empty)
      benchmark::DoNotOptimize(assessor.assess(position.grid(), c, false));
  state.counters["cells"] = double(empty.size());
}

void BM_AssessFrontierPlain(benchmark::State& state) {
  const Engine::Position& position = game(int(state.range(0))).position();
  const std::vector<Board::Cell> empty = empty_frontier_cells(position);
  for (auto _ : state)
    for (const Board::Cell c : empty)
      benchmark::DoNotOptimize(Engine::assess_cell_plain(position.grid(), c, false));
}

// A shortlist built from scratch, without the cache.
void BM_ShortlistUncached(benchmark::State& state) {
  Engine::Game& g = game(int(state.range(0)));
  Engine::Search& search = g.engine().search();
  for (auto _ : state) benchmark::DoNotOptimize(search.shortlist_uncached(g.position(), false));
}

}  // namespace

BENCHMARK(BM_ScanRunsAndEvaluate)->Arg(15)->Arg(19)->Arg(20);
BENCHMARK(BM_EvaluateAfterTrialStone)->Arg(15)->Arg(19)->Arg(20);
BENCHMARK(BM_AssessFrontier)->Arg(15)->Arg(19)->Arg(20);
BENCHMARK(BM_AssessFrontierPlain)->Arg(15)->Arg(19)->Arg(20);
BENCHMARK(BM_ShortlistUncached)->Arg(15)->Arg(19)->Arg(20);
