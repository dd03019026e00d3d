// Continuing a game from a record: the position at a chosen move, reached so that the engine plays
// on from there exactly as it did in the game recorded.
#pragma once
#include <optional>
#include <vector>

#include "engine/game.h"
#include "engine/record.h"

namespace Engine {

// The stones of the record's first k moves, the engine's side given the engine's code.
std::vector<Stone> stones_of(const Record& record, int k, bool engine_black);

// Brings a game to move k of one of the game's own records. The engine's later replies depend
// on every search before them (the shortlist cache lives for the whole game), so the record is
// played again: the player's stones as recorded, the engine's moves searched anew and checked
// against the record. At the first that differs (another level, another key file) the position
// is set up as the brain's BOARD does instead, without that history.
class Replay {
 public:
  // Starts a new game in `game` on the record's board, the engine playing black or white. The
  // game outlives the replay; the record is copied.
  Replay(Game& game, Record record, int k, bool engine_black);

  // Plays the record on up to and including its next engine move (one search). False once
  // move k is reached.
  bool step();
  bool done() const { return next_ >= k_ || mismatch_.has_value(); }
  // How many of the record's moves stand on the board.
  int played() const { return mismatch_ ? k_ : next_; }
  int target() const { return k_; }
  // The first engine move (counted from 1) that came out otherwise than recorded.
  std::optional<int> mismatch() const { return mismatch_; }

 private:
  Game* game_;  // a pointer, so that a replay can be assigned afresh
  Record record_;
  int k_;
  bool engine_black_;
  int next_ = 0;  // the next move to play, counted from 0
  std::optional<int> mismatch_;
};

}  // namespace Engine
