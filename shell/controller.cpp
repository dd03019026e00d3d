#include "shell/controller.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "board/five.h"
#include "engine/driver.h"
#include "shell/app_state.h"

namespace Shell {

namespace {

constexpr SDL_Color MARKER_COLOUR{128, 0, 128, 255};
constexpr int MARKER_WIDTH = 3;

// The cell whose intersection lies within half a spacing of window coordinate v (floor rounding,
// so a point up to half a spacing before the first line still counts); may be off the board.
int cell_of(int v, int origin) {
  const int spacing = position->standard().spacing;
  return static_cast<int>(std::floor((v - origin - GRID_ORIGIN_X + spacing / 2.0) / spacing));
}

}  // namespace

double (*now_seconds)() = steady_seconds;

double steady_seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Gobang::Gobang() : board(make_surface(board_width, board_height)) { draw_init(); }

void Gobang::draw_init() {
  if (position->order() == 15) {
    black_pic = Shell::black_pic_15.get();
    white_pic = Shell::white_pic_15.get();
  } else {
    black_pic = Shell::black_pic.get();
    white_pic = Shell::white_pic.get();
  }
  // The marker is made anew so that it always matches the current spacing.
  const int spacing = position->standard().spacing;
  last_move_box = make_surface(spacing, spacing);
  fill(last_move_box.get(), {0, 0, 0, 255});
  set_colour_key(last_move_box.get(), {0, 0, 0, 255});
  draw_rect_outline(last_move_box.get(), 0, 0, spacing, spacing, MARKER_WIDTH, MARKER_COLOUR);
  first_shinning_time = now_seconds();
  is_shinning = 1;
  last_move.reset();
  grid_init();
  draw_board();
}

void Gobang::grid_init() {
  engine->new_game();
  position->clear_board(position->order());
  grid_number = {};
}

void Gobang::add_step(int x, int y, int color) {
  const Board::Cell cell{y, x};
  grid_number[y][x] = position->place(cell, color);
  last_move = cell;
}

void Gobang::end_game(Winner w) {
  winner = w;
  sysStat = 1;
}

void Gobang::play_turn(int col, int row) {
  add_step(col, row, Board::PLAYER_STONE);
  // Show the player's stone before the engine starts thinking; nothing is drawn until it answers.
  draw(screen);
  present();
  if (Board::makes_five(position->grid(), Board::Cell{row, col}, Board::PLAYER_STONE))
    return end_game(Winner::player);
  // A full board without five is a draw; the engine has nowhere left to play.
  if (position->full()) return end_game(Winner::both);

  const Board::Cell reply = engine->reply(*position, Board::Cell{row, col});
  add_step(reply.col, reply.row, Board::ENGINE_STONE);
  std::fputs(SEPARATOR, stdout);
  std::fflush(stdout);
  if (Board::makes_five(position->grid(), reply, Board::ENGINE_STONE))
    return end_game(Winner::engine);
  if (position->full()) end_game(Winner::both);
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
      const int n = position->order();
      if (col >= 0 && col < n && row >= 0 && row < n && position->is_empty(Board::Cell{row, col}))
        play_turn(col, row);
    }
  }
  if (!is_start) {
    const auto in = [&](int x_from, int x_to, int y_from, int y_to) {
      return x_from <= mx && mx <= x_to && y_from <= my && my <= y_to;
    };
    if (in(420, 500, 320, 370))
      position->set_engine_plays_black(true);
    else if (in(290, 370, 320, 370))
      position->set_engine_plays_black(false);
    else if (in(180, 300, 410, 460))
      position->clear_board(15);
    else if (in(340, 460, 410, 460))
      position->clear_board(19);
    else if (in(510, 630, 410, 460))
      position->clear_board(20);
    draw_init();
  }
}

void Gobang::eventkey(SDL_Keycode key) {
  if (is_start) return;
  if (key == SDLK_RETURN) {
    is_start = true;
    position->new_game(position->order());
    draw_init();
    if (position->engine_plays_black()) {
      const Board::Cell centre = position->standard().centre;
      grid_number[centre.row][centre.col] = position->place_opening(centre);
      last_move = centre;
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
  position->restart_move_numbers();
}

}  // namespace Shell
