// What continuing one of the game's own records costs: the engine's moves up to the move shown
// are searched again. Measured at the end of a 200-move record: the engine against a twin of
// itself, played on past the first five so that the board fills as a long game's does.
#include <benchmark/benchmark.h>

#include <map>
#include <string_view>

#include "board/keys.h"
#include "engine/game.h"
#include "engine/record.h"
#include "engine/replay.h"

namespace {

const Board::KeySet& keys() {
  static const Board::KeySet k = Board::KeySet::read(GOBANG_SOURCE_DIR "/img/guess_data.txt");
  return k;
}

void quiet(Engine::Game& g) {
  g.engine().set_diagnostic_sink([](std::string_view) {});
}

const Engine::Record& long_record(int order) {
  static std::map<int, Engine::Record> cache;
  if (auto it = cache.find(order); it != cache.end()) return it->second;
  Engine::Game engine(keys()), twin(keys());
  quiet(engine);
  quiet(twin);
  engine.start(order, true);
  twin.start(order, false);
  Board::Cell cell = engine.begin();
  while (engine.stone_count() < 200) {
    twin.play_opponent(cell);
    engine.play_opponent(twin.reply());
    if (engine.stone_count() < 200) cell = engine.reply();
  }
  return cache[order] = Engine::record_of(engine, "twin");
}

void BM_ContinueOwnRecordAtMove200(benchmark::State& state) {
  const Engine::Record& record = long_record(int(state.range(0)));
  Engine::Game game(keys());
  quiet(game);
  for (auto _ : state) {
    Engine::Replay replay(game, record, 200, true);
    while (replay.step()) {
    }
    if (replay.mismatch()) state.SkipWithError("the replay differs from the record");
  }
}

}  // namespace

BENCHMARK(BM_ContinueOwnRecordAtMove200)->Arg(15)->Arg(19)->Arg(20)->Unit(benchmark::kMillisecond);
