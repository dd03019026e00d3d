// The board picture (painted once per set-up) and the stones, marker and move numbers (every
// frame).
#include <string>

#include "board/grid.h"
#include "shell/layout.h"
#include "shell/view.h"

namespace Shell {

namespace {

constexpr SDL_Color BOARD_COLOUR{241, 178, 75, 255};
constexpr SDL_Color LINE_COLOUR{0, 0, 0, 255};
constexpr SDL_Color LABEL_COLOUR{220, 20, 60, 255};
constexpr SDL_Color NUMBER_COLOUR{241, 148, 194, 255};
constexpr SDL_Color MARKER_COLOUR{128, 0, 128, 255};
constexpr int MARKER_WIDTH = 3;
// Star points of the 19 x 19 board: 2.4, 8.4 and 14.3 spacings plus 44, truncated. They sit a
// pixel or two off lines 4, 10 and 16, which is how the board has always looked.
constexpr int STAR_POINTS[3] = {116, 296, 473};
constexpr int STAR_RADIUS = 5;

}  // namespace

SDL_Surface* View::stone(bool black, int order) const {
  if (order == 15) return black ? images_.black_15.get() : images_.white_15.get();
  return black ? images_.black.get() : images_.white.get();
}

void View::draw_board(const Match& match) {
  board_setup_ = match.setups();
  board_order_ = match.order();
  const int order = match.order(), size = match.spacing();
  // The marker is made anew so that it always matches the current spacing.
  marker_ = make_surface(size, size);
  fill(marker_.get(), {0, 0, 0, 255});
  set_colour_key(marker_.get(), {0, 0, 0, 255});
  draw_rect_outline(marker_.get(), 0, 0, size, size, MARKER_WIDTH, MARKER_COLOUR);

  SDL_Surface* s = board_.get();
  fill(s, BOARD_COLOUR);
  const int last = Layout::GRID_ORIGIN + (order - 1) * size;
  for (int k = 0; k < order; ++k) {
    const int p = Layout::GRID_ORIGIN + k * size;
    fill_rect(s, Layout::GRID_ORIGIN, p, last - Layout::GRID_ORIGIN + 1, 1, LINE_COLOUR);
    fill_rect(s, p, Layout::GRID_ORIGIN, 1, last - Layout::GRID_ORIGIN + 1, LINE_COLOUR);
    const std::string number = std::to_string(k + 1);
    const bool one_digit = k + 1 < 10;
    text_.draw_text(s, one_digit ? 9 : 3, p - 10, number, 18, LABEL_COLOUR);
    text_.draw_text(s, one_digit ? p - 5 : p - 7, 3, number, 18, LABEL_COLOUR);
  }
  if (order == 19)
    for (int sx : STAR_POINTS)
      for (int sy : STAR_POINTS) draw_disc(s, sx, sy, STAR_RADIUS, LINE_COLOUR);
  // One pixel outside the outermost lines on every side.
  draw_rect_outline(s, 24, 24, last - 22, last - 22, 1, LINE_COLOUR);
}

void View::draw_stones(const Match& match, SDL_Surface* target) {
  const int n = match.order(), size = match.spacing();
  SDL_Surface* black_pic = stone(true, n);
  SDL_Surface* white_pic = stone(false, n);
  const Board::Grid& grid = match.grid();
  for (int row = 0; row < n; ++row) {
    for (int col = 0; col < n; ++col) {
      const int code = grid[row][col];
      // The top-left corner of the cell's square: the intersection less half a spacing, truncated.
      const int tx = static_cast<int>(Layout::BOARD.x + (col - 0.5) * size + Layout::GRID_ORIGIN);
      const int ty = static_cast<int>(Layout::BOARD.y + (row - 0.5) * size + Layout::GRID_ORIGIN);
      if (code != Board::EMPTY) {
        const bool black = (code == Board::ENGINE_STONE) == match.engine_plays_black();
        blit(black ? black_pic : white_pic, target, tx, ty);
      }
      if (match.last_move && match.last_move->row == row && match.last_move->col == col)
        blit(marker_.get(), target, tx, ty);
      if (const int number = match.move_numbers[row][col]; number != 0)
        text_.draw_text(target, tx + 5, ty + 5, std::to_string(number), 16, NUMBER_COLOUR);
    }
  }
}

}  // namespace Shell
