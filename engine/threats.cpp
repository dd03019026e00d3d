#include "engine/threats.h"

#include <bit>
#include <cstdlib>

namespace Engine {

namespace {

// A set of cells, to give each cell out once.
struct CellSet {
  uint64_t bits[(Board::MAX_ORDER * Board::MAX_ORDER + 63) / 64]{};
  bool insert(Board::Cell cell) {
    const int i = cell.row * Board::MAX_ORDER + cell.col;
    const uint64_t bit = uint64_t{1} << (i & 63);
    if (bits[i >> 6] & bit) return false;
    bits[i >> 6] |= bit;
    return true;
  }
  bool contains(Board::Cell cell) const {
    const int i = cell.row * Board::MAX_ORDER + cell.col;
    return (bits[i >> 6] >> (i & 63)) & 1;
  }
};

}  // namespace

ThreatBoard::ThreatBoard(const Position& position)
    : keys_(position.keys()), geo_(position.grid().geometry()), order_(position.order()) {
  const Board::Grid& grid = position.grid();
  for (int r = 0; r < order_; ++r)
    for (int c = 0; c < order_; ++c)
      if (grid[r][c] != Board::EMPTY) place({r, c}, grid[r][c]);
}

Board::Cell ThreatBoard::cell_of(int line, int p) const {
  const int d = geo_.dir[line];
  return {geo_.start_row[line] + p * Board::STEP_ROW[d],
          geo_.start_col[line] + p * Board::STEP_COL[d]};
}

void ThreatBoard::place(Board::Cell cell, int code) {
  cells_[cell.row][cell.col] = int8_t(code);
  const Board::LineGeometry::CellLines& cl = geo_.cell_lines[cell.row][cell.col];
  for (int d = 0; d < 4; ++d) {
    const int line = cl.line[d];
    lines_[code][line] |= uint32_t{1} << (cl.shift[d] / 2 - Board::LINE_PAD);
    const int n = ++count_[code][line];
    if (n >= 2 && n <= 4) busy_[code][n][line >> 6] |= uint64_t{1} << (line & 63);
  }
  key_ ^= keys_.of(cell, code);
  ++stones_;
}

void ThreatBoard::remove(Board::Cell cell, int code) {
  cells_[cell.row][cell.col] = Board::EMPTY;
  const Board::LineGeometry::CellLines& cl = geo_.cell_lines[cell.row][cell.col];
  for (int d = 0; d < 4; ++d) {
    const int line = cl.line[d];
    lines_[code][line] &= ~(uint32_t{1} << (cl.shift[d] / 2 - Board::LINE_PAD));
    const int n = count_[code][line]--;
    if (n >= 2 && n <= 4) busy_[code][n][line >> 6] &= ~(uint64_t{1} << (line & 63));
  }
  key_ ^= keys_.of(cell, code);
  --stones_;
}

template <class Visit>
void ThreatBoard::windows(int code, int width, int least, Visit visit) const {
  const uint32_t mask = (uint32_t{1} << width) - 1;
  for (int word = 0; word < LINE_WORDS; ++word)
    for (uint64_t busy = busy_[code][least][word]; busy; busy &= busy - 1) {
      const int line = word * 64 + std::countr_zero(busy);
      if (line >= geo_.line_count) return;  // the stand-in for short diagonals
      const uint32_t own = lines_[code][line];
      const uint32_t other = lines_[3 - code][line];
      const int length = geo_.length[line];
      const uint32_t empty = ~(own | other) & ((uint32_t{1} << length) - 1);
      for (int p = 0; p + width <= length; ++p) {
        if ((other >> p) & mask) continue;
        const uint32_t w = (own >> p) & mask;
        const uint32_t e = (empty >> p) & mask;
        // A window without an empty cell (a five already standing) offers no threat.
        if (!e || stones_in(w) < least) continue;
        visit(line, p, w, e);
      }
    }
}

int ThreatBoard::five_cells(int code, Board::Cell* out) const {
  CellSet seen;
  int n = 0;
  windows(code, 5, 4, [&](int line, int p, uint32_t, uint32_t empty) {
    const Board::Cell cell = cell_of(line, p + std::countr_zero(empty));
    if (seen.insert(cell)) out[n++] = cell;
  });
  return n;
}

// The cells gathered with how many windows named each, given out most named first (ties in the
// order met): a cell in two windows makes two threats at once.
struct Tally {
  uint8_t count[Board::MAX_ORDER * Board::MAX_ORDER]{};
  Board::Cell cells[ThreatBoard::MAX_CELLS];
  int n = 0;
  void add(Board::Cell cell) {
    uint8_t& c = count[cell.row * Board::MAX_ORDER + cell.col];
    if (c++ == 0) cells[n++] = cell;
  }
  int write(Board::Cell* out) const {
    int k = 0;
    for (int want = 4; want >= 1; --want)
      for (int i = 0; i < n; ++i) {
        const int c = count[cells[i].row * Board::MAX_ORDER + cells[i].col];
        if (c == want || (want == 4 && c > 4)) out[k++] = cells[i];
      }
    return k;
  }
};

int ThreatBoard::four_cells(int code, Board::Cell* out) const {
  CellSet fives;
  windows(code, 5, 4, [&](int line, int p, uint32_t, uint32_t empty) {
    fives.insert(cell_of(line, p + std::countr_zero(empty)));
  });
  Tally tally;
  windows(code, 5, 3, [&](int line, int p, uint32_t own, uint32_t empty) {
    if (stones_in(own) != 3) return;
    for (uint32_t e = empty; e; e &= e - 1) {
      const Board::Cell cell = cell_of(line, p + std::countr_zero(e));
      if (!fives.contains(cell)) tally.add(cell);
    }
  });
  return tally.write(out);
}

int ThreatBoard::three_cells(int code, Board::Cell* out) const {
  // Cells that make a four or five are another kind of threat.
  CellSet fours;
  windows(code, 5, 3, [&](int line, int p, uint32_t, uint32_t empty) {
    for (uint32_t e = empty; e; e &= e - 1) fours.insert(cell_of(line, p + std::countr_zero(e)));
  });
  Tally tally;
  windows(code, 6, 2, [&](int line, int p, uint32_t own, uint32_t empty) {
    if ((empty & 0x21) != 0x21 || stones_in(own) != 2) return;
    for (uint32_t e = empty & 0x1E; e; e &= e - 1) {
      const Board::Cell cell = cell_of(line, p + std::countr_zero(e));
      if (!fours.contains(cell)) tally.add(cell);
    }
  });
  return tally.write(out);
}

int ThreatBoard::three_defences(int code, Board::Cell* out) const {
  CellSet seen;
  int n = 0;
  windows(code, 6, 3, [&](int line, int p, uint32_t own, uint32_t empty) {
    if ((empty & 0x21) != 0x21 || stones_in(own) != 3) return;
    for (uint32_t e = empty; e; e &= e - 1) {
      const Board::Cell cell = cell_of(line, p + std::countr_zero(e));
      if (seen.insert(cell)) out[n++] = cell;
    }
  });
  return n;
}

std::optional<Board::Cell> ThreatSearch::vcf(ThreatBoard& board, int attacker, int depth,
                                             uint64_t budget) {
  return run(board, attacker, depth, budget, false, 0);
}

std::optional<Board::Cell> ThreatSearch::vct(ThreatBoard& board, int attacker, int depth,
                                             uint64_t budget, int reach) {
  return run(board, attacker, depth, budget, true, reach);
}

std::optional<Board::Cell> ThreatSearch::run(ThreatBoard& board, int attacker, int depth,
                                             uint64_t budget, bool threes, int reach) {
  attacker_ = attacker;
  defender_ = 3 - attacker;
  threes_ = threes;
  reach_ = reach;
  last_threat_ = {-1, -1};
  nodes_ = 0;
  next_clock_ = 0;
  budget_ = budget;
  known_.clear();
  // Deepening: short wins cost little to find, and what a shallow search learnt orders nothing
  // but cuts the deeper one's repeated failures.
  bool won = false;
  for (int d = 1; d <= depth && !won && !spent(); ++d) {
    proof_.clear();
    cut_ = false;
    won = attack(board, d, true);
    // A search that ran out of moves before its depth proved all a deeper one would.
    if (!cut_) break;
  }
  total_nodes_ += nodes_;
  exhausted_ = !won && spent();
  if (won) return first_;
  return std::nullopt;
}

bool ThreatSearch::attack(ThreatBoard& board, int depth, bool top) {
  ++nodes_;
  Board::Cell cells[ThreatBoard::MAX_CELLS];
  if (board.five_cells(attacker_, cells) > 0) {
    if (top) first_ = cells[0];
    proof_.push_back(cells[0]);
    return true;
  }
  if (depth == 0) {
    cut_ = true;
    return false;
  }
  if (spent()) return false;
  // A deeper result saved more work.
  const auto worth = [](const Known& k) { return k.depth; };
  if (!top) {
    if (const Known* k = known_.find(board.key())) {
      if (k->win ? k->depth <= depth : k->depth >= depth) {
        cut_ = cut_ || !k->win;  // it may have stopped at a depth
        return k->win;
      }
    }
  }
  // The defender threatens five: the attacker blocks, and only a block that is a threat itself
  // keeps the initiative.
  const int blocks = board.five_cells(defender_, cells);
  if (blocks > 1) return false;
  int n = blocks;
  if (n == 0) {
    n = board.four_cells(attacker_, cells);
    if (threes_) {
      const int threes = board.three_cells(attacker_, cells + n);
      if (reach_ > 0 && last_threat_.row >= 0) {
        for (int i = n; i < n + threes; ++i)
          if (std::abs(cells[i].row - last_threat_.row) <= reach_ &&
              std::abs(cells[i].col - last_threat_.col) <= reach_)
            cells[n++] = cells[i];
      } else {
        n += threes;
      }
    }
  }
  const Board::Cell previous = last_threat_;
  for (int i = 0; i < n; ++i) {
    board.place(cells[i], attacker_);
    // A block keeps the attack where it was.
    if (!blocks) last_threat_ = cells[i];
    const bool won = defend(board, depth - 1);
    last_threat_ = previous;
    board.remove(cells[i], attacker_);
    if (won) {
      if (top) first_ = cells[i];
      proof_.push_back(cells[i]);
      known_.fill(known_.probe(board.key(), worth), board.key(), Known{int16_t(depth), true});
      return true;
    }
    if (spent()) return false;
  }
  known_.fill(known_.probe(board.key(), worth), board.key(), Known{int16_t(depth), false});
  return false;
}

bool ThreatSearch::defend(ThreatBoard& board, int depth) {
  ++nodes_;
  Board::Cell cells[ThreatBoard::MAX_CELLS];
  if (board.five_cells(defender_, cells) > 0) return false;
  const int fives = board.five_cells(attacker_, cells);
  // Two cells each make five: one stone stops only one. A stone elsewhere that is no five
  // lets the attacker make it.
  if (fives > 1) return true;
  int n = fives;
  if (n == 0) {
    if (!threes_) return false;
    n = board.three_defences(attacker_, cells);
    if (n == 0) return false;
    // The defender may also answer with a four of its own, which the attacker must block.
    Board::Cell fours[ThreatBoard::MAX_CELLS];
    const int m = board.four_cells(defender_, fours);
    CellSet listed;
    for (int i = 0; i < n; ++i) listed.insert(cells[i]);
    for (int i = 0; i < m; ++i)
      if (listed.insert(fours[i])) cells[n++] = fours[i];
  }
  // The proofs of answers already refuted are kept only if every answer is.
  const size_t proved = proof_.size();
  for (int i = 0; i < n; ++i) {
    board.place(cells[i], defender_);
    const bool won = attack(board, depth, false);
    board.remove(cells[i], defender_);
    if (!won) {
      proof_.resize(proved);
      return false;
    }
  }
  proof_.insert(proof_.end(), cells, cells + n);
  return true;
}

}  // namespace Engine
