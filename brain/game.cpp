#include "brain/game.h"

#include "board/five.h"

namespace Brain {

std::string coords(Board::Cell cell) {
  return std::to_string(cell.col) + "," + std::to_string(cell.row);
}

std::optional<Board::KeySet> load_keys(const std::string& path, std::string& error) {
  try {
    return Board::KeySet::read(path);
  } catch (const Board::KeyFileError& e) {
    error = e.what();
    return std::nullopt;
  }
}

void Game::start(int order) {
  position_.new_game(order);
  position_.set_engine_plays_black(false);
  engine_.new_game();
  order_ = order;
  history_.clear();
  pending_.reset();
}

std::optional<Stone> Game::last_stone() const {
  if (history_.empty()) return std::nullopt;
  return history_.back().stone;
}

bool Game::has_five() const {
  for (const Step& s : history_)
    if (Board::makes_five(position_.grid(), s.stone.cell, s.stone.code)) return true;
  return false;
}

bool Game::makes_five(Board::Cell cell) const {
  return Board::makes_five(position_.grid(), cell, position_.grid().at(cell));
}

void Game::place_opening(Board::Cell cell) {
  remember({cell, Board::ENGINE_STONE});
  position_.set_engine_plays_black(true);
  position_.place_opening(cell);
}

void Game::place_opponent(Board::Cell cell) {
  remember({cell, Board::PLAYER_STONE});
  position_.place(cell, Board::PLAYER_STONE);
  position_.take_in(cell, Board::PLAYER_STONE);
}

void Game::place_reply(Board::Cell cell) {
  remember({cell, Board::ENGINE_STONE});
  position_.take_in(cell, Board::ENGINE_STONE);
  position_.place(cell, Board::ENGINE_STONE);
}

Board::Cell Game::begin() {
  const Board::Cell centre = position_.standard().centre;
  place_opening(centre);
  return centre;
}

void Game::play_opponent(Board::Cell cell) {
  remember({cell, Board::PLAYER_STONE});
  position_.place(cell, Board::PLAYER_STONE);
  pending_ = cell;
}

void Game::setup(const std::vector<Stone>& stones) {
  start(order_);
  // Every stone but a last opponent stone is taken in as it is placed; a last opponent stone is
  // left pending, exactly as TURN leaves it.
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
      place_reply(s.cell);
    }
  }
}

Board::Cell Game::reply() {
  if (history_.empty()) return begin();
  if (!pending_) return reply_out_of_turn();
  const Board::Cell player = *pending_;
  pending_.reset();
  // The opponent's stone is taken in first, so that taking our reply back returns to the
  // position the engine answered. The search leaves the position as it found it.
  position_.take_in(player, Board::PLAYER_STONE);
  const Board::Cell cell = engine_.choose_move(position_, player);
  place_reply(cell);
  return cell;
}

Board::Cell Game::reply_out_of_turn() {
  // The engine reads the opponent's last stone only for its opening replies; when the opponent
  // has no stone on the board our own last one stands in.
  Board::Cell answered = history_.back().stone.cell;
  for (auto it = history_.rbegin(); it != history_.rend(); ++it)
    if (it->stone.code == Board::PLAYER_STONE) {
      answered = it->stone.cell;
      break;
    }
  const Board::Cell cell = engine_.choose_move(position_, answered);
  place_reply(cell);
  return cell;
}

bool Game::takeback(Board::Cell cell) {
  if (history_.empty() || !(history_.back().stone.cell == cell)) return false;
  position_.restore(history_.back().before, cell);
  history_.pop_back();
  pending_.reset();
  return true;
}

}  // namespace Brain
