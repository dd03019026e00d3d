#include "engine/pv_search.h"

#include <algorithm>
#include <string>

namespace Engine {

namespace {

constexpr int64_t INFINITE = 999999999999999;

// A node's moves with their ranks, taken greatest rank first.
struct MoveList {
  Board::Cell cells[Board::MAX_ORDER * Board::MAX_ORDER];
  uint64_t rank[Board::MAX_ORDER * Board::MAX_ORDER];
  int n = 0;
  // Takes the best of those from `i` on into place i.
  Board::Cell pick(int i) {
    int b = i;
    for (int j = i + 1; j < n; ++j)
      if (rank[j] > rank[b]) b = j;
    std::swap(cells[i], cells[b]);
    std::swap(rank[i], rank[b]);
    return cells[i];
  }
};

}  // namespace

bool PvSearch::out_of_budget() {
  if (nodes_ >= stop_at_) return stopped_ = true;
  if ((deadline_ || progress_) && nodes_ >= next_clock_) {
    next_clock_ = nodes_ + 1024;
    if (progress_) progress_();
    if (deadline_ && std::chrono::steady_clock::now() >= *deadline_) overrun_ = stopped_ = true;
  }
  return stopped_;
}

int64_t PvSearch::search(Position& position, bool engine_to_move, int depth, int64_t alpha,
                         int64_t beta, Board::Key key, int ply) {
  ++nodes_;
  if (out_of_budget()) return 0;
  if (depth == 0) {
    ++leaves_;
    return patterns_.score(engine_to_move ? Board::ENGINE_STONE : Board::PLAYER_STONE);
  }
  Board::Cell table_move{-1, -1};
  if (const TranspositionTable::Entry* e = table_.find(key)) {
    if (e->depth >= depth) {
      if (e->bound == TranspositionTable::exact) return e->value;
      if (e->bound == TranspositionTable::lower && e->value >= beta) return e->value;
      if (e->bound == TranspositionTable::upper && e->value <= alpha) return e->value;
    }
    table_move = {e->row, e->col};
  }
  const int code = engine_to_move ? Board::ENGINE_STONE : Board::PLAYER_STONE;
  // Where nothing is forced the shortlist is not wanted: the patterns rank the moves.
  const bool quiet =
      quiet_moves_ > 0 && patterns_.quiet() && patterns_.four_forks(code) == 0;
  Shortlist list{nullptr, 0, false};
  if (!quiet) {
    list = shortlists_.get(position, assessor_, engine_to_move, key);
    if (list.forced_win) {
      table_.store(key, WIN_SCORE, MoveOrder::MAX_PLY, TranspositionTable::exact, -1, -1);
      return WIN_SCORE;
    }
  }
  if (depth <= vcf_frontier_) {
    const uint64_t before = fours_.nodes();
    const bool won = fours_.vcf(*board_, code, vcf_depth_, vcf_nodes_).has_value();
    nodes_ += fours_.nodes() - before;
    if (won) {
      table_.store(key, WIN_SCORE, MoveOrder::MAX_PLY, TranspositionTable::exact, -1, -1);
      return WIN_SCORE;
    }
  }
  // The moves best guess first: the table's move, the killers, then by history with the
  // list's own order (`order`, greater first) breaking ties.
  MoveList moves;
  auto add = [&](Board::Cell cell, uint64_t order) {
    uint64_t rank = order;
    if (cell == table_move)
      rank |= uint64_t{1} << 62;
    else if (const int k = order_.killer(ply, cell))
      rank |= uint64_t(k) << 60;
    else
      rank |= uint64_t(order_.history(engine_to_move, cell)) << 16;
    moves.cells[moves.n] = cell;
    moves.rank[moves.n++] = rank;
  };
  if (quiet) {
    // The frontier's cells by their value, best first (ties by place, so that the order
    // depends on nothing else).
    struct Ranked {
      int64_t value;
      Board::Cell cell;
    };
    Ranked ranked[Board::MAX_ORDER * Board::MAX_ORDER];
    int n = 0;
    for (const Board::Cell& cell : position.frontier().list)
      if (board_->at(cell) == Board::EMPTY)
        ranked[n++] = {patterns_.cell_value(*board_, cell, code), cell};
    const int keep = std::min(n, quiet_moves_);
    std::partial_sort(ranked, ranked + keep, ranked + n, [](const Ranked& a, const Ranked& b) {
      if (a.value != b.value) return a.value > b.value;
      return a.cell.row != b.cell.row ? a.cell.row < b.cell.row : a.cell.col < b.cell.col;
    });
    for (int i = 0; i < keep; ++i) add(ranked[i].cell, uint64_t(keep - i));
  } else {
    for (const Entry& e : list) {
      const Board::Cell cell{e.row, e.col};
      // A cached list may belong to another position under the same key (keys collide).
      if (position.grid().at(cell) != Board::EMPTY) continue;
      add(cell, uint64_t(list.count - (&e - list.begin())));
    }
  }
  if (moves.n == 0) return 0;  // a full board
  // A lone move (a four blocked, mostly) costs no depth: the child searches two plies deeper
  // than it would, which keeps the player to move at the leaves.
  const bool extend = moves.n == 1 && extensions_ < max_extensions_ && ply + 2 < MoveOrder::MAX_PLY;
  const int child_depth = extend ? depth + 1 : depth - 1;
  extensions_ += extend;

  const auto& keys = engine_to_move ? position.keys().engine : position.keys().player;
  const int64_t alpha_in = alpha;
  int64_t best = -INFINITE;
  Board::Cell best_cell{-1, -1};
  for (int i = 0; i < moves.n; ++i) {
    const Board::Cell cell = moves.pick(i);
    int64_t value;
    if (child_depth == 0) {
      // The children are leaves: scored without placing their stones.
      ++nodes_;
      ++leaves_;
      place(cell, code);
      value = -patterns_.score(3 - code);
      remove(cell, code);
    } else {
      const Board::Key child = key ^ keys[cell.row][cell.col];
      const Position::Trial trial = position.try_stone(cell, code);
      place(cell, code);
      if (i == 0) {
        value = -search(position, !engine_to_move, child_depth, -beta, -alpha, child, ply + 1);
      } else {
        value = -search(position, !engine_to_move, child_depth, -alpha - 1, -alpha, child, ply + 1);
        if (value > alpha && value < beta && !stopped_)
          value = -search(position, !engine_to_move, child_depth, -beta, -alpha, child, ply + 1);
      }
      remove(cell, code);
      position.undo_trial(cell, trial);
      if (stopped_) {
        extensions_ -= extend;
        return 0;
      }
    }
    if (value > best) {
      best = value;
      best_cell = cell;
      if (value > alpha) {
        alpha = value;
        if (alpha >= beta) {
          order_.cut(ply, engine_to_move, cell, depth);
          break;
        }
      }
    }
  }
  extensions_ -= extend;
  const TranspositionTable::Bound bound = best >= beta      ? TranspositionTable::lower
                                          : best > alpha_in ? TranspositionTable::exact
                                                            : TranspositionTable::upper;
  table_.store(key, best, depth, bound, best_cell.row, best_cell.col);
  return best;
}

PvSearch::Result PvSearch::choose(Position& position, const Entry* moves, int count,
                                  const Limits& limits,
                                  const std::function<void(std::string_view)>& sink) {
  table_.clear();
  order_.clear();
  stopped_ = overrun_ = false;
  stop_at_ = nodes_ + limits.nodes;
  next_clock_ = nodes_;
  deadline_ = limits.deadline;
  vcf_frontier_ = limits.vcf_frontier;
  vcf_depth_ = limits.vcf_depth;
  vcf_nodes_ = limits.vcf_nodes;
  max_extensions_ = limits.extensions;
  quiet_moves_ = limits.quiet_moves;
  extensions_ = 0;
  board_ = std::make_unique<ThreatBoard>(position);
  patterns_.reset(*board_);

  // The root's moves, the last iteration's best first.
  Board::Cell root[Board::MAX_ORDER * Board::MAX_ORDER];
  for (int i = 0; i < count; ++i) root[i] = {moves[i].row, moves[i].col};
  Result result{root[0], std::nullopt, false};
  std::optional<Board::Cell> previous;
  for (int depth = 0; depth <= limits.deepest; depth += 2) {
    int64_t alpha = -INFINITE;
    const int64_t beta = INFINITE;
    std::optional<Board::Cell> best;
    int best_at = 0;
    for (int i = 0; i < count; ++i) {
      const Board::Cell cell = root[i];
      const Board::Key child = position.key() ^ position.keys().engine[cell.row][cell.col];
      const Position::Trial trial = position.try_stone(cell, Board::ENGINE_STONE);
      place(cell, Board::ENGINE_STONE);
      int64_t value;
      if (i == 0) {
        value = -search(position, false, depth, -beta, -alpha, child, 1);
      } else {
        value = -search(position, false, depth, -alpha - 1, -alpha, child, 1);
        if (value > alpha && !stopped_)
          value = -search(position, false, depth, -beta, -alpha, child, 1);
      }
      remove(cell, Board::ENGINE_STONE);
      position.undo_trial(cell, trial);
      if (stopped_) break;
      if (value > alpha) {
        sink(std::to_string(value) + ' ' + std::to_string(cell.col) + ' ' +
             std::to_string(cell.row) + ' ' + std::to_string(depth));
        best = cell;
        best_at = i;
        alpha = value;
      }
    }
    // A move that finished above the previous best beats it even in an iteration cut short.
    if (stopped_) {
      if (best) result.best = *best;
      result.overrun = overrun_;
      break;
    }
    result.value = alpha;
    if (alpha == WIN_SCORE) {
      result.best = *best;
      break;
    }
    // Every move loses: the longest resistance the last iteration saw stands.
    if (alpha == -WIN_SCORE) {
      result.best = previous ? *previous : *best;
      break;
    }
    result.best = *best;
    previous = best;
    for (int i = best_at; i > 0; --i) root[i] = root[i - 1];
    root[0] = *best;
  }
  return result;
}

}  // namespace Engine
