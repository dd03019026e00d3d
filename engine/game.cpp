#include "engine/game.h"

#include <chrono>

#include "board/five.h"
#include "engine/evaluate.h"

namespace Engine {

void Game::start(int order, bool engine_black) {
  position_.new_game(order);
  engine_.new_game();
  engine_black_ = engine_black;
  started_ = true;
  last_move_at_ = std::chrono::steady_clock::now();
  moves_.clear();
  steps_.clear();
  pending_.reset();
  chosen_.reset();
  end(Winner::none, Ending::none);
}

void Game::clear_board(int order) {
  engine_.new_game();
  position_.clear_board(order);
  moves_.clear();
  steps_.clear();
  pending_.reset();
  chosen_.reset();
  end(Winner::none, Ending::none);
}

void Game::restart() {
  clear_board(order());
  position_.restart_move_numbers();
}

std::optional<Stone> Game::last_stone() const {
  if (moves_.empty()) return std::nullopt;
  return Stone{moves_.back().cell, moves_.back().code};
}

bool Game::has_five() const {
  for (const Move& m : moves_)
    if (Board::makes_five(position_.grid(), m.cell, m.code)) return true;
  return false;
}

bool Game::makes_five(Board::Cell cell) const {
  return Board::makes_five(position_.grid(), cell, position_.grid().at(cell));
}

std::vector<Board::Cell> Game::winning_line() const {
  if (ending_ != Ending::five) return {};
  // The game ends at its first five, so the last stone made it.
  const Move& last = moves_.back();
  return Board::five_line(position_.grid(), last.cell, last.code);
}

void Game::remember(Board::Cell cell, int code, int ms) {
  steps_.push_back({position_.state(), engine_.cache_mark(), std::nullopt});
  moves_.push_back({cell, code, ms});
  last_move_at_ = std::chrono::steady_clock::now();
}

// Called once the stone stands on the grid: the first five, or a full board, ends the game.
void Game::judge(Board::Cell cell, int code) {
  if (over()) return;
  if (Board::makes_five(position_.grid(), cell, code))
    end(code == Board::ENGINE_STONE ? Winner::engine : Winner::player, Ending::five);
  else if (position_.full())
    end(Winner::both, Ending::full_board);
}

void Game::place_opening(Board::Cell cell) {
  remember(cell, Board::ENGINE_STONE, 0);
  engine_black_ = true;
  position_.place_opening(cell);
  judge(cell, Board::ENGINE_STONE);
}

void Game::place_opponent(Board::Cell cell) {
  remember(cell, Board::PLAYER_STONE, 0);
  position_.place(cell, Board::PLAYER_STONE);
  position_.take_in(cell, Board::PLAYER_STONE);
  judge(cell, Board::PLAYER_STONE);
}

void Game::place_reply(Board::Cell cell, int ms) {
  remember(cell, Board::ENGINE_STONE, ms);
  position_.take_in(cell, Board::ENGINE_STONE);
  position_.place(cell, Board::ENGINE_STONE);
  judge(cell, Board::ENGINE_STONE);
}

Board::Cell Game::begin() {
  const Board::Cell centre = position_.standard().centre;
  place_opening(centre);
  return centre;
}

int Game::ms_since_last_move() const {
  using namespace std::chrono;
  return int(duration_cast<milliseconds>(steady_clock::now() - last_move_at_).count());
}

void Game::place(Board::Cell cell, int code) {
  remember(cell, code, 0);
  position_.place(cell, code);
}

void Game::play_opponent(Board::Cell cell) {
  remember(cell, Board::PLAYER_STONE, ms_since_last_move());
  position_.place(cell, Board::PLAYER_STONE);
  pending_ = cell;
  judge(cell, Board::PLAYER_STONE);
}

void Game::setup(const std::vector<Stone>& stones) {
  start(order());
  // Every stone but a last opponent stone is taken in as it is placed; a last opponent stone is
  // left pending, exactly as a played stone is.
  for (size_t i = 0; i < stones.size(); ++i) {
    const Stone& s = stones[i];
    if (s.code == Board::PLAYER_STONE) {
      if (i + 1 == stones.size())
        play_opponent(s.cell);
      else
        place_opponent(s.cell);
    } else if (i == 0) {
      place_opening(s.cell);
    } else {
      place_reply(s.cell, 0);
    }
  }
}

Board::Cell Game::answered() const {
  if (pending_) return *pending_;
  // A set-up where our own stone came last. The engine reads the opponent's last stone only for
  // its opening replies; when the opponent has no stone on the board our own last one stands in.
  for (auto it = moves_.rbegin(); it != moves_.rend(); ++it)
    if (it->code == Board::PLAYER_STONE) return it->cell;
  return moves_.back().cell;
}

Board::Cell Game::choose_reply() {
  const Board::Cell answering = answered();
  if (pending_) {
    // The opponent's stone is taken in first, so that taking our reply back returns to the
    // position the engine answered. The search leaves the position as it found it.
    pending_.reset();
    position_.take_in(answering, Board::PLAYER_STONE);
  }
  // The mark is taken before the search so that undo can forget what the search cached.
  const Shortlists::Mark mark = engine_.cache_mark();
  const auto t0 = std::chrono::steady_clock::now();
  const Board::Cell cell = engine_.choose_move(position_, answering);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0)
          .count();
  remember(cell, Board::ENGINE_STONE, int(ms));
  steps_.back().cache = mark;
  steps_.back().value = engine_.last_value();
  position_.take_in(cell, Board::ENGINE_STONE);
  chosen_ = cell;
  return cell;
}

void Game::place_chosen_reply() {
  const Board::Cell cell = *chosen_;
  chosen_.reset();
  position_.place(cell, Board::ENGINE_STONE);
  judge(cell, Board::ENGINE_STONE);
}

Board::Cell Game::reply() {
  if (moves_.empty()) return begin();
  const Board::Cell cell = choose_reply();
  place_chosen_reply();
  return cell;
}

void Game::pop(bool roll_back_cache) {
  position_.restore(steps_.back().before, moves_.back().cell);
  if (roll_back_cache) engine_.roll_back_cache(steps_.back().cache);
  steps_.pop_back();
  moves_.pop_back();
  pending_.reset();
  chosen_.reset();
  end(Winner::none, Ending::none);
}

bool Game::takeback(Board::Cell cell) {
  if (moves_.empty() || !(moves_.back().cell == cell)) return false;
  pop(false);
  return true;
}

bool Game::undo() {
  if (ending_ == Ending::resigned || ending_ == Ending::agreed_draw) {
    end(Winner::none, Ending::none);
    return true;
  }
  if (moves_.empty()) return false;
  if (moves_.back().code == Board::PLAYER_STONE) {
    pop(true);
    return true;
  }
  // The engine's stone came last: the opening stays; a reply goes with the stone it answered.
  if (moves_.size() < 2) return false;
  pop(true);
  if (moves_.back().code == Board::PLAYER_STONE) pop(true);
  return true;
}

void Game::resign() {
  if (!over()) end(Winner::engine, Ending::resigned);
}

int64_t Game::engine_view() const {
  // The evaluation scores the grid for the opponent as the side to move. The plain routine
  // leaves the engine's incremental evaluator as its searches left it.
  return -evaluate_plain(position_.grid());
}

std::optional<int64_t> Game::last_search_value() const {
  for (size_t i = moves_.size(); i-- > 0;)
    if (moves_[i].code == Board::ENGINE_STONE) return steps_[i].value;
  return std::nullopt;
}

bool Game::accepts_draw() const {
  if (over() || last_search_value() == WIN_SCORE) return false;
  return engine_view() <= DRAW_REFUSAL;
}

void Game::agree_draw() {
  if (!over()) end(Winner::both, Ending::agreed_draw);
}

}  // namespace Engine
