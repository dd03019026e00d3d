// What a frame shows of a match, read the way the view reads it, for the tests of both the play
// library and the window.
#pragma once
#include <optional>

#include "board/grid.h"
#include "engine/game.h"
#include "shell/match.h"

namespace match_probe {

inline bool over(const ::Shell::Match& m) { return m.game().over(); }
inline ::Shell::Winner winner(const ::Shell::Match& m) { return m.game().winner(); }
inline bool playing(const ::Shell::Match& m) { return m.mode() != ::Shell::Mode::start; }
inline std::optional<Board::Cell> last_move(const ::Shell::Match& m) {
  const auto stone = m.game().last_stone();
  if (!stone) return std::nullopt;
  return stone->cell;
}
// The move number of the stone on (row, col), 0 for none.
inline int number_at(const ::Shell::Match& m, int row, int col) {
  const auto& moves = m.game().moves();
  for (size_t i = 0; i < moves.size(); ++i)
    if (moves[i].cell == Board::Cell{row, col}) return int(i) + 1;
  return 0;
}

}  // namespace match_probe
