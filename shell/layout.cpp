#include "shell/layout.h"

#include <algorithm>
#include <cmath>

namespace Shell {

namespace {

// A press hits a click area when it lies within it or on its right or bottom edge: the areas are
// given by their end points, both of which count.
bool hits(const Layout::Rect& area, int x, int y) {
  return area.x <= x && x <= area.x + area.w && area.y <= y && y <= area.y + area.h;
}
// A press lies inside a drawn rectangle when it lands on one of its pixels.
bool inside(const Layout::Rect& drawn, int x, int y) {
  return drawn.x <= x && x < drawn.x + drawn.w && drawn.y <= y && y < drawn.y + drawn.h;
}
bool chooses(const Layout::Option& option, int x, int y) {
  return hits(option.click, x, y) || inside(option.outline, x, y);
}

}  // namespace

// Every number below is the one of the 800 x 620 window, taken through px(): a position or size
// rounded to the nearest pixel, a rectangle by its edges (so that neighbours stay neighbours), a
// line at least a pixel wide.
Layout::Layout(double scale) : scale_(scale) {
  const auto px = [scale](double v) { return static_cast<int>(std::lround(v * scale)); };
  const auto line = [&](int v) { return std::max(1, px(v)); };
  const auto point = [&](int x, int y) { return Point{px(x), px(y)}; };
  const auto rect = [&](int x, int y, int w, int h) {
    return Rect{px(x), px(y), px(x + w) - px(x), px(y + h) - px(y)};
  };
  const auto label = [&](int x, int y, int size) { return Label{point(x, y), px(size)}; };

  width = px(800);
  height = px(620);
  board = rect(15, 15, 590, 590);
  grid_origin = px(25);
  line_width = line(1);
  // Rounded down: rounded up, twenty lines would add their half pixels past the board's edge.
  const auto spacing = [scale](int v) { return static_cast<int>(std::floor(v * scale)); };
  spacings_ = {spacing(39), spacing(30), spacing(29)};
  grid_numbers = {px(18), px(9), px(3), px(10), px(5), px(7), px(3)};
  // 2.4, 8.4 and 14.3 spacings plus 44, truncated: a pixel or two off lines 4, 10 and 16, which
  // is how the board has always looked.
  star_points = {19, {px(116), px(296), px(473)}, px(5)};
  marker_width = line(3);
  move_number = label(5, 5, 16);
  big_stone_size = px(39);
  small_stone_size = px(30);

  // The panel starts at the board picture's right edge (605) and the grid's top (40).
  author = label(620, 20, 23);
  player_heading = label(615, 240, 30);
  player_name = label(615, 280, 30);
  vs = rect(650, 320, 136, 88);
  engine_name = label(615, 420, 26);
  title = label(615, 460, 26);
  winner_stone = point(620, 75);
  win = label(670, 77, 35);
  draw_white_stone = point(615, 75);
  draw_black_stone = point(655, 75);
  peace = label(695, 75, 35);
  surrender_button = {rect(615, 150, 80, 50), "FF", label(27, 10, 28)};
  draw_button = {rect(710, 150, 80, 50), "PEACE", label(5, 8, 28)};
  restart_button = {rect(650, 540, 100, 50), "RESTART", label(4, 8, 26)};
  undo_button = {rect(615, 500, 80, 36), "UNDO", label(18, 5, 22)};
  first_button = {rect(615, 150, 40, 50), "|<", label(7, 10, 28)};
  back_button = {rect(660, 150, 40, 50), "<", label(13, 10, 28)};
  forward_button = {rect(705, 150, 40, 50), ">", label(13, 10, 28)};
  last_button = {rect(750, 150, 40, 50), ">|", label(7, 10, 28)};
  play_button = {rect(650, 540, 100, 50), "PLAY", label(24, 8, 26)};
  note = label(615, 205, 15);
  note_line_height = px(16);
  note_margin = px(10);
  note_smallest = px(13);
  hint_button = {rect(710, 500, 80, 36), "HINT", label(18, 5, 22)};
  hint_note = label(615, 208, 22);
  name_room = px(800 - 10 - 615);

  status_stone = winner_stone;
  status = label(665, 80, 26);
  result_words = label(665, 77, 30);
  draw_words = label(700, 77, 30);
  five_width = line(3);
  declined = label(615, 118, 22);
  question_box = rect(160, 245, 300, 130);
  question_border = line(3);
  question = Label{{question_box.x + question_box.w / 2, px(262)}, px(28)};
  yes_button = {rect(190, 315, 100, 44), "Yes", label(30, 5, 26)};
  no_button = {rect(330, 315, 100, 44), "No", label(37, 5, 26)};

  start_panel = rect(150, 155, 500, 350);
  name_prompt = label(230, 170, 32);
  name_rule = rect(170, 264, 451, 3);
  side_heading = label(310, 275, 32);
  standard_heading = label(280, 370, 32);
  confirm_hint = label(270, 470, 24);
  confirm_area = rect(265, 468, 275, 32);
  name_line = label(175, 230, 32);
  outline_width = line(5);
  player_black = {rect(290, 320, 80, 50), rect(290, 310, 80, 50), "BLACK", label(295, 320, 28)};
  player_white = {rect(420, 320, 80, 50), rect(420, 310, 80, 50), "WHITE", label(425, 320, 28)};
  standard_15 = {rect(180, 410, 120, 50), rect(180, 410, 120, 50), "15 x 15", label(190, 420, 28)};
  standard_19 = {rect(340, 410, 120, 50), rect(340, 410, 120, 50), "19 x 19", label(350, 420, 28)};
  standard_20 = {rect(510, 410, 120, 50), rect(500, 410, 120, 50), "20 x 20", label(510, 420, 28)};
  name_band = {0, name_line.at.y, width, player_black.outline.y - name_line.at.y};

  options_button = {rect(340, 520, 120, 44), "OPTIONS", label(16, 8, 24)};
  options_panel = rect(100, 25, 600, 570);
  options_title = label(335, 35, 32);
  options_note = label(125, 512, 18);
  options_error = label(125, 540, 16);
  options_done = {rect(580, 532, 100, 44), "DONE", label(22, 6, 26)};
  options_choice_text_size = px(22);
  level = label(722, 428, 18);
  window_width = width;
  window_height = height;
}

// The rows start under the title, 52 pixels apart; their choices 66 apart from x = 290.
Layout::Label Layout::options_row_title(int row) const {
  return Label{{static_cast<int>(std::lround(125 * scale_)),
                static_cast<int>(std::lround((95 + 52 * row + 8) * scale_))},
               static_cast<int>(std::lround(24 * scale_))};
}

Layout::Rect Layout::options_choice(int row, int index) const {
  const auto px = [this](double v) { return static_cast<int>(std::lround(v * scale_)); };
  const int x = 290 + 66 * index, y = 95 + 52 * row;
  return Rect{px(x), px(y), px(x + 60) - px(x), px(y + 40) - px(y)};
}

std::optional<Layout::OptionsChoice> Layout::options_choice_at(int x, int y) const {
  for (int row = 0; row < OPTIONS_ROWS; ++row)
    for (int index = 0; index < OPTIONS_CHOICES; ++index)
      if (inside(options_choice(row, index), x, y)) return OptionsChoice{row, index};
  return std::nullopt;
}

bool Layout::options_done_at(int x, int y) const { return hits(options_done.area, x, y); }

bool Layout::options_button_at(int x, int y) const { return hits(options_button.area, x, y); }
bool Layout::confirm_hint_at(int x, int y) const { return hits(confirm_area, x, y); }

Layout Layout::fitted(int window_width, int window_height) {
  const double scale = std::max(1.0, std::min(window_width / 800.0, window_height / 620.0));
  Layout layout(scale);
  // At the scale that fits, one side fills the window and the other leaves even bars.
  layout.origin = {std::max(0, (window_width - layout.width) / 2),
                   std::max(0, (window_height - layout.height) / 2)};
  layout.window_width = window_width;
  layout.window_height = window_height;
  return layout;
}

Layout::StoneShape Layout::stone_shape(int order) const {
  // The intersection lies ceil(spacing / 2) right of and below the cell's corner, and the lines
  // through it are line_width pixels wide from there; radii 14 and 18 at scale 1.
  const Point corner = cell_corner(order, {0, 0}), at = intersection(order, {0, 0});
  return StoneShape{stone_size(order), at.x - corner.x + line_width / 2.0,
                    (order == 15 ? 18 : 14) * scale_};
}

double largest_step_within(int area_width, int area_height) {
  double chosen = SCALE_STEPS.front();
  for (double step : SCALE_STEPS) {
    const Layout layout(step);
    if (layout.width <= 0.85 * area_width && layout.height <= 0.85 * area_height) chosen = step;
  }
  return chosen;
}

double scale_that_fits(double scale, int area_width, int area_height) {
  const auto fits = [&](double step) {
    const Layout layout(step);
    return layout.width <= area_width && layout.height <= area_height;
  };
  if (fits(scale)) return scale;
  double chosen = SCALE_STEPS.front();
  for (double step : SCALE_STEPS)
    if (step < scale && fits(step)) chosen = step;
  return chosen;
}

int Layout::spacing(int order) const { return spacings_[Board::order_index(order)]; }

int Layout::stone_size(int order) const { return order == 15 ? big_stone_size : small_stone_size; }

Layout::Rect Layout::grid_frame(int order) const {
  const int side = (order - 1) * spacing(order) + 3 * line_width;
  return Rect{grid_origin - line_width, grid_origin - line_width, side, side};
}

Layout::Point Layout::intersection(int order, Board::Cell cell) const {
  return Point{board.x + line_in_picture(order, cell.col),
               board.y + line_in_picture(order, cell.row)};
}

Layout::Point Layout::cell_corner(int order, Board::Cell cell) const {
  // The intersection less half a spacing, truncated.
  const int s = spacing(order);
  return Point{static_cast<int>(board.x + (cell.col - 0.5) * s + grid_origin),
               static_cast<int>(board.y + (cell.row - 0.5) * s + grid_origin)};
}

std::optional<Board::Cell> Layout::cell_at(int order, int x, int y) const {
  // Floor rounding: a point up to half a spacing before the first line still counts.
  const int s = spacing(order);
  const auto line = [&](int v, int origin) {
    return static_cast<int>(std::floor((v - origin - grid_origin + s / 2.0) / s));
  };
  const int col = line(x, board.x), row = line(y, board.y);
  if (col < 0 || col >= order || row < 0 || row >= order) return std::nullopt;
  return Board::Cell{row, col};
}

Layout::ReplayControl Layout::replay_control_at(int x, int y) const {
  if (hits(first_button.area, x, y)) return ReplayControl::first;
  if (hits(back_button.area, x, y)) return ReplayControl::back;
  if (hits(forward_button.area, x, y)) return ReplayControl::forward;
  if (hits(last_button.area, x, y)) return ReplayControl::last;
  if (hits(play_button.area, x, y)) return ReplayControl::play;
  return ReplayControl::none;
}

Layout::Control Layout::control_at(int x, int y) const {
  if (hits(surrender_button.area, x, y)) return Control::surrender;
  if (hits(draw_button.area, x, y)) return Control::draw;
  if (hits(restart_button.area, x, y)) return Control::restart;
  if (hits(undo_button.area, x, y)) return Control::undo;
  if (hits(hint_button.area, x, y)) return Control::hint;
  return Control::none;
}

Layout::Answer Layout::answer_at(int x, int y) const {
  if (hits(yes_button.area, x, y)) return Answer::yes;
  if (hits(no_button.area, x, y)) return Answer::no;
  return Answer::none;
}

Layout::Choice Layout::choice_at(int x, int y) const {
  if (chooses(player_white, x, y)) return Choice::player_white;
  if (chooses(player_black, x, y)) return Choice::player_black;
  if (chooses(standard_15, x, y)) return Choice::standard_15;
  if (chooses(standard_19, x, y)) return Choice::standard_19;
  if (chooses(standard_20, x, y)) return Choice::standard_20;
  return Choice::none;
}

}  // namespace Shell
