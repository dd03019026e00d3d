// One game of the engine against its opponent (the player at the window, or whoever drives the
// brain): the position, the engine, the moves in the order played, the five rule and the result.
// The window, the brain, the bench and the tests all play through it, so every one of them keeps
// the same bookkeeping in the same order.
#pragma once
#include <chrono>
#include <optional>
#include <vector>

#include "board/keys.h"
#include "engine/driver.h"
#include "engine/position.h"
#include "engine/shortlist.h"

namespace Engine {

// One stone as a set-up lists it: its cell and cell code.
struct Stone {
  Board::Cell cell;
  int code;
  bool operator==(const Stone&) const = default;
};

// A stone as played: who played it and the milliseconds spent on it.
struct Move {
  Board::Cell cell;
  int code;
  int ms;
  bool operator==(const Move&) const = default;
};

// Who won. The two stone codes keep their cell-code values; `both` is a draw.
enum class Winner { none = 0, engine = Board::ENGINE_STONE, player = Board::PLAYER_STONE, both };
// How the game ended.
enum class Ending { none, five, full_board, resigned, agreed_draw };

// The engine refuses a draw in a position worth more than this to it by the static evaluation.
// Over the positions of the bench suite's games, the engine went on to win 69 % of those worth
// more and 34 % of those worth less or as much; the positions just after an opening are worth
// 55 at most (an open two), an open three of the engine's 200.
inline constexpr int64_t DRAW_REFUSAL = 100;

class Game {
 public:
  explicit Game(const Board::KeySet& keys, int order = 19) : position_(keys, order) {}
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // A new game on an order x order board (15, 19 or 20). The engine's opening stone, when it
  // plays black, is begin()'s.
  void start(int order, bool engine_black = false);
  // The board emptied for the start screen: the engine forgets its shortlists and the moves go,
  // but the frontier list, the key and the move number wait for the next start().
  void clear_board(int order);
  // After a finished game: the board emptied as clear_board() does, and the next stone numbered
  // 1 again.
  void restart();

  bool started() const { return started_; }
  int order() const { return position_.order(); }
  bool engine_plays_black() const { return engine_black_; }
  // Which side the engine plays in the next start(); the start screen chooses it.
  void set_engine_plays_black(bool black) { engine_black_ = black; }

  const std::vector<Move>& moves() const { return moves_; }
  int stone_count() const { return static_cast<int>(moves_.size()); }
  int empty_cells() const { return order() * order() - stone_count(); }
  // False off the board too.
  bool empty_at(Board::Cell cell) const { return position_.is_empty(cell); }
  // The last stone placed, if any.
  std::optional<Stone> last_stone() const;
  // True when some line of five or more stones of one code stands on the board.
  bool has_five() const;
  // True when the stone on `cell` makes five.
  bool makes_five(Board::Cell cell) const;
  // The stones of the line that won the game, end to end; empty unless a five ended it.
  std::vector<Board::Cell> winning_line() const;

  // The engine's opening stone on the centre (empty board only).
  Board::Cell begin();
  // The opponent's stone on an empty cell; reply() answers it. Its time runs from the stone
  // before it (or the start).
  void play_opponent(Board::Cell cell);
  // A stone placed as it stands, neither judged nor taken in nor answered: for the set-ups that
  // tests and benchmarks draw.
  void place(Board::Cell cell, int code);
  // A new game on the current size holding `stones` in their order, placed without searching;
  // reply() then answers. The stones lie on distinct cells of the board.
  void setup(const std::vector<Stone>& stones);
  // The engine's move, placed: its reply to the opponent's last stone, or its opening on an
  // empty board. At least one cell must be empty.
  Board::Cell reply();
  // True while the opponent's last stone waits for reply().
  bool reply_due() const { return pending_.has_value(); }
  // reply() in two halves, for those who look at the position between them (not on an empty
  // board): choose_reply() takes the opponent's stone in, searches, and takes the reply in as a
  // move of the game, but leaves it off the grid; place_chosen_reply() then puts it there.
  Board::Cell choose_reply();
  void place_chosen_reply();

  // Takes the last stone back if it stands on `cell`: grid, frontier, key and move number as
  // they were before it was placed. The engine's caches are kept: they are keyed by position.
  bool takeback(Board::Cell cell);
  // The player's undo: lifts a result, then takes back the engine's last reply with the
  // opponent's stone before it (only that stone when it came last), shortlist cache included,
  // so that the engine plays on as if they had never been played. The engine's opening stays.
  // False when there is nothing to undo.
  bool undo();

  // The result: set by a five or a full board as stones are played, or by these two.
  void resign();
  void agree_draw();
  // The engine's answer to a draw offered on the opponent's turn. It declines when the search of
  // its last reply found a win, or when the position is worth more than DRAW_REFUSAL to it by
  // the static evaluation, which alone judges after a reply played without a search (an opening,
  // forced or lone one).
  bool accepts_draw() const;
  // The static evaluation of the position for the engine, the opponent to move.
  int64_t engine_view() const;
  // What the search of the engine's last stone found it worth, or nothing when that stone came
  // without a search (or there is none).
  std::optional<int64_t> last_search_value() const;
  Winner winner() const { return winner_; }
  Ending ending() const { return ending_; }
  bool over() const { return ending_ != Ending::none; }

  Driver& engine() { return engine_; }
  const Driver& engine() const { return engine_; }
  const Position& position() const { return position_; }
  // For tests and benchmarks that set a position up below the game's rules.
  Position& position() { return position_; }

 private:
  struct Step {
    Position::State before;
    Shortlists::Mark cache;        // the shortlist cache before an engine reply's search
    std::optional<int64_t> value;  // what an engine reply's search found it worth
  };
  void remember(Board::Cell cell, int code, int ms);
  void judge(Board::Cell cell, int code);
  void end(Winner w, Ending e) {
    winner_ = w;
    ending_ = e;
  }
  void pop(bool roll_back_cache);
  int ms_since_last_move() const;

  // The three ways a stone enters a set-up position, as a game reaches them.
  void place_opening(Board::Cell cell);
  void place_opponent(Board::Cell cell);
  void place_reply(Board::Cell cell, int ms);
  // The stone the engine's reply answers.
  Board::Cell answered() const;

  Position position_;
  Driver engine_;
  bool started_ = false;
  bool engine_black_ = false;
  std::vector<Move> moves_;
  std::vector<Step> steps_;  // one per move
  // The opponent's last stone while it is still to be answered.
  std::optional<Board::Cell> pending_;
  // The engine's reply between choose_reply() and place_chosen_reply().
  std::optional<Board::Cell> chosen_;
  Winner winner_ = Winner::none;
  std::chrono::steady_clock::time_point last_move_at_ = std::chrono::steady_clock::now();
  Ending ending_ = Ending::none;
};

}  // namespace Engine
