#include "shell/controller.h"

#include <chrono>
#include <cstdio>

namespace Shell {

double steady_seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Match::Match(Engine::Game& game, Clock clock, PlayOptions options)
    : game_(&game), options_(std::move(options)), clock_(std::move(clock)) {
  set_up();
}

void Match::set_up() {
  // The board as the start screen shows it: the frontier list and the key wait for the game.
  game_->clear_board(game_->order());
  caret_changed_at = clock_();
  caret_shown = true;
  sync();
  ++setups_;
}

void Match::sync() {
  over = game_->over();
  winner = game_->winner();
  move_numbers = {};
  const std::vector<Engine::Move>& moves = game_->moves();
  for (size_t i = 0; i < moves.size(); ++i)
    move_numbers[moves[i].cell.row][moves[i].cell.col] = int(i) + 1;
  last_move.reset();
  if (!moves.empty()) last_move = moves.back().cell;
}

void Match::place_stone(Board::Cell cell, int code) {
  game_->place(cell, code);
  sync();
}

void Match::player_move(Board::Cell cell) {
  // The game judges the stone: five, or a full board without five, ends it.
  game_->play_opponent(cell);
  sync();
  if (!over) engine_to_move_ = true;
}

void Match::engine_move() {
  if (!engine_to_move_) return;
  engine_to_move_ = false;
  game_->reply();
  std::fputs(SEPARATOR, stdout);
  std::fflush(stdout);
  sync();
}

void Match::click(const Layout& layout, int x, int y) {
  if (playing) {
    // RESTART acts only once the game is over, UNDO only with the undo option.
    const Layout::Control control = layout.control_at(x, y);
    if (control == Layout::Control::surrender) surrender();
    if (control == Layout::Control::draw) agree_draw();
    if (control == Layout::Control::restart) restart();
    if (control == Layout::Control::undo && options_.undo) undo();
    // A restart above has already returned to the start screen, so this tests afresh and the
    // start screen below sees the same click.
    if (!over)
      if (const auto cell = layout.cell_at(order(), x, y); cell && game_->empty_at(*cell))
        player_move(*cell);
  }
  if (!playing) choose(layout.choice_at(x, y));
}

void Match::choose(Layout::Choice choice) {
  using enum Layout::Choice;
  if (choice == player_white)
    game_->set_engine_plays_black(true);
  else if (choice == player_black)
    game_->set_engine_plays_black(false);
  else if (choice == standard_15)
    game_->clear_board(15);
  else if (choice == standard_19)
    game_->clear_board(19);
  else if (choice == standard_20)
    game_->clear_board(20);
  set_up();
}

void Match::key(const KeyPress& key) {
  if (playing) {
    if (options_.undo && key.ctrl && key.character == 'z') undo();
    return;
  }
  if (key.kind == KeyPress::Kind::enter && !key.keypad) {
    playing = true;
    set_up();
    game_->start(game_->order(), game_->engine_plays_black());
    if (engine_plays_black()) game_->begin();
    sync();
  } else if (key.kind == KeyPress::Kind::character) {
    player_name += key.character;
  } else if (key.kind == KeyPress::Kind::backspace) {
    if (!player_name.empty()) player_name.pop_back();
  }
}

void Match::surrender() {
  game_->resign();
  sync();
}

void Match::agree_draw() {
  game_->agree_draw();
  sync();
}

void Match::undo() {
  if (!playing || !options_.undo || engine_to_move_) return;
  game_->undo();
  sync();
}

void Match::restart() {
  if (!over) return;
  // The start screen with an empty name; the standard and side stay as they were.
  playing = false;
  player_name.clear();
  set_up();
  game_->restart();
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

int Match::order() const { return game_->order(); }
bool Match::engine_plays_black() const { return game_->engine_plays_black(); }
const Board::Grid& Match::grid() const { return game_->position().grid(); }
bool Match::board_full() const { return game_->position().full(); }

}  // namespace Shell
