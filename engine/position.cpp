/*
 * Keeps a game's grid, frontier, key and move number in step. A stone is fully recorded by two
 * calls, place for grid, neighbours and number, take_in for frontier flag and key.
 */
#include "engine/position.h"

namespace Engine {

Position::Position(const Board::KeySet& keys, int order)
    : keys_(&keys), standard_(&Board::standard(order)), grid_(order) {
  frontier_.open_all_flags();
}

void Position::new_game(int order) {
  clear_board(order);
  frontier_.clear_list();
  key_ = 0;
  next_move_ = 1;
}

void Position::clear_board(int order) {
  standard_ = &Board::standard(order);
  grid_.reset(order);
  frontier_.open_all_flags();
}

int Position::place(Board::Cell cell, int code) {
  grid_.set(cell, code);
  frontier_.add_neighbours(cell, standard_->neighbourhoods[cell.row][cell.col]);
  return next_move_++;
}

void Position::take_in(Board::Cell cell, int code) {
  frontier_.remove(cell);
  // Xor undoes itself, so taking the same stone in twice would drop it from the key.
  key_ ^= keys_->of(cell, code);
}

int Position::place_opening(Board::Cell cell) {
  key_ ^= keys_->of(cell, Board::ENGINE_STONE);
  return place(cell, Board::ENGINE_STONE);
}

void Position::restore(const State& state, Board::Cell cell) {
  frontier_.list = state.list;
  frontier_.flags = state.flags;
  key_ = state.key;
  next_move_ = state.next_move;
  // State holds no grid, so just this one stone is lifted.
  grid_.set(cell, Board::EMPTY);
}

void Position::swap_sides() {
  for (int r = 0; r < order(); ++r)
    for (int c = 0; c < order(); ++c) {
      const int code = grid_[r][c];
      if (code == Board::EMPTY) continue;
      // Codes 1 and 2 sum to 3, so 3 - 1 gives 2 and 3 - 2 gives 1.
      grid_.set({r, c}, Board::ENGINE_STONE + Board::PLAYER_STONE - code);
      // Cancels the old owner's number and leaves the new one's, whichever side held the stone.
      key_ ^= keys_->engine[r][c] ^ keys_->player[r][c];
    }
}

bool Position::full() const {
  for (int r = 0; r < order(); ++r)
    for (int c = 0; c < order(); ++c)
      if (grid_[r][c] == Board::EMPTY) return false;
  return true;
}

}  // namespace Engine
