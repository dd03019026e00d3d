// The position of one game: grid, standard, frontier, key and move number. Every change a
// game makes goes through these operations, so the shell, the brain and the tests keep the same
// bookkeeping in the same order.
#pragma once
#include "board/grid.h"
#include "board/keys.h"
#include "board/standard.h"
#include "engine/frontier.h"

namespace Engine {

class Position {
 public:
  explicit Position(const Board::KeySet& keys, int order = 19);

  // A new game: empty grid of the standard `order`, empty frontier list with every flag 1,
  // key 0, the next stone numbered 1.
  void new_game(int order);
  // An empty grid of the standard `order` with every frontier flag 1, as the start screen shows
  // it; the frontier list, the key and the move number wait for the next new game.
  void clear_board(int order);
  // The next stone is numbered 1 again (a restart, before the next new game).
  void restart_move_numbers() { next_move_ = 1; }

  // A stone on the grid with the next move number (returned), its neighbours into the frontier.
  int place(Board::Cell cell, int code);
  // A placed or chosen stone taken into the search's view: out of the frontier (flag 0) and
  // into the key. The two commute, so a stone may be taken in before it is placed.
  void take_in(Board::Cell cell, int code);
  // The engine's first stone (its move number returned): into the key, then placed, but left a free
  // cell in the frontier's flags, which is what the opening replies that follow expect.
  int place_opening(Board::Cell cell);

  // A stone the search tries and takes back: the trial changes grid and frontier only; the
  // caller carries the key. try_stone returns what undo_trial needs.
  struct Trial {
    int added;          // cells the stone brought into the frontier list
    bool was_free;      // the cell's own flag was 1 (a cell outside the list)
    uint32_t taken[5];  // the flags the stone's neighbours cleared, by row
  };
  Trial try_stone(Board::Cell cell, int code) {
    grid_.set(cell, code);
    Trial trial;
    trial.was_free = frontier_.flags(cell);
    frontier_.flags.set(cell, 0);
    trial.added =
        frontier_.add_neighbours(cell, standard_->neighbourhoods[cell.row][cell.col], trial.taken);
    return trial;
  }
  void undo_trial(Board::Cell cell, const Trial& trial) {
    grid_.set(cell, Board::EMPTY);
    frontier_.undo(cell, trial.added, trial.taken);
    // The search's moves come from the list, whose cells have flag 0 already; only a move from
    // a shortlist of another position (colliding keys) can find it 1.
    if (trial.was_free) frontier_.flags.set(cell, 1);
  }

  // Every stone changes hands and the key follows: the position as the other side sees it. The
  // frontier does not depend on the stones' codes.
  void swap_sides();

  // Everything a stone changes besides its cell, for taking stones back.
  struct State {
    FrontierList list;
    FrontierFlags flags;
    Board::Key key;
    int next_move;
  };
  State state() const { return {frontier_.list, frontier_.flags, key_, next_move_}; }
  // Back to `state`, with `cell` emptied (the stone placed since it was taken).
  void restore(const State& state, Board::Cell cell);

  const Board::Grid& grid() const { return grid_; }
  const Board::Standard& standard() const { return *standard_; }
  int order() const { return grid_.order(); }
  const Board::KeySet& keys() const { return *keys_; }
  const Frontier& frontier() const { return frontier_; }
  Board::Key key() const { return key_; }
  int next_move() const { return next_move_; }
  bool is_empty(Board::Cell cell) const {
    return grid_.contains(cell) && grid_.at(cell) == Board::EMPTY;
  }
  // True when no empty cell is left.
  bool full() const;

 private:
  const Board::KeySet* keys_;
  const Board::Standard* standard_;
  Board::Grid grid_;
  Frontier frontier_;
  Board::Key key_ = 0;
  int next_move_ = 1;
};

}  // namespace Engine
