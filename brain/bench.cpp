/*
 * Replays recorded opponent moves against the live engine and reports timings, either of the
 * engine's replies or of hints asked for along the way. Both entry points run each game through
 * play(), which alternates engine replies with recorded moves until the recording ends or the
 * position no longer allows it to go on. One game object and one signature serve the whole run, so
 * the final signature depends on the games played and on their order.
 */
#include "brain/bench.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "board/grid.h"
#include "brain/bench_games.h"
#include "brain/coords.h"
#include "engine/driver.h"
#include "engine/game.h"
#include "engine/hint.h"
#include "engine/search.h"

namespace Brain {

namespace {

// FNV-1a over every line the engine says and plays, each line ended by a line feed.
class Signature {
 public:
  // The closing line feed keeps neighbouring lines apart: "1,2" then "3" hashes differently from
  // "1,23".
  void add(std::string_view line) {
    for (unsigned char ch : line) mix(ch);
    mix('\n');
  }
  uint64_t value() const { return hash_; }

 private:
  void mix(unsigned char ch) {
    hash_ ^= ch;
    hash_ *= 0x100000001b3ULL;
  }
  uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// The elapsed-time line closes a search and differs from run to run; every other diagnostic
// line is "value col row depth".
bool is_root_line(std::string_view line) { return std::count(line.begin(), line.end(), ' ') == 3; }

// What one replay produced. moves and reply_ms grow together, one entry per engine reply, so equal
// indexes belong to the same move.
struct Outcome {
  std::vector<std::string> moves;
  std::vector<double> reply_ms;
  std::string result;
};

// Plays one recorded game; `opponent_to_move` sees the game each time the opponent is to move.
Outcome play(const BenchGame& g, Engine::Game& game, Signature& signature,
             const std::function<void(const Engine::Game&)>& opponent_to_move = {}) {
  using Clock = std::chrono::steady_clock;
  Outcome out;
  // The clock stops before the move is formatted and hashed, so that work stays out of the reply
  // time.
  auto reply = [&] {
    const auto t0 = Clock::now();
    const Board::Cell cell = game.reply();
    out.reply_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    out.moves.push_back(coords(cell));
    signature.add(out.moves.back());
    return cell;
  };
  game.start(g.order);
  game.setup(g.opening);
  Board::Cell engine_move = reply();
  // The engine has already replied once on entry, so three recorded moves allow up to four
  // replies. The five is looked up before the end of the list is tested, because the last reply
  // may be the winning one.
  for (size_t i = 0;; ++i) {
    const bool engine_five = game.makes_five(engine_move);
    if (i == g.opponent.size()) {
      out.result = engine_five ? "engine five" : "recording ends without five";
      return out;
    }
    if (engine_five) {
      out.result = "stopped: the engine made five before the recorded end";
      return out;
    }
    // Runs only when a recorded move is left and the engine has not made five, and before that
    // move is placed.
    if (opponent_to_move) opponent_to_move(game);
    const Board::Cell opponent = g.opponent[i];
    // An engine that answers differently from the recording may already hold this cell, and the
    // rest of the recording then no longer fits the board.
    if (!game.empty_at(opponent)) {
      out.result = "stopped: the recorded move " + coords(opponent) +
                   " lands on an occupied cell (the engine's play has changed)";
      return out;
    }
    game.play_opponent(opponent);
    if (game.makes_five(opponent)) {
      out.result =
          i + 1 == g.opponent.size() ? "opponent five" : "stopped: the opponent made five early";
      return out;
    }
    // reply() needs an empty cell, so a board filled by the opponent's stone ends the game here.
    if (game.empty_cells() == 0) {
      out.result = "board full";
      return out;
    }
    engine_move = reply();
  }
}

// Takes a copy, so sorting leaves the caller's times in order. An even count averages the middle
// two: 1, 2, 4, 10 gives 3.
double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int run_bench(const Board::KeySet& keys, int games, int level) {
  const std::vector<BenchGame>& suite = bench_games();
  const size_t count = games < 0 ? suite.size() : std::min<size_t>(games, suite.size());
  Signature signature;
  Engine::Game game(keys);
  game.engine().set_level(level);
  // The sink refers to signature, which is declared before game and so outlives it. Elapsed-time
  // lines are left out, or equal play would sign differently on each run.
  game.engine().set_diagnostic_sink([&](std::string_view line) {
    if (is_root_line(line)) signature.add(line);
  });
  std::map<int, std::vector<double>> by_size;
  double total_ms = 0;
  size_t engine_moves = 0;
  for (size_t i = 0; i < count; ++i) {
    const BenchGame& g = suite[i];
    const Outcome o = play(g, game, signature);
    double game_ms = 0;
    for (double ms : o.reply_ms) game_ms += ms;
    total_ms += game_ms;
    engine_moves += o.moves.size();
    // Times are pooled over all games of one order, so the median below is taken over single
    // replies and not over per-game figures.
    auto& sizes = by_size[g.order];
    sizes.insert(sizes.end(), o.reply_ms.begin(), o.reply_ms.end());
    std::string moves;
    for (const std::string& m : o.moves) moves += " " + m;
    std::printf("game %zu: %dx%d, engine %s, %s, %zu engine moves in %.0f ms (max %.1f ms):%s\n",
                i + 1, g.order, g.order, g.engine_black ? "black" : "white", o.result.c_str(),
                o.moves.size(), game_ms,
                o.reply_ms.empty() ? 0.0 : *std::max_element(o.reply_ms.begin(), o.reply_ms.end()),
                moves.c_str());
  }
  for (const auto& [order, ms] : by_size)
    std::printf("%dx%d: %zu replies, median %.1f ms, max %.1f ms\n", order, order, ms.size(),
                median(ms), ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()));
  const Engine::Stats stats = game.engine().stats();
  // Only time spent inside replies counts: 50000 nodes in 250 ms make 200000 nodes/s. With no time
  // measured the rate is 0.
  const double nps = total_ms > 0 ? static_cast<double>(stats.nodes) * 1000.0 / total_ms : 0;
  std::printf("bench: %zu games, %zu engine moves, %" PRIu64 " nodes, %" PRIu64 " leaves, %" PRIu64
              " builds, %.0f ms, %.0f nodes/s, signature %016" PRIx64 "\n",
              count, engine_moves, stats.nodes, stats.leaves, stats.builds, total_ms, nps,
              signature.value());
  std::fflush(stdout);
  return 0;
}

int run_hint_bench(const Board::KeySet& keys, int games, int level) {
  const std::vector<BenchGame>& suite = bench_games();
  const size_t count = games < 0 ? suite.size() : std::min<size_t>(games, suite.size());
  Signature signature;
  Engine::Game game(keys);
  game.engine().set_level(level);
  // Diagnostic lines are dropped, since the signature that play() fills is not printed in this
  // mode.
  game.engine().set_diagnostic_sink([](std::string_view) {});
  Engine::Hint hint;
  hint.engine().set_level(level);
  std::map<int, std::vector<double>> by_size;
  std::vector<double> all;
  for (size_t i = 0; i < count; ++i) {
    const BenchGame& g = suite[i];
    // The hint object is kept across games, so it has to be told when the next one begins.
    hint.new_game();
    play(g, game, signature, [&](const Engine::Game& position) {
      const auto t0 = std::chrono::steady_clock::now();
      const std::optional<Board::Cell> cell = hint.suggest(position);
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      // Checked after the clock has stopped. A missing or occupied cell throws out of the whole
      // run, so no summary is printed.
      if (!cell || !position.empty_at(*cell))
        throw std::logic_error("a hint on a taken cell in bench game " + std::to_string(i + 1));
      by_size[g.order].push_back(ms);
      all.push_back(ms);
    });
  }
  // An order enters the map only with its first time, so the maximum here has an element to point
  // at; the total over all games may be empty and is guarded.
  for (const auto& [order, ms] : by_size)
    std::printf("%dx%d: %zu hints, median %.1f ms, max %.1f ms\n", order, order, ms.size(),
                median(ms), *std::max_element(ms.begin(), ms.end()));
  std::printf("hints: %zu games, %zu hints, median %.1f ms, max %.1f ms\n", count, all.size(),
              median(all), all.empty() ? 0.0 : *std::max_element(all.begin(), all.end()));
  std::fflush(stdout);
  return 0;
}

}  // namespace Brain
