// The brain's game: one position and one engine driven stone by stone through the position's
// own operations, plus the undo history that TAKEBACK needs.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "board/keys.h"
#include "engine/driver.h"
#include "engine/position.h"

namespace Brain {

// Reads the key file at `path`. Returns the keys, or the key file's one-line fault in `error`.
std::optional<Board::KeySet> load_keys(const std::string& path, std::string& error);

// A cell as the protocol writes it: "column,row".
std::string coords(Board::Cell cell);

// One stone as BOARD lists it: its cell and code (1 ours, 2 the opponent's).
struct Stone {
  Board::Cell cell;
  int code;
  bool operator==(const Stone&) const = default;
};

class Game {
 public:
  explicit Game(const Board::KeySet& keys) : position_(keys) {}

  // A new game on an order x order board, as the desktop game starts one with the engine
  // playing white. order is 15, 19 or 20.
  void start(int order);
  bool started() const { return order_ != 0; }
  int order() const { return order_; }

  int stone_count() const { return static_cast<int>(history_.size()); }
  int empty_cells() const { return order_ * order_ - stone_count(); }
  // False off the board too.
  bool empty_at(Board::Cell cell) const { return position_.is_empty(cell); }
  // The last stone placed, if any.
  std::optional<Stone> last_stone() const;
  // True when some line of five or more stones of one code stands on the board.
  bool has_five() const;
  // True when the stone just placed on `cell` makes five.
  bool makes_five(Board::Cell cell) const;

  // Our opening stone on the centre (empty board only).
  Board::Cell begin();
  // Places the opponent's stone on an empty cell; reply() answers it.
  void play_opponent(Board::Cell cell);
  // A new game on the current size holding `stones` in their order, placed without searching;
  // reply() then answers. The stones lie on distinct cells of the board.
  void setup(const std::vector<Stone>& stones);
  // Our move, placed: the engine's reply to the opponent's last stone, or our opening on an
  // empty board. At least one cell must be empty.
  Board::Cell reply();
  // Takes the last stone back if it stands on `cell`: grid, frontier, key and move number as
  // they were before it was placed. The caches are kept: they are keyed by position.
  bool takeback(Board::Cell cell);

  Engine::Driver& engine() { return engine_; }
  const Engine::Driver& engine() const { return engine_; }
  const Engine::Position& position() const { return position_; }

 private:
  struct Step {
    Engine::Position::State before;
    Stone stone;
  };
  void remember(Stone stone) { history_.push_back({position_.state(), stone}); }

  // The three ways a stone enters a set-up position, as a game reaches them.
  void place_opening(Board::Cell cell);
  void place_opponent(Board::Cell cell);
  void place_reply(Board::Cell cell);
  // Our move in a position where our own stone came last (BOARD only).
  Board::Cell reply_out_of_turn();

  Engine::Position position_;
  Engine::Driver engine_;
  int order_ = 0;
  std::vector<Step> history_;
  // The opponent's last stone while it is still to be answered.
  std::optional<Board::Cell> pending_;
};

}  // namespace Brain
