// The board picture (painted once per setting) and the stones, marker and move numbers (every
// frame).
#include <string>

#include "board/grid.h"
#include "shell/app_state.h"
#include "shell/controller.h"
#include "shell/text.h"

namespace Shell {

namespace {

constexpr SDL_Color BOARD_COLOUR{241, 178, 75, 255};
constexpr SDL_Color LINE_COLOUR{0, 0, 0, 255};
constexpr SDL_Color LABEL_COLOUR{220, 20, 60, 255};
constexpr SDL_Color NUMBER_COLOUR{241, 148, 194, 255};
// Star points of the 19 x 19 board: 2.4, 8.4 and 14.3 spacings plus 44, truncated. They sit a
// pixel or two off lines 4, 10 and 16, which is how the board has always looked.
constexpr int STAR_POINTS[3] = {116, 296, 473};
constexpr int STAR_RADIUS = 5;

}  // namespace

void Gobang::draw_board() {
  ++board_version_;
  SDL_Surface* s = board.get();
  fill(s, BOARD_COLOUR);
  const int order = position->order();
  const int size = position->standard().spacing;
  const int last = GRID_ORIGIN_X + (order - 1) * size;
  for (int k = 0; k < order; ++k) {
    const int p = GRID_ORIGIN_X + k * size;
    fill_rect(s, GRID_ORIGIN_X, p, last - GRID_ORIGIN_X + 1, 1, LINE_COLOUR);
    fill_rect(s, p, GRID_ORIGIN_Y, 1, last - GRID_ORIGIN_Y + 1, LINE_COLOUR);
    const std::string number = std::to_string(k + 1);
    const bool one_digit = k + 1 < 10;
    show_font(s, one_digit ? 9 : 3, p - 10, number, 18, LABEL_COLOUR);
    show_font(s, one_digit ? p - 5 : p - 7, 3, number, 18, LABEL_COLOUR);
  }
  if (order == 19)
    for (int sx : STAR_POINTS)
      for (int sy : STAR_POINTS) draw_disc(s, sx, sy, STAR_RADIUS, LINE_COLOUR);
  // One pixel outside the outermost lines on every side.
  draw_rect_outline(s, 24, 24, last - 22, last - 22, 1, LINE_COLOUR);
}

void Gobang::draw_chess(SDL_Surface* target) {
  const int n = position->order(), size = position->standard().spacing;
  const Board::Grid& grid = position->grid();
  for (int row = 0; row < n; ++row) {
    for (int col = 0; col < n; ++col) {
      const int code = grid[row][col];
      // The top-left corner of the cell's square: the intersection less half a spacing, truncated.
      const int tx = static_cast<int>(x0 + (col - 0.5) * size + GRID_ORIGIN_X);
      const int ty = static_cast<int>(y0 + (row - 0.5) * size + GRID_ORIGIN_Y);
      if (code != Board::EMPTY) {
        const bool black = (code == Board::ENGINE_STONE) == position->engine_plays_black();
        blit(black ? black_pic : white_pic, target, tx, ty);
      }
      if (last_move && last_move->row == row && last_move->col == col)
        blit(last_move_box.get(), target, tx, ty);
      if (grid_number[row][col] != 0)
        show_font(target, tx + 5, ty + 5, std::to_string(grid_number[row][col]), 16, NUMBER_COLOUR);
    }
  }
}

}  // namespace Shell
