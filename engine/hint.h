// A hint: the engine's choice for its opponent's side, as it would play in the opponent's place.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/driver.h"
#include "engine/game.h"

namespace Engine {

class Hint {
 public:
  Hint();
  Hint(const Hint&) = delete;
  Hint& operator=(const Hint&) = delete;

  // The cell the engine would play for the opponent, who is to move in `game`. An engine of its
  // own searches a copy of the position with the colours swapped, so the game's engine, its
  // caches and its position stay exactly as they were. A position whose root offers no move
  // (the empty board) gets the empty cell nearest the centre. Nothing when the board is full.
  std::optional<Board::Cell> suggest(const Game& game);

  // A new game: the shortlists of the last one are forgotten.
  void new_game() { engine_.new_game(); }
  // The diagnostic lines of the last search; they never reach standard output.
  const std::vector<std::string>& lines() const { return lines_; }
  Driver& engine() { return engine_; }

 private:
  Driver engine_;
  std::vector<std::string> lines_;
};

// The empty cell nearest the board's centre (ties: the first in row order), or nothing on a full
// board.
std::optional<Board::Cell> nearest_empty_to_centre(const Position& position);

}  // namespace Engine
