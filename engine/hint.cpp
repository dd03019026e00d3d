#include "engine/hint.h"

namespace Engine {

Hint::Hint() {
  engine_.set_diagnostic_sink([this](std::string_view line) { lines_.emplace_back(line); });
}

std::optional<Board::Cell> Hint::suggest(const Game& game) {
  lines_.clear();
  // In the copy the opponent's stones are the engine's: the engine's own choice is the hint.
  Position swapped = game.position();
  swapped.swap_sides();
  // The opening replies read the other side's last stone, here the game engine's.
  const std::optional<Stone> last = game.last_stone();
  const Board::Cell answered = last ? last->cell : swapped.standard().centre;
  if (const auto cell = engine_.try_choose_move(swapped, answered)) return cell;
  return nearest_empty_to_centre(swapped);
}

std::optional<Board::Cell> nearest_empty_to_centre(const Position& position) {
  const Board::Cell centre = position.standard().centre;
  std::optional<Board::Cell> best;
  int best_distance = 0;
  for (int r = 0; r < position.order(); ++r)
    for (int c = 0; c < position.order(); ++c) {
      if (!position.is_empty({r, c})) continue;
      const int dr = r - centre.row, dc = c - centre.col;
      const int distance = dr * dr + dc * dc;
      if (!best || distance < best_distance) {
        best = Board::Cell{r, c};
        best_distance = distance;
      }
    }
  return best;
}

}  // namespace Engine
