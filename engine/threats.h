// Threat search: wins forced by continuous fours (VCF) and by continuous threats, fours and open
// threes (VCT). Exact on the five rule: every threat is read off five-cell windows, so a proof
// found here is a forced win on the board; a search that runs out of nodes proves nothing.
#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "board/grid.h"
#include "board/keys.h"
#include "engine/key_table.h"
#include "engine/position.h"
#include "engine/progress_hook.h"

namespace Engine {

// The stones in a line's mask. std::popcount is a library call on targets without the
// instruction (the default x86-64), which took half of the threat search's time.
inline int stones_in(uint32_t x) {
  x = x - ((x >> 1) & 0x55555555u);
  x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
  x = (x + (x >> 4)) & 0x0F0F0F0Fu;
  return int((x * 0x01010101u) >> 24);
}

// The board as one bit mask per line and colour (bit p: the line's cell p), so that a threat is
// a population count over a five- or six-cell window. Made from a position's grid; the threat
// search places and removes its own stones on it and never touches the position.
class ThreatBoard {
 public:
  // At most this many cells come out of one query.
  static constexpr int MAX_CELLS = Board::MAX_ORDER * Board::MAX_ORDER;

  explicit ThreatBoard(const Position& position);

  void place(Board::Cell cell, int code);
  void remove(Board::Cell cell, int code);
  int at(Board::Cell cell) const { return cells_[cell.row][cell.col]; }
  Board::Key key() const { return key_; }
  int stones() const { return stones_; }
  // The stones of `code` in a line, bit p for the line's cell p, and the lines' layout.
  uint32_t line(int code, int line) const { return lines_[code][line]; }
  const Board::LineGeometry& geometry() const { return geo_; }

  // Empty cells where a stone of `code` makes five (or more) in a row.
  int five_cells(int code, Board::Cell* out) const;
  // Empty cells where a stone of `code` makes a four: a five-cell window with four of its
  // stones and one empty cell. Cells that make five are left out.
  int four_cells(int code, Board::Cell* out) const;
  // Empty cells where a stone of `code` makes an open three: a six-cell window with both ends
  // empty and three of its stones among the four inside, so that one more stone makes an open
  // four. Cells that make a four or five are left out.
  int three_cells(int code, Board::Cell* out) const;
  // The empty cells of every window that holds an open three of `code` (both ends empty, three
  // stones and one empty inside): where the other side can stop it.
  int three_defences(int code, Board::Cell* out) const;

 private:
  // Calls visit(line, p, own, empty) for each window of `width` cells from line position p on,
  // in each line where `code` has at least `least` stones and the other side none in the
  // window; own and empty are the window's masks shifted to bit 0.
  template <class Visit>
  void windows(int code, int width, int least, Visit visit) const;
  Board::Cell cell_of(int line, int p) const;

  const Board::KeySet& keys_;
  const Board::LineGeometry& geo_;
  int order_;
  int8_t cells_[Board::MAX_ORDER][Board::MAX_ORDER]{};
  uint32_t lines_[3][Board::LINE_SLOTS]{};  // by cell code 1 and 2; [0] unused
  // The stones of each colour in each line, and the lines holding at least k of them (bit by
  // line id, k = 2..4), so that a query visits only the lines that can hold what it seeks.
  static constexpr int LINE_WORDS = (Board::LINE_SLOTS + 63) / 64;
  uint8_t count_[3][Board::LINE_SLOTS]{};
  uint64_t busy_[3][5][LINE_WORDS]{};
  Board::Key key_ = 0;
  int stones_ = 0;
};

// Proves wins by threats for one side, within a node budget; deterministic.
class ThreatSearch {
 public:
  // The attacker's first move of a win by continuous fours, `attacker` (a cell code) to move on
  // `board`: a five at once when there is one. Nothing when none is found within `depth`
  // fours and `budget` nodes. The board is left as it was.
  std::optional<Board::Cell> vcf(ThreatBoard& board, int attacker, int depth, uint64_t budget);
  // The same for a win by fours and open threes, with at most `depth` moves of the attacker.
  // With `reach` above 0, each open three after the first lies within `reach` rows and columns
  // of the attacker's previous threat (its fours lie anywhere): a narrower search that goes
  // deeper on the same nodes. A win it finds is as sure; it only gives up sooner.
  std::optional<Board::Cell> vct(ThreatBoard& board, int attacker, int depth, uint64_t budget,
                                 int reach = 0);
  // Nodes searched since this object was made.
  uint64_t nodes() const { return total_nodes_; }
  // The last search found no win and stopped on its budget (or the clock) before proving
  // there is none: its "no" is a guess.
  bool exhausted() const { return exhausted_; }
  // A clock guard: past `deadline` every search stops as if its budget were spent, and
  // overrun() turns true until the guard is set again. Off (the default) it never reads the
  // clock, so the searches depend on nothing but the position and the budgets.
  using Clock = std::chrono::steady_clock;
  void set_deadline(std::optional<Clock::time_point> deadline) {
    deadline_ = deadline;
    overrun_ = false;
  }
  bool overrun() const { return overrun_; }
  // Called between nodes.
  void set_progress_hook(ProgressHook hook) { progress_ = hook; }
  // After a win was found: every cell either side played in its proof, the attacker's moves and
  // the defender's answers, possibly more than once. A move that stops the win stands on one
  // of them, or makes a four.
  const std::vector<Board::Cell>& proof() const { return proof_; }

 private:
  std::optional<Board::Cell> run(ThreatBoard& board, int attacker, int depth, uint64_t budget,
                                 bool threes, int reach);
  // The attacker to move: true when it wins within `depth` moves of its own.
  bool attack(ThreatBoard& board, int depth, bool top);
  // The defender to move after the attacker's threat.
  bool defend(ThreatBoard& board, int depth);
  bool spent() {
    if ((deadline_ || progress_) && nodes_ >= next_clock_) {
      next_clock_ = nodes_ + 1024;
      if (progress_) progress_();
      if (deadline_ && !overrun_) overrun_ = Clock::now() >= *deadline_;
    }
    return nodes_ >= budget_ || overrun_;
  }
  std::optional<Clock::time_point> deadline_;
  ProgressHook progress_;
  bool overrun_ = false;
  uint64_t next_clock_ = 0;

  // What one search learnt of the attacker's positions, by key: a win within `depth` moves, or
  // none within `depth` (a search cut short by its budget stores nothing). Emptied at each
  // search, so nothing carries over from one search to the next; a full window gives up its
  // shallowest entry.
  struct Known {
    int16_t depth;
    bool win;
  };
  KeyTable<Known, Room::fixed> known_{size_t{1} << 15};

  int attacker_ = 0, defender_ = 0;
  bool threes_ = false;
  int reach_ = 0;
  Board::Cell last_threat_{-1, -1};  // the attacker's previous threat on the line searched
  bool cut_ = false;                 // an attack stopped at the iteration's depth
  bool exhausted_ = false;
  uint64_t nodes_ = 0, budget_ = 0, total_nodes_ = 0;
  Board::Cell first_;
  std::vector<Board::Cell> proof_;
};

}  // namespace Engine
