// The board picture (painted once per set-up) and the stones, marker and move numbers (every
// frame).
#include <optional>
#include <string>
#include <vector>

#include "board/grid.h"
#include "shell/layout.h"
#include "shell/palette.h"
#include "shell/view.h"

namespace Shell {

namespace {

// An outline along the inside of a square of `size`, on a transparent surface.
Surface make_square_outline(int size, int width, SDL_Color colour) {
  // The whole square is filled with the key colour, which a blit leaves out, so only the outline
  // covers what lies beneath. An outline in the key colour itself would vanish.
  Surface s = make_surface(size, size);
  fill(s.get(), Palette::OUTLINE_KEY);
  set_colour_key(s.get(), Palette::OUTLINE_KEY);
  draw_rect_outline(s.get(), 0, 0, size, size, width, colour);
  return s;
}

}  // namespace

// Order 20 falls back to the pictures of the remaining orders when black_20 is empty. Only the
// black picture is tested, so both pictures for 20 must be present or absent together. The surface
// returned still belongs to images_.
SDL_Surface* View::stone(bool black, int order) const {
  if (order == 15) return black ? images_.black_15.get() : images_.white_15.get();
  if (order == 20 && images_.black_20)
    return black ? images_.black_20.get() : images_.white_20.get();
  return black ? images_.black.get() : images_.white.get();
}

void View::number_moves(const Engine::Game& game, MoveNumbers& numbers) {
  // Zero means "no number", so clearing first also drops the numbers of moves since taken back.
  // The first move gets 1; if a cell came up twice, the later number would stay.
  numbers = {};
  const std::vector<Engine::Move>& moves = game.moves();
  for (size_t i = 0; i < moves.size(); ++i)
    numbers[moves[i].cell.row][moves[i].cell.col] = int(i) + 1;
}

// Paints the parts that stay the same between moves into board_ and notes the set-up and order
// they stand for. draw_stones blits the two markers made here, so this has to run before it
// whenever the order changes.
void View::draw_board(const Match& match) {
  board_setup_ = match.setups();
  board_order_ = match.game().order();
  const Layout& l = layout_;
  const int order = board_order_, size = l.spacing(order);
  // The markers are made anew so that they always match the current spacing.
  marker_ = make_square_outline(size, l.marker_width, Palette::LAST_MOVE);
  five_marker_ = make_square_outline(size, l.five_width, Palette::FIVE);

  SDL_Surface* s = board_.get();
  fill(s, Palette::BOARD);
  const int first = l.line_in_picture(order, 0);
  // Reaches from the near edge of the first line to the far edge of the last, so that the lines
  // close the corner. With lines at 25 and 585 and a width of 1, the length is 561 and covers
  // pixels 25 to 585.
  const int length = l.line_in_picture(order, order - 1) - first + l.line_width;
  const Layout::GridNumbers& numbers = l.grid_numbers;
  for (int k = 0; k < order; ++k) {
    // The grid is square, so one offset serves as the y of a row line and as the x of a column
    // line.
    const int p = l.line_in_picture(order, k);
    fill_rect(s, first, p, length, l.line_width, Palette::GRID_LINE);
    fill_rect(s, p, first, l.line_width, length, Palette::GRID_LINE);
    const std::string number = std::to_string(k + 1);
    // Two-digit numbers are wider and need their own offsets: k = 8 prints 9 with the first set, k
    // = 9 prints 10 with the second.
    const bool one_digit = k + 1 < 10;
    text_.draw_text(s, one_digit ? numbers.row_x_one_digit : numbers.row_x_two_digits,
                    p - numbers.row_above_line, number, numbers.size, Palette::GRID_NUMBER);
    text_.draw_text(
        s, p - (one_digit ? numbers.column_left_one_digit : numbers.column_left_two_digits),
        numbers.column_y, number, numbers.size, Palette::GRID_NUMBER);
  }
  // The layout holds star points for one order only. Each value in the list is paired with each as
  // x and y, so three values give nine discs.
  if (order == l.star_points.order)
    for (int sx : l.star_points.at)
      for (int sy : l.star_points.at)
        draw_disc(s, sx, sy, l.star_points.radius, Palette::GRID_LINE);
  const Layout::Rect frame = l.grid_frame(order);
  draw_rect_outline(s, frame.x, frame.y, frame.w, frame.h, l.line_width, Palette::GRID_LINE);
}

// What is drawn later covers what came before: on each cell the stone, then the last-move marker,
// then the number. The hint and the winning line follow after all cells.
void View::draw_stones(const Match& match, SDL_Surface* target) {
  const Engine::Game& game = match.game();
  const int n = game.order();
  SDL_Surface* black_pic = stone(true, n);
  SDL_Surface* white_pic = stone(false, n);
  const Board::Grid& grid = game.position().grid();
  // Worked out again for each frame, so the numbers follow the move list after an undo without
  // separate upkeep.
  number_moves(game, move_numbers_);
  const std::optional<Engine::Stone> last = game.last_stone();
  const Layout::Label& number_label = layout_.move_number;
  for (int row = 0; row < n; ++row) {
    for (int col = 0; col < n; ++col) {
      const int code = grid[row][col];
      const Layout::Point corner = layout_.cell_corner(n, Board::Cell{row, col});
      if (code != Board::EMPTY) {
        // The grid stores whose stone it is, not its colour. If the engine plays white, an
        // opponent's stone gives false == false, which is true, so it is black; an engine stone
        // gives true == false, so it is white.
        const bool black = (code == Board::ENGINE_STONE) == game.engine_plays_black();
        blit(black ? black_pic : white_pic, target, corner.x, corner.y);
      }
      if (last && last->cell.row == row && last->cell.col == col)
        blit(marker_.get(), target, corner.x, corner.y);
      const int number = move_numbers_[row][col];
      if (number == 0) continue;
      const std::string text = std::to_string(number);
      // Without the status option the number sits at the layout's fixed offset in one colour. With
      // it, the number is centred on the stone and coloured to stand out against it.
      if (!match.options().status) {
        text_.draw_text(target, corner.x + number_label.at.x, corner.y + number_label.at.y, text,
                        number_label.size, Palette::MOVE_NUMBER);
        continue;
      }
      const bool black = (code == Board::ENGINE_STONE) == game.engine_plays_black();
      const int side = layout_.stone_size(n);
      // Half the space left over goes before the text: a stone 30 wide with text 14 wide starts it
      // 8 pixels in. The height works the same way.
      text_.draw_text(target, corner.x + (side - text_.width_of(text, number_label.size)) / 2,
                      corner.y + (side - text_.text_height(number_label.size)) / 2, text,
                      number_label.size,
                      black ? Palette::NUMBER_ON_BLACK : Palette::NUMBER_ON_WHITE);
    }
  }
  // The disc is placed by its centre, hence the intersection here and not the cell corner that the
  // blits use.
  if (const auto hint = match.hint()) {
    const Layout::Point at = layout_.intersection(n, *hint);
    draw_disc(target, at.x, at.y, layout_.hint_marker_radius(n), Palette::HINT);
  }
  if (match.options().status)
    for (const Board::Cell& c : game.winning_line()) {
      const Layout::Point corner = layout_.cell_corner(n, c);
      blit(five_marker_.get(), target, corner.x, corner.y);
    }
}

}  // namespace Shell
