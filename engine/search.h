// Depth-limited negamax with fail-hard alpha-beta, the shortlist as move list and a score cache.
#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "board/keys.h"
#include "engine/assess.h"
#include "engine/evaluate.h"
#include "engine/key_table.h"
#include "engine/position.h"
#include "engine/shortlist.h"

namespace Engine {

// Position key -> score for one deepening iteration; emptying it is one stamp increment. A
// later store under the same key replaces the earlier score, as in any map.
class ScoreCache {
 public:
  using Place = KeyTable<int64_t>::Slot*;

  void clear() { table_.clear(); }

  // The stored score, or 0 when there is none (a stored 0 reads the same).
  int64_t probe(Board::Key key) {
    Place place;
    return probe(key, place);
  }
  void store(Board::Key key, int64_t value) { table_.store(key, value); }

  // probe() that also keeps where a store of the key goes, and store() there: for a score
  // computed with no other store in between, as a leaf's is.
  int64_t probe(Board::Key key, Place& place) {
    place = &table_.probe(key);
    return table_.holds(*place, key) ? place->value : 0;
  }
  void store_at(Place place, Board::Key key, int64_t value) { table_.fill(*place, key, value); }

 private:
  // Room for the largest iteration of an early reply without growing; untouched pages cost
  // nothing.
  KeyTable<int64_t> table_{size_t{1} << 17};
};

// The search: the score cache and the work counters are its own; the assessor, the evaluator and
// the shortlist cache belong to the engine, which lends them.
class Search {
 public:
  // The deepest search it takes: far beyond the engine's levels.
  static constexpr int MAX_DEPTH = 64;
  Search(Assessor& assessor, Evaluator& evaluator, Shortlists& shortlists)
      : assessor_(assessor), evaluator_(evaluator), shortlists_(shortlists) {}
  Search(const Search&) = delete;
  Search& operator=(const Search&) = delete;

  // Score of `position` (its grid with the trial stones on it, key `key`) for the side to move;
  // engine_to_move true when the engine is to move. Grid and frontier are restored before it
  // returns.
  int64_t alpha_beta(Position& position, bool engine_to_move, int depth, int64_t alpha,
                     int64_t beta, Board::Key key) {
    if (depth >= MAX_DEPTH) throw std::invalid_argument("search deeper than the search keeps");
    // The assessor reads the grid here, once, and follows the search by pushed stones below.
    path_length_ = 0;
    assessor_read_ = false;
    if (depth > 0) bring_assessor(position);
    ++nodes_;
    if (const int64_t stored = scores_.probe(key)) return stored;
    return unstored(position, engine_to_move, depth, alpha, beta, key, nullptr);
  }

  // The shortlist of `position` under `key`, through the shortlist cache.
  Shortlist shortlist(const Position& position, bool engine_to_move, Board::Key key) {
    return shortlists_.get(position, assessor_, engine_to_move, key);
  }
  // The shortlist built afresh, the cache neither read nor written.
  Shortlist shortlist_uncached(const Position& position, bool engine_to_move) {
    return shortlists_.build_uncached(position, assessor_, engine_to_move);
  }

  // Scores live for one deepening iteration.
  void new_iteration() { scores_.clear(); }
  ScoreCache& scores() { return scores_; }

  uint64_t nodes() const { return nodes_; }    // alpha_beta calls
  uint64_t leaves() const { return leaves_; }  // static evaluations (uncached depth-0 nodes)

 private:
  // alpha_beta() for a node already counted, whose score is not stored. `lent`, when given, is
  // the stone last tried on a grid the assessor is at; this node's shortlist then borrows it.
  int64_t unstored(Position& position, bool engine_to_move, int depth, int64_t alpha, int64_t beta,
                   Board::Key key, const Board::Cell* lent);
  // The loop of a node one level above the leaves: its children scored without placing their
  // stones. Stores the node's score unless a child cuts off.
  int64_t score_leaves(const Position& position, const Shortlist& list, bool engine_to_move,
                       int64_t alpha, int64_t beta, Board::Key key);

  // Brings the assessor to the position's grid: it reads the grid the first time, and from
  // then on takes the stones tried since as pushed stones, which leave_child() takes back.
  void bring_assessor(const Position& position);
  // After a child's search, before its stone leaves the grid.
  void leave_child() {
    --path_length_;
    if (assessor_length_ > path_length_) {
      if (assessor_length_ > assessor_floor_) {
        assessor_.pop();
        --assessor_length_;
      } else {
        assessor_read_ = false;  // it read the grid with this stone on
      }
    }
  }

  // The stones tried on the way down from the top of the search. The assessor read the grid
  // with the first assessor_floor_ of them on it, and holds the next ones up to
  // assessor_length_ pushed.
  struct Tried {
    Board::Cell cell;
    int code;
  };
  Tried path_[MAX_DEPTH];
  int path_length_ = 0;
  bool assessor_read_ = false;
  int assessor_floor_ = 0;
  int assessor_length_ = 0;

  Assessor& assessor_;
  Evaluator& evaluator_;
  Shortlists& shortlists_;
  ScoreCache scores_;
  uint64_t nodes_ = 0;
  uint64_t leaves_ = 0;
};

}  // namespace Engine
