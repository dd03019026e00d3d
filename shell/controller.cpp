#include "shell/controller.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "board/keys.h"
#include "engine/driver.h"
#include "engine/frontier.h"
#include "engine/shortlist.h"
#include "shell/app_state.h"

namespace Shell {

namespace {

constexpr SDL_Color MARKER_COLOUR{128, 0, 128, 255};
constexpr int MARKER_WIDTH = 3;

// The cell whose intersection lies within half a spacing of window coordinate v (floor rounding,
// so a point up to half a spacing before the first line still counts); may be off the board.
int cell_of(int v, int origin) {
  return static_cast<int>(
      std::floor((v - origin - Board::board_x0 + Board::board_size / 2.0) / Board::board_size));
}

}  // namespace

double (*now_seconds)() = steady_seconds;

double steady_seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool board_full() {
  for (int r = 0; r < Board::board_order; ++r)
    for (int c = 0; c < Board::board_order; ++c)
      if (Board::public_grid[r][c] == Board::GRID_NULL) return false;
  return true;
}

Gobang::Gobang() : board(make_surface(board_width, board_height)) { draw_init(); }

void Gobang::draw_init() {
  Board::activate_tables(Board::board_order);
  if (Board::board_order == 15) {
    black_pic = Shell::black_pic_15.get();
    white_pic = Shell::white_pic_15.get();
  } else {
    black_pic = Shell::black_pic.get();
    white_pic = Shell::white_pic.get();
  }
  // The marker is made anew so that it always matches the current spacing.
  last_move_box = make_surface(Board::board_size, Board::board_size);
  fill(last_move_box.get(), {0, 0, 0, 255});
  set_colour_key(last_move_box.get(), {0, 0, 0, 255});
  draw_rect_outline(last_move_box.get(), 0, 0, Board::board_size, Board::board_size, MARKER_WIDTH,
                    MARKER_COLOUR);
  first_shinning_time = now_seconds();
  is_shinning = 1;
  last_move.reset();
  grid_init();
  draw_board();
  Engine::get_new_is_in_huge_may_go();
}

void Gobang::grid_init() {
  Engine::clear_find_suit_hash_list();
  Board::public_grid.reset(Board::board_order);
  grid_number = {};
}

void Gobang::add_step(int x, int y, int color) {
  Board::public_grid.set(y, x, color);
  grid_number[y][x] = Board::STEP;
  last_move = Board::Cell{static_cast<int8_t>(y), static_cast<int8_t>(x)};
  ++Board::STEP;
  Engine::add_may_go(x, y);
}

void Gobang::end_game(Winner w) {
  winner = w;
  sysStat = 1;
}

void Gobang::play_turn(int col, int row) {
  add_step(col, row, Board::grid_white);
  // Show the player's stone before the engine starts thinking; nothing is drawn until it answers.
  draw(screen);
  present();
  if (Board::is_five(Board::public_grid, col, row, Board::grid_white))
    return end_game(Winner::player);
  // A full board without five is a draw; the engine has nowhere left to play.
  if (board_full()) return end_game(Winner::both);

  const auto [x, y] = Engine::make_move(col, row);
  add_step(x, y, Board::grid_black);
  std::fputs(SEPARATOR, stdout);
  std::fflush(stdout);
  if (Board::is_five(Board::public_grid, x, y, Board::grid_black)) return end_game(Winner::engine);
  if (board_full()) end_game(Winner::both);
}

void Gobang::mouse_down(int mx, int my) {
  if (is_start) {
    // All three are offered the point; RESTART acts only once the game is over.
    surrunder->click(mx, my);
    peace->click(mx, my);
    the_restart->click(mx, my);
    // A restart above has already returned to the start screen, so this tests afresh and the
    // start screen below sees the same click.
    if (sysStat != 1) {
      const int col = cell_of(mx, x0), row = cell_of(my, y0);
      const int n = Board::board_order;
      if (col >= 0 && col < n && row >= 0 && row < n &&
          Board::public_grid[row][col] == Board::GRID_NULL)
        play_turn(col, row);
    }
  }
  if (!is_start) {
    const auto in = [&](int x_from, int x_to, int y_from, int y_to) {
      return x_from <= mx && mx <= x_to && y_from <= my && my <= y_to;
    };
    if (in(420, 500, 320, 370))
      Board::is_black = true;
    else if (in(290, 370, 320, 370))
      Board::is_black = false;
    else if (in(180, 300, 410, 460))
      Board::set_standard(15);
    else if (in(340, 460, 410, 460))
      Board::set_standard(19);
    else if (in(510, 630, 410, 460))
      Board::set_standard(20);
    draw_init();
  }
}

void Gobang::eventkey(SDL_Keycode key) {
  if (is_start) return;
  if (key == SDLK_RETURN) {
    Board::current_special_number = 0;
    is_start = true;
    Board::STEP = 1;
    Engine::reset_huge_may_go();
    draw_init();
    if (Board::is_black) {
      const auto [col, row] = Board::first_step();
      Board::current_special_number ^= Board::zobrist_b[row][col];
      add_step(col, row, Board::grid_black);
    }
  } else if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9) ||
             key == SDLK_SPACE) {
    player_name += static_cast<char>(key);
  } else if (key == SDLK_BACKSPACE) {
    if (!player_name.empty()) player_name.pop_back();
  }
}

void surrunder_click() {
  if (gobang->sysStat == 1) return;
  gobang->sysStat = 1;
  gobang->winner = Winner::engine;
  gobang->draw(screen);
}

void peace_click() {
  if (gobang->sysStat == 1) return;
  gobang->sysStat = 1;
  gobang->winner = Winner::both;
  gobang->draw(screen);
}

void restart() {
  if (gobang->sysStat != 1) return;
  // A fresh controller in the same place: new board picture, start screen, empty name. The
  // standard and side stay as they were.
  *gobang = Gobang();
  Board::STEP = 1;
}

}  // namespace Shell
