// The brain's game: the program-wide board and engine state driven stone by stone with the same
// bookkeeping as the desktop game's controller, plus the undo history that TAKEBACK needs.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/keys.h"
#include "engine/frontier.h"

namespace Brain {

// Reads the key file at `path` and builds every table, in the game's start-up order. Returns
// the key file's one-line fault, or nothing when the engine is ready.
std::optional<std::string> load_engine(const std::string& path);

// One stone as BOARD lists it: (x, y) = (column, row) and the cell code (1 ours, 2 opponent's).
struct Stone {
  int x, y, code;
  bool operator==(const Stone&) const = default;
};

class Game {
 public:
  // A new game on an order x order board, as the game's Enter sets it up: tables, empty grid,
  // empty frontier with every flag 1, both caches empty, key 0, STEP 1. order is 15, 19 or 20.
  void start(int order);
  bool started() const { return order_ != 0; }
  int order() const { return order_; }

  int stone_count() const { return static_cast<int>(history_.size()); }
  int empty_cells() const { return order_ * order_ - stone_count(); }
  bool on_board(int x, int y) const { return x >= 0 && y >= 0 && x < order_ && y < order_; }
  bool empty_at(int x, int y) const;
  // The last stone placed, if any.
  std::optional<Stone> last_stone() const;
  // True when some line of five or more stones of one code stands on the board.
  bool has_five() const;

  // Our opening stone on the centre (empty board only); returns it as (x, y).
  std::pair<int, int> begin();
  // Places the opponent's stone on the empty cell (x, y); reply() answers it.
  void play_opponent(int x, int y);
  // A new game on the current size holding `stones` in their order, placed without searching;
  // reply() then answers. The stones lie on distinct cells of the board.
  void setup(const std::vector<Stone>& stones);
  // Our move, placed: the engine's reply to the opponent's last stone, or our opening on an
  // empty board. At least one cell must be empty.
  std::pair<int, int> reply();
  // Takes the last stone back if it stands on (x, y): grid, frontier list and flags, key and
  // STEP as they were before it was placed. The caches are kept: they are keyed by position.
  bool takeback(int x, int y);

 private:
  // Everything a stone changes besides its grid cell.
  struct Snapshot {
    Engine::FrontierList frontier;
    Engine::FrontierFlags flags;
    Board::Key key;
    int step;
    bool is_black;
    Stone stone;  // the stone placed from this state
  };
  Snapshot capture(Stone stone) const;
  void restore(const Snapshot& s);

  // The three ways a stone enters the game, as the controller and make_move handle them.
  void place_opening(int x, int y);
  void place_opponent(int x, int y);  // placed and taken in, as make_move takes it in
  void place_reply(int x, int y);     // out of the frontier, into the key, then placed
  // The pending opponent stone is placed but not yet taken in: make_move answers it.
  std::pair<int, int> reply_to(int x, int y);
  // Our move in a position where our own stone came last (BOARD only).
  std::pair<int, int> reply_out_of_turn();

  int order_ = 0;
  std::vector<Snapshot> history_;
  // The opponent's last stone while make_move has still to take it in.
  std::optional<Stone> pending_;
};

}  // namespace Brain
