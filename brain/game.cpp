#include "brain/game.h"

#include "board/grid.h"
#include "board/tables.h"
#include "engine/driver.h"
#include "engine/search.h"
#include "engine/shortlist.h"

namespace Brain {

std::optional<std::string> load_engine(const std::string& path) {
  try {
    Board::zobrist_bw_generate(path);
  } catch (const Board::KeyFileError& e) {
    return std::string(e.what());
  }
  Engine::get_new_is_in_huge_may_go();
  Board::build_line_tables();
  return std::nullopt;
}

void Game::start(int order) {
  Board::set_standard(order);
  Board::activate_tables(order);
  Board::public_grid.reset(order);
  Engine::clear_find_suit_hash_list();
  Engine::clear_value_hash_dict();
  Engine::reset_huge_may_go();
  Engine::get_new_is_in_huge_may_go();
  Board::current_special_number = 0;
  Board::STEP = 1;
  Board::is_black = false;
  order_ = order;
  history_.clear();
  pending_.reset();
}

bool Game::empty_at(int x, int y) const { return Board::public_grid.at(y, x) == Board::GRID_NULL; }

std::optional<Stone> Game::last_stone() const {
  if (history_.empty()) return std::nullopt;
  return history_.back().stone;
}

bool Game::has_five() const {
  for (const Snapshot& s : history_)
    if (Board::is_five(Board::public_grid, s.stone.x, s.stone.y, s.stone.code)) return true;
  return false;
}

Game::Snapshot Game::capture(Stone stone) const {
  Snapshot s;
  s.frontier = Engine::huge_may_go;
  s.flags = Engine::is_in_huge_may_go;
  s.key = Board::current_special_number;
  s.step = Board::STEP;
  s.is_black = Board::is_black;
  s.stone = stone;
  return s;
}

void Game::restore(const Snapshot& s) {
  Engine::huge_may_go = s.frontier;
  Engine::is_in_huge_may_go = s.flags;
  Board::current_special_number = s.key;
  Board::STEP = s.step;
  Board::is_black = s.is_black;
  Board::public_grid.set(s.stone.y, s.stone.x, Board::GRID_NULL);
}

// As Enter does it when the engine plays black: key first, then the stone as add_step places it.
void Game::place_opening(int x, int y) {
  history_.push_back(capture({x, y, Board::grid_black}));
  Board::is_black = true;
  Board::current_special_number ^= Board::zobrist_b[y][x];
  Board::public_grid.set(y, x, Board::grid_black);
  Board::STEP += 1;
  Engine::add_may_go(x, y);
}

void Game::place_opponent(int x, int y) {
  history_.push_back(capture({x, y, Board::grid_white}));
  Board::public_grid.set(y, x, Board::grid_white);
  Board::STEP += 1;
  Engine::add_may_go(x, y);
  Engine::remove_from_huge_may_go(y, x);
  Board::current_special_number ^= Board::zobrist_w[y][x];
}

void Game::place_reply(int x, int y) {
  history_.push_back(capture({x, y, Board::grid_black}));
  Engine::remove_from_huge_may_go(y, x);
  Board::current_special_number ^= Board::zobrist_b[y][x];
  Board::public_grid.set(y, x, Board::grid_black);
  Board::STEP += 1;
  Engine::add_may_go(x, y);
}

std::pair<int, int> Game::begin() {
  const auto [x, y] = Board::first_step();
  place_opening(x, y);
  return {x, y};
}

std::pair<int, int> Game::reply_to(int x, int y) {
  // The state before our reply is the one make_move reaches once it has taken the opponent's
  // stone in; it cannot be watched from outside, so it is reproduced with the same removal and
  // the live frontier put back for make_move.
  const Snapshot placed = capture({x, y, Board::grid_white});
  Engine::remove_from_huge_may_go(y, x);
  Snapshot before_reply = capture({0, 0, Board::grid_black});
  before_reply.key ^= Board::zobrist_w[y][x];
  Engine::huge_may_go = placed.frontier;
  Engine::is_in_huge_may_go = placed.flags;

  const auto [rx, ry] = Engine::make_move(x, y);
  before_reply.stone = {rx, ry, Board::grid_black};
  history_.push_back(before_reply);
  Board::public_grid.set(ry, rx, Board::grid_black);
  Board::STEP += 1;
  Engine::add_may_go(rx, ry);
  return {rx, ry};
}

void Game::play_opponent(int x, int y) {
  history_.push_back(capture({x, y, Board::grid_white}));
  Board::public_grid.set(y, x, Board::grid_white);
  Board::STEP += 1;
  Engine::add_may_go(x, y);
  pending_ = Stone{x, y, Board::grid_white};
}

void Game::setup(const std::vector<Stone>& stones) {
  start(order_);
  // Every stone but a last opponent stone is taken in as it is placed; a last opponent stone is
  // left to make_move, exactly as TURN leaves it.
  for (size_t i = 0; i < stones.size(); ++i) {
    const Stone& s = stones[i];
    if (s.code == Board::grid_white) {
      if (i + 1 == stones.size()) play_opponent(s.x, s.y);
      else place_opponent(s.x, s.y);
    } else if (i == 0) {
      place_opening(s.x, s.y);
    } else {
      place_reply(s.x, s.y);
    }
  }
}

std::pair<int, int> Game::reply() {
  if (history_.empty()) return begin();
  if (pending_) {
    const Stone s = *pending_;
    pending_.reset();
    return reply_to(s.x, s.y);
  }
  return reply_out_of_turn();
}

std::pair<int, int> Game::reply_out_of_turn() {
  // go reads the opponent's last stone only for its opening replies; when the opponent has no
  // stone on the board our own last one stands in.
  Stone answered = history_.back().stone;
  for (auto it = history_.rbegin(); it != history_.rend(); ++it)
    if (it->stone.code == Board::grid_white) {
      answered = it->stone;
      break;
    }
  const auto [x, y] = Engine::go(answered.x, answered.y);
  place_reply(x, y);
  return {x, y};
}

bool Game::takeback(int x, int y) {
  if (history_.empty() || history_.back().stone.x != x || history_.back().stone.y != y)
    return false;
  restore(history_.back());
  history_.pop_back();
  pending_.reset();
  return true;
}

}  // namespace Brain
