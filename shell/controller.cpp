#include "shell/controller.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "board/five.h"
#include "shell/layout.h"

namespace Shell {

double steady_seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Match::Match(Engine::Position& position, Engine::Driver& engine, Clock clock)
    : position_(&position), engine_(&engine), clock_(std::move(clock)) {
  set_up();
}

void Match::set_up() {
  reset_position();
  caret_changed_at = clock_();
  caret_shown = true;
  last_move.reset();
  move_numbers = {};
  ++setups_;
}

void Match::place_stone(Board::Cell cell, int code) {
  move_numbers[cell.row][cell.col] = position_->place(cell, code);
  last_move = cell;
}

void Match::end_game(Winner w) {
  winner = w;
  over = true;
}

void Match::player_move(Board::Cell cell) {
  place_stone(cell, Board::PLAYER_STONE);
  if (five_at(cell, Board::PLAYER_STONE)) return end_game(Winner::player);
  // A full board without five is a draw; the engine has nowhere left to play.
  if (board_full()) return end_game(Winner::both);
  engine_to_move_ = true;
  player_cell_ = cell;
}

void Match::engine_move() {
  if (!engine_to_move_) return;
  engine_to_move_ = false;
  const Board::Cell reply = engine_->reply(*position_, player_cell_);
  place_stone(reply, Board::ENGINE_STONE);
  std::fputs(SEPARATOR, stdout);
  std::fflush(stdout);
  if (five_at(reply, Board::ENGINE_STONE)) return end_game(Winner::engine);
  if (board_full()) end_game(Winner::both);
}

void Match::click(int x, int y) {
  if (playing) {
    // All three buttons are offered the point; RESTART acts only once the game is over.
    if (Layout::hits(Layout::SURRENDER_BUTTON.area, x, y)) surrender();
    if (Layout::hits(Layout::DRAW_BUTTON.area, x, y)) agree_draw();
    if (Layout::hits(Layout::RESTART_BUTTON.area, x, y)) restart();
    // A restart above has already returned to the start screen, so this tests afresh and the
    // start screen below sees the same click.
    if (!over)
      if (const auto cell = cell_at(x, y); cell && position_->is_empty(*cell)) player_move(*cell);
  }
  if (!playing) choose_option(x, y);
}

void Match::choose_option(int x, int y) {
  if (Layout::chooses(Layout::PLAYER_WHITE, x, y))
    position_->set_engine_plays_black(true);
  else if (Layout::chooses(Layout::PLAYER_BLACK, x, y))
    position_->set_engine_plays_black(false);
  else if (Layout::chooses(Layout::STANDARD_15, x, y))
    position_->clear_board(15);
  else if (Layout::chooses(Layout::STANDARD_19, x, y))
    position_->clear_board(19);
  else if (Layout::chooses(Layout::STANDARD_20, x, y))
    position_->clear_board(20);
  set_up();
}

std::optional<Board::Cell> Match::cell_at(int x, int y) const {
  // Floor rounding: a point up to half a spacing before the first line still counts.
  const auto line = [&](int v, int origin) {
    return static_cast<int>(
        std::floor((v - origin - Layout::GRID_ORIGIN + spacing() / 2.0) / spacing()));
  };
  const int col = line(x, Layout::BOARD.x), row = line(y, Layout::BOARD.y);
  if (col < 0 || col >= order() || row < 0 || row >= order()) return std::nullopt;
  return Board::Cell{row, col};
}

void Match::key(SDL_Keycode key) {
  if (playing) return;
  if (key == SDLK_RETURN) {
    playing = true;
    position_->new_game(position_->order());
    set_up();
    if (engine_plays_black()) place_opening();
  } else if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9) ||
             key == SDLK_SPACE) {
    player_name += static_cast<char>(key);
  } else if (key == SDLK_BACKSPACE) {
    if (!player_name.empty()) player_name.pop_back();
  }
}

void Match::surrender() {
  if (!over) end_game(Winner::engine);
}

void Match::agree_draw() {
  if (!over) end_game(Winner::both);
}

void Match::restart() {
  if (!over) return;
  // The start screen with an empty name; the standard and side stay as they were.
  playing = false;
  over = false;
  winner = Winner::none;
  player_name.clear();
  set_up();
  position_->restart_move_numbers();
}

void Match::update_caret() {
  const double now = clock_();
  if (!playing && now - caret_changed_at >= CARET_PHASE) {
    caret_shown = !caret_shown;
    caret_changed_at = now;
  }
}

std::optional<double> Match::caret_due_in() const {
  if (playing) return std::nullopt;
  return caret_changed_at + CARET_PHASE - clock_();
}

// ---- the board and the engine -----------------------------------------------------------

int Match::order() const { return position_->order(); }
int Match::spacing() const { return position_->standard().spacing; }
bool Match::engine_plays_black() const { return position_->engine_plays_black(); }
const Board::Grid& Match::grid() const { return position_->grid(); }
bool Match::board_full() const { return position_->full(); }

bool Match::five_at(Board::Cell cell, int code) const {
  return Board::makes_five(position_->grid(), cell, code);
}

// The board as the start screen shows it: the frontier list and the key wait for the game.
void Match::reset_position() {
  engine_->new_game();
  position_->clear_board(position_->order());
}

void Match::place_opening() {
  const Board::Cell centre = position_->standard().centre;
  move_numbers[centre.row][centre.col] = position_->place_opening(centre);
  last_move = centre;
}

}  // namespace Shell
