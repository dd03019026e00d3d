// Level 5's search: iterative deepening by two plies within a node budget, principal-variation
// search, a transposition table, killer and history move ordering, and lone moves searched
// without costing depth. Its leaves are scored by the lines' patterns; where something is forced
// it tries the shortlist's moves (the engine's shortlist cache, shared with the plain search
// that play levels 1 to 4 keep), elsewhere the cells the patterns rank first.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "board/keys.h"
#include "engine/assess.h"
#include "engine/line_patterns.h"
#include "engine/move_order.h"
#include "engine/position.h"
#include "engine/progress_hook.h"
#include "engine/shortlist.h"
#include "engine/threats.h"
#include "engine/transposition.h"

namespace Engine {

class PvSearch {
 public:
  PvSearch(Assessor& assessor, Shortlists& shortlists)
      : assessor_(assessor), shortlists_(shortlists) {}
  PvSearch(const PvSearch&) = delete;
  PvSearch& operator=(const PvSearch&) = delete;

  struct Limits {
    int deepest;     // the last iteration's depth (even: the evaluation wants the player to move)
    uint64_t nodes;  // the whole deepening's budget
    // Nodes this many plies or fewer above the leaves look for the mover's win by continuous
    // fours, of at most vcf_depth fours and vcf_nodes nodes, which count in the budget.
    int vcf_frontier;
    int vcf_depth;
    uint64_t vcf_nodes;
    // Lone moves on one line of play that search two plies deeper instead of costing depth.
    int extensions;
    // Where neither side has a four or an open three, the search tries this many cells, ranked
    // by what a stone there does for both sides, instead of the shortlist; 0: the shortlist.
    int quiet_moves;
    std::optional<std::chrono::steady_clock::time_point> deadline;  // the clock guard
  };
  struct Result {
    Board::Cell best;
    std::optional<int64_t> value;  // of the last iteration finished, if any
    bool overrun;                  // the clock guard stopped it
  };
  // Chooses among `moves` (count >= 1), the engine to move in `position`. Each root move that
  // raises the best value writes "value column row depth" to `sink`. The tables start empty,
  // so the choice depends only on the position, the shortlist cache and the limits.
  Result choose(Position& position, const Entry* moves, int count, const Limits& limits,
                const std::function<void(std::string_view)>& sink);

  uint64_t nodes() const { return nodes_; }
  uint64_t leaves() const { return leaves_; }

  // Called between nodes, its threat searches' too.
  void set_progress_hook(ProgressHook hook) {
    progress_ = hook;
    fours_.set_progress_hook(hook);
  }

 private:
  // Negamax score of the side to move; depth is even exactly when the player is to move.
  int64_t search(Position& position, bool engine_to_move, int depth, int64_t alpha, int64_t beta,
                 Board::Key key, int ply);
  bool out_of_budget();
  // A stone placed on or removed from board_, and the patterns following it.
  void place(Board::Cell cell, int code) {
    board_->place(cell, code);
    patterns_.update(*board_, cell);
  }
  void remove(Board::Cell cell, int code) {
    board_->remove(cell, code);
    patterns_.update(*board_, cell);
  }

  Assessor& assessor_;
  Shortlists& shortlists_;
  TranspositionTable table_;
  // The board as the threat search reads it, following the search's stones.
  std::unique_ptr<ThreatBoard> board_;
  // What the board's lines offer each side, following board_: the leaves' evaluation.
  LinePatterns patterns_;
  ThreatSearch fours_;
  int vcf_frontier_ = 0, vcf_depth_ = 0;
  uint64_t vcf_nodes_ = 0;
  int max_extensions_ = 0, extensions_ = 0;
  int quiet_moves_ = 0;
  MoveOrder order_;
  uint64_t nodes_ = 0, leaves_ = 0;
  uint64_t stop_at_ = 0, next_clock_ = 0;
  std::optional<std::chrono::steady_clock::time_point> deadline_;
  ProgressHook progress_;
  bool stopped_ = false, overrun_ = false;
};

}  // namespace Engine
