#include "engine/line_patterns.h"

#include <algorithm>
#include <bit>

namespace Engine {

namespace {

// Weights of a five-cell window free of the other side, by the side's stones in it.
constexpr int64_t WINDOW_WEIGHT[5] = {0, 1, 8, 40, 60};

// A won position that no proof backs: below WIN_SCORE, so that the search never takes it for
// one.
constexpr int64_t NEAR_WIN = WIN_SCORE / 16;

// The empty cells (as a mask) where a stone of the side whose stones are `own` makes five.
uint32_t five_cells(uint32_t own, uint32_t other, int length) {
  uint32_t out = 0;
  for (int p = 0; p + 5 <= length; ++p) {
    const uint32_t w = (own >> p) & 31, o = (other >> p) & 31;
    if (o || stones_in(w) != 4) continue;
    out |= (~w & 31) << p;
  }
  return out;
}

// The empty cells within four of a stone of `own`: only they can make a four.
uint32_t near_cells(uint32_t own, uint32_t other, int length) {
  uint32_t near = 0;
  for (int k = 1; k <= 4; ++k) near |= own >> k | own << k;
  return near & ((uint32_t{1} << length) - 1) & ~(own | other);
}

// The five cells a stone of the side on `bit` adds to those the line has.
int new_fives(uint32_t own, uint32_t other, int length, uint32_t bit) {
  return stones_in(five_cells(own | bit, other, length) & ~five_cells(own, other, length));
}

// True when some stone of the side makes an open four in the line.
bool has_open_four_cell(uint32_t own, uint32_t other, int length) {
  for (uint32_t e = near_cells(own, other, length); e; e &= e - 1)
    if (new_fives(own, other, length, e & -e) >= 2) return true;
  return false;
}

LinePatterns::Side read_side(uint32_t own, uint32_t other, int length) {
  LinePatterns::Side s;
  const uint32_t fives = five_cells(own, other, length);
  s.fives = int16_t(stones_in(fives));
  for (int p = 0; p + 5 <= length; ++p) {
    if ((other >> p) & 31) continue;
    s.windows += WINDOW_WEIGHT[stones_in((own >> p) & 31) % 5];
  }
  // Cells that make five are fives, not fours; a line that already makes an open four gets
  // no new three.
  const bool open = has_open_four_cell(own, other, length);
  for (uint32_t e = near_cells(own, other, length) & ~fives; e; e &= e - 1) {
    const uint32_t bit = e & -e;
    const int made = new_fives(own, other, length, bit);
    if (made >= 2)
      ++s.open_fours;
    else if (made == 1)
      ++s.fours;
    if (made >= 1)
      s.four_mask |= bit;
    else if (!open && has_open_four_cell(own | bit, other, length))
      s.three_mask |= bit;
  }
  return s;
}

}  // namespace

// Stones of a side in a free window through a cell, weighed.
constexpr uint16_t THROUGH[6] = {1, 6, 25, 120, 500, 500};

LinePatterns::Line LinePatterns::read(uint32_t one, uint32_t two, int length) {
  Line l{};
  l.side[1] = read_side(one, two, length);
  l.side[2] = read_side(two, one, length);
  for (int c = 1; c <= 2; ++c) {
    const uint32_t own = c == 1 ? one : two, other = c == 1 ? two : one;
    for (int start = 0; start + 5 <= length; ++start) {
      if ((other >> start) & 31) continue;
      const uint16_t w = THROUGH[stones_in((own >> start) & 31)];
      for (int p = start; p < start + 5; ++p) l.through[c][p] = uint16_t(l.through[c][p] + w);
    }
  }
  return l;
}

void LinePatterns::reset(const ThreatBoard& board) {
  for (Line& l : lines_) l = Line{};
  for (Side& t : total_) t = Side{};
  for (int c = 0; c < 3; ++c) {
    four_lines_[c] = three_lines_[c] = four_forks_[c] = three_forks_[c] = 0;
    for (uint8_t& n : cell_fours_[c]) n = 0;
    for (uint8_t& n : cell_threes_[c]) n = 0;
  }
  const Board::LineGeometry& geo = board.geometry();
  for (int l = 0; l < geo.line_count; ++l) set(geo, l, cached(board, l));
}

const LinePatterns::Line& LinePatterns::cached(const ThreatBoard& board, int line) {
  const uint32_t one = board.line(1, line), two = board.line(2, line);
  const int length = board.geometry().length[line];
  const uint64_t key = uint64_t(one) | uint64_t(two) << 20 | uint64_t(length) << 40;
  Slot& slot = cache_[((key * 0x9E3779B97F4A7C15ull) >> 50)];
  if (slot.key != key) {
    slot.key = key;
    slot.line = read(one, two, length);
  }
  return slot.line;
}

void LinePatterns::count(int code, int index, int fours, int threes) {
  uint8_t& f = cell_fours_[code][index];
  uint8_t& t = cell_threes_[code][index];
  const auto four_fork = [&] { return f >= 2 || (f >= 1 && t >= 1); };
  const auto three_fork = [&] { return f == 0 && t >= 2; };
  four_forks_[code] -= four_fork();
  three_forks_[code] -= three_fork();
  f = uint8_t(f + fours);
  t = uint8_t(t + threes);
  four_forks_[code] += four_fork();
  three_forks_[code] += three_fork();
}

void LinePatterns::set(const Board::LineGeometry& geo, int line, const Line& value) {
  Line& old = lines_[line];
  const int d = geo.dir[line];
  const int row = geo.start_row[line], col = geo.start_col[line];
  for (int c = 1; c <= 2; ++c) {
    Side& t = total_[c];
    const Side& o = old.side[c];
    const Side& n = value.side[c];
    t.fives += n.fives - o.fives;
    t.open_fours += n.open_fours - o.open_fours;
    t.fours += n.fours - o.fours;
    t.windows += n.windows - o.windows;
    four_lines_[c] += (n.fives > 0) - (o.fives > 0);
    three_lines_[c] += (n.open_fours > 0) - (o.open_fours > 0);
    for (uint32_t changed = (o.four_mask ^ n.four_mask) | (o.three_mask ^ n.three_mask); changed;
         changed &= changed - 1) {
      const uint32_t bit = changed & -changed;
      const int p = std::countr_zero(changed);
      const int index = (row + p * Board::STEP_ROW[d]) * Board::MAX_ORDER + col +
                        p * Board::STEP_COL[d];
      count(c, index, bool(n.four_mask & bit) - bool(o.four_mask & bit),
            bool(n.three_mask & bit) - bool(o.three_mask & bit));
    }
  }
  old = value;
}

void LinePatterns::update(const ThreatBoard& board, Board::Cell cell) {
  const Board::LineGeometry& geo = board.geometry();
  const Board::LineGeometry::CellLines& cl = geo.cell_lines[cell.row][cell.col];
  for (int d = 0; d < 4; ++d)
    if (cl.line[d] < geo.line_count) set(geo, cl.line[d], cached(board, cl.line[d]));
}

int64_t LinePatterns::cell_value(const ThreatBoard& board, Board::Cell cell, int mover) const {
  const Board::LineGeometry& geo = board.geometry();
  const Board::LineGeometry::CellLines& cl = geo.cell_lines[cell.row][cell.col];
  const int index = cell.row * Board::MAX_ORDER + cell.col;
  int64_t value = 0;
  for (int c = 1; c <= 2; ++c) {
    const int fours = cell_fours_[c][index], threes = cell_threes_[c][index];
    int64_t v = 1000 * fours + 600 * threes + (fours + threes >= 2 ? 4000 : 0);
    for (int d = 0; d < 4; ++d)
      if (cl.line[d] < geo.line_count)
        v += lines_[cl.line[d]].through[c][cl.shift[d] / 2 - Board::LINE_PAD];
    // The mover's own threats count a little more than those it takes away.
    value += c == mover ? 10 * v : 9 * v;
  }
  return value;
}

int64_t LinePatterns::score(int mover) const {
  const int other = 3 - mover;
  const Side& me = total_[mover];
  const Side& them = total_[other];
  // A five to make: won.
  if (me.fives > 0) return WIN_SCORE;
  // Two cells where the other side makes five: one block leaves the other.
  if (them.fives >= 2) return -NEAR_WIN;
  const int64_t quiet = me.windows - them.windows;
  if (them.fives == 1) {
    // The move goes to blocking the four; a three of theirs is open on their next move.
    return quiet + 20 * me.fours + 100 * me.open_fours - 60 * them.fours -
           400 * them.open_fours - 300 * four_forks_[other] - 150 * three_forks_[other];
  }
  // An open four made now, answered by nothing short of a five.
  if (me.open_fours > 0) return NEAR_WIN;
  // A four and a second threat at once: the four's block leaves the other.
  if (four_forks_[mover] > 0) return NEAR_WIN / 2;
  const bool my_fours = me.fours > 0;
  // Two open threes of theirs and no four to win time with: one of them becomes open.
  if (three_lines_[other] >= 2 && !my_fours) return -NEAR_WIN / 2;
  // Two open threes at once, which they can only meet with fours.
  if (three_forks_[mover] > 0 && them.fours == 0 && them.open_fours == 0) return NEAR_WIN / 4;
  return quiet + 60 * me.fours - 30 * them.fours - 400 * them.open_fours +
         200 * three_forks_[mover] - 300 * four_forks_[other] - 150 * three_forks_[other];
}

}  // namespace Engine
