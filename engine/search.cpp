#include "engine/search.h"

namespace Engine {

void Search::bring_assessor(const Position& position) {
  if (!assessor_read_ || path_length_ - assessor_floor_ > Assessor::MAX_PUSHED) {
    assessor_.sums(position.grid());
    assessor_read_ = true;
    assessor_floor_ = assessor_length_ = path_length_;
    return;
  }
  for (; assessor_length_ < path_length_; ++assessor_length_)
    assessor_.push(path_[assessor_length_].cell, path_[assessor_length_].code);
}

int64_t Search::score_leaves(const Position& position, const Shortlist& list, bool engine_to_move,
                             int64_t alpha, int64_t beta, Board::Key key) {
  const int code = engine_to_move ? Board::ENGINE_STONE : Board::PLAYER_STONE;
  const auto& keys = engine_to_move ? position.keys().engine : position.keys().player;
  bool caught_up = false;  // the evaluator is at this grid, which scoring leaves never writes
  for (const Entry& e : list) {
    const Board::Cell cell{e.row, e.col};
    if (position.grid().at(cell) != Board::EMPTY) continue;  // as in alpha_beta()
    // The child is a leaf: the same steps as its own call, scored without placing the stone.
    const Board::Key child = key ^ keys[e.row][e.col];
    ++nodes_;
    ScoreCache::Place place;
    int64_t score = scores_.probe(child, place);
    if (!score) {
      ++leaves_;
      if (!caught_up) {
        evaluator_.catch_up(position.grid());
        caught_up = true;
      }
      score = evaluator_.evaluate_leaf(position.grid(), cell, code);
      scores_.store_at(place, child, score);
    }
    const int64_t value = -score;
    if (value > alpha) {
      if (value >= beta) return beta;
      alpha = value;
    }
  }
  scores_.store(key, alpha);
  return alpha;
}

int64_t Search::unstored(Position& position, bool engine_to_move, int depth, int64_t alpha,
                         int64_t beta, Board::Key key, const Board::Cell* lent) {
  if (depth == 0) {
    ++leaves_;
    const int64_t score = evaluator_.evaluate(position.grid());
    scores_.store(key, score);
    return score;
  }
  Shortlist list;
  if (lent) {
    list = shortlists_.get_lent(position, assessor_, engine_to_move, key, *lent,
                                engine_to_move ? Board::PLAYER_STONE : Board::ENGINE_STONE);
  } else if (const Shortlist* hit = shortlists_.find(key)) {
    list = *hit;
  } else {
    bring_assessor(position);
    list = shortlists_.build_from(position, assessor_.last_sums(), engine_to_move, key);
  }
  if (list.forced_win) {
    scores_.store(key, WIN_SCORE);
    return WIN_SCORE;
  }
  if (depth == 1) return score_leaves(position, list, engine_to_move, alpha, beta, key);
  const int code = engine_to_move ? Board::ENGINE_STONE : Board::PLAYER_STONE;
  const auto& keys = engine_to_move ? position.keys().engine : position.keys().player;
  // Children one level above the leaves build their shortlists with their stone lent to the
  // assessor, which stays at this grid: it is brought here when the first of them needs one.
  bool assessor_here = false;
  for (const Entry& e : list) {
    const Board::Cell cell{e.row, e.col};
    // A cached list may belong to another position under the same key (keys collide); its
    // taken cells are no moves here.
    if (position.grid().at(cell) != Board::EMPTY) continue;
    const Board::Key child = key ^ keys[e.row][e.col];
    // A child whose score is stored is counted and answers at once: its stone need not be
    // placed.
    ++nodes_;
    int64_t value = -scores_.probe(child);
    if (!value) {
      if (depth == 2 && !assessor_here && !shortlists_.cached(child)) {
        bring_assessor(position);
        assessor_here = true;
      }
      path_[path_length_++] = Tried{cell, code};
      const Position::Trial trial = position.try_stone(cell, code);
      value = -unstored(position, !engine_to_move, depth - 1, -beta, -alpha, child,
                        assessor_here ? &cell : nullptr);
      // Taken back before the window test, so a cut-off leaves nothing behind.
      leave_child();
      position.undo_trial(cell, trial);
    }
    if (value > alpha) {
      if (value >= beta) return beta;
      alpha = value;
    }
  }
  scores_.store(key, alpha);
  return alpha;
}

}  // namespace Engine
