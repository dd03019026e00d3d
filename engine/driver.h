// The engine: its caches and counters, and the entry points that choose a reply.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/assess.h"
#include "engine/budget.h"
#include "engine/evaluate.h"
#include "engine/position.h"
#include "engine/progress_hook.h"
#include "engine/pv_search.h"
#include "engine/root_threats.h"
#include "engine/search.h"
#include "engine/shortlist.h"
#include "engine/threats.h"

namespace Engine {

// Levels 1..4 stop the deepening after depth 0, 2, 4 or 6; level 4, the default, is the full
// engine with its iterations at depths 0, 2, 4 and 6. Level 5 adds the threat searches at the
// root (its own wins by threats, and no move that loses to the opponent's) and searches deeper
// (PvSearch), within budgets of nodes (SearchBudget).
inline constexpr int MIN_LEVEL = 1;
inline constexpr int DEFAULT_LEVEL = 4;
inline constexpr int MAX_LEVEL = 5;
inline constexpr int THREAT_LEVEL = 5;
constexpr int deepest_iteration(int level) { return 2 * (level - 1); }
inline constexpr int64_t ROOT_WINDOW = 999999999999999;

// Work counters, read by the bench.
struct Stats {
  uint64_t nodes = 0;   // alpha_beta calls
  uint64_t leaves = 0;  // static evaluations (uncached depth-0 nodes)
  uint64_t builds = 0;  // shortlists built for the cache
};

// Receives each diagnostic line, without its line feed.
using DiagnosticSink = std::function<void(std::string_view)>;

class Driver {
 public:
  Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // A new game: the shortlists of the last one are forgotten. (Scores only ever live for one
  // deepening iteration.)
  void new_game();

  // Chooses the engine's move in `position`, whose opponent played `last_opponent` last (the
  // opening replies read it). Writes the search's lines to the diagnostic sink.
  Board::Cell choose_move(Position& position, Board::Cell last_opponent);
  // The same, or nothing when the root has no move to offer (an empty board, a position set up
  // without its frontier), where choose_move throws.
  std::optional<Board::Cell> try_choose_move(Position& position, Board::Cell last_opponent);

  // How strong it plays: the deepening stops after depth deepest_iteration(level). Set it
  // before a game; it stays for the game. A level outside MIN_LEVEL..MAX_LEVEL is refused
  // (std::invalid_argument).
  void set_level(int level);
  int level() const { return level_; }

  // What the last choose_move's search found its move worth to the engine (WIN_SCORE a win),
  // or nothing when it played an opening, forced or lone reply without searching.
  std::optional<int64_t> last_value() const { return last_value_; }

  // Where the diagnostic lines go; by default standard output, flushed after every line. An
  // empty sink restores the default.
  void set_diagnostic_sink(DiagnosticSink sink);

  // The work done since this engine was made.
  // The threat searches' nodes count as nodes.
  Stats stats() const {
    return {search_.nodes() + threats_.nodes() + deep_.nodes(), search_.leaves() + deep_.leaves(),
            shortlists_.builds()};
  }

  // What level 5 searches for a move: the deep search's depth and nodes, the threat searches'.
  void set_search_budget(const SearchBudget& budget) { budget_ = budget; }
  const SearchBudget& search_budget() const { return budget_; }
  // Level 5's clock guard: a search still running at `deadline` stops, plays the best move
  // found so far and says so in a diagnostic line. Nothing: no guard, the default. Only an
  // overrun makes a reply depend on the clock.
  void set_clock_guard(std::optional<std::chrono::steady_clock::time_point> deadline) {
    deadline_ = deadline;
  }
  // What level 5's searches call now and then while they run (see ProgressHook).
  void set_progress_hook(ProgressHook hook) {
    threats_.set_progress_hook(hook);
    deep_.set_progress_hook(hook);
  }

  // Where the shortlist cache stands, and back to such a mark: the cache only grows within a
  // game, so replies taken back leave no trace in later searches.
  Shortlists::Mark cache_mark() const { return shortlists_.mark(); }
  void roll_back_cache(const Shortlists::Mark& mark) { shortlists_.cut(mark); }
  // The shortlist cache's contents as one value, to compare two engines.
  uint64_t cache_digest() const { return shortlists_.digest(); }

  // True when both engines read one window table (all engines of a process do).
  bool shares_window_table_with(const Driver& other) const {
    return assessor_.shares_table_with(other.assessor_);
  }

  // The search, for tests and benchmarks that call it below the root.
  Search& search() { return search_; }

 private:
  // Owned here so that two engines never share a cache; the search borrows them.
  Assessor assessor_;
  Evaluator evaluator_;
  Shortlists shortlists_;
  Search search_{assessor_, evaluator_, shortlists_};
  ThreatSearch threats_;
  PvSearch deep_{assessor_, shortlists_};
  SearchBudget budget_;
  std::optional<std::chrono::steady_clock::time_point> deadline_;
  DiagnosticSink sink_;
  int level_ = DEFAULT_LEVEL;
  std::optional<int64_t> last_value_;
};

}  // namespace Engine
