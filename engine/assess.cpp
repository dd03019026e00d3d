#include "engine/assess.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "board/standard.h"
#include "engine/grid_readers.h"
#include "engine/key_table.h"

namespace Engine {

constexpr ClassFlags CLASS_FLAGS{};
constexpr TierOfFlags TIER_OF_FLAGS{};

// What a point pattern adds to a cell's ranking key: numbers fixed by the engine's design.
int pattern_weight(const PointPattern& p) {
  if (p.count == 4) {
    if ((p.open == 2 && p.gapped == 1) || (p.open == 1) || (p.open == 0 && p.gapped == 1))
      return 90;
    return 0;
  }
  if (p.count == 3) {
    if (p.open == 2) return 90;
    if (p.open == 1) return p.gapped ? 60 : 40;
    return 0;
  }
  if (p.count == 2) {
    if (p.open == 2) return p.gapped ? 47 : 50;
    if (p.open == 1) return 25;
  }
  return 0;
}

int pattern_weights(const std::vector<PointPattern>& list) {
  int sum = 0;
  for (const PointPattern& p : list) sum += pattern_weight(p);
  return sum;
}

namespace {

bool is_five_class(const PointPattern& p) { return p.count == 5 && p.gapped == 0; }
bool is_open_four(const PointPattern& p) { return p.count == 4 && p.open == 2 && p.gapped == 0; }
bool is_four_class(const PointPattern& p) {
  return p.count == 4 && !(p.open == 2 && p.gapped == 0) && !(p.open == 0 && p.gapped == 0);
}
bool is_three_class(const PointPattern& p) { return p.count == 3 && p.open == 2; }

// Per-colour class counts of one pattern list.
struct ClassCounts {
  int five = 0, open_four = 0, four = 0, three = 0;
};

ClassCounts count_classes(const std::vector<PointPattern>& list) {
  ClassCounts k;
  for (const PointPattern& p : list) {
    k.five += is_five_class(p);
    k.open_four += is_open_four(p);
    k.four += is_four_class(p);
    k.three += is_three_class(p);
  }
  return k;
}

Assessment decide(const ClassCounts& m, const ClassCounts& o, int key) {
  if (m.five > 0) return {6, 0, 0, 0, 0};
  if (o.five > 0) return {5, 0, 0, 0, 0};
  if (m.open_four > 0 || (m.three > 0 && m.four > 0) || m.four >= 2) return {4, 0, 0, 0, 0};
  if (o.open_four > 0 || (o.three > 0 && o.four > 0) || o.four >= 2) return {3, 0, 0, 0, 0};
  if (m.three >= 2) return {2, 0, 0, 0, 0};
  if (o.three >= 2) return {1, 0, 0, 0, 0};
  return {0, key, m.four, m.three, o.four};
}

// The outcome of walking one ray for one colour.
struct RayWalk {
  int main = 0;            // stones of the colour before the first other cell
  int empty = 0;           // 1 when the walk met an empty cell (an open end of the main island)
  int side = 0;            // stones of the side island beyond that empty cell
  bool side_open = false;  // the side island ended at a second empty cell
};

// Walks `n` cells given nearest first by `cell(i)` (codes 0, 1, 2; anything else stops the walk).
template <class CellAt>
constexpr RayWalk walk_ray(int colour, int n, CellAt cell) {
  RayWalk w;
  bool in_main = true;
  for (int i = 0; i < n; ++i) {
    const int v = cell(i);
    if (v == colour) {
      if (in_main)
        ++w.main;
      else
        ++w.side;
    } else if (v == Board::EMPTY) {
      if (in_main) {
        w.empty = 1;
        in_main = false;
      } else {
        w.side_open = true;
        break;
      }
    } else {
      break;
    }
  }
  return w;
}

// Appends the records of one direction for one colour; returns the main island's count M.
template <class Records>
int direction_records(const RayWalk& neg, const RayWalk& pos, Records& out) {
  const int m = 1 + neg.main + pos.main;
  const int e = neg.empty + pos.empty;
  if (m >= 4) {
    out.push_back({std::min(5, m), e, 0});
    return m;
  }
  if (neg.side > 0) out.push_back({std::min(5, neg.side + m), int(neg.side_open) + e - 1, 1});
  if (pos.side > 0) out.push_back({std::min(5, pos.side + m), int(pos.side_open) + e - 1, 1});
  if (neg.side == 0 && pos.side == 0) out.push_back({m, e, 0});
  return m;
}

// ---- Table-driven version ---------------------------------------------------------------
//
// A ray matters only up to five cells: further cells can change a record only when its count is
// already capped at 5 and gapped (no class, no weight) or when the main island already makes a
// five. So one direction's contribution is a function of the five cells on either side: the 22
// bits of a line word around the cell with the cell's own two bits masked out. It is looked up
// in a table indexed by those bits, filled on first use from the plain walk. Only a quarter of
// the index space can occur and only the entries used are ever touched.
//
// A direction's contribution is packed as the cell sums it adds up to (cell_sum.h), plus the
// FILLED mark in bit 0, which stays in the table: rows of contributions, and so the sums, leave
// it out.
constexpr uint64_t FILLED = 1;  // marks a computed table entry

// One direction's records of one colour: two at most, so they stay on the stack.
struct FewRecords {
  PointPattern record[2];
  int n = 0;
  void push_back(const PointPattern& p) { record[n++] = p; }
  void clear() { n = 0; }
  const PointPattern* begin() const { return record; }
  const PointPattern* end() const { return record + n; }
};

uint64_t pack_records(const FewRecords& list, int colour) {
  uint64_t v = 0;
  const int sh = class_shift(colour);
  for (const PointPattern& p : list) {
    v += uint64_t(pattern_weight(p)) << ASSESS_KEY_SHIFT;
    v += uint64_t(is_five_class(p)) << (sh + FIVE_FIELD);
    v += uint64_t(is_open_four(p)) << (sh + OPEN_FOUR_FIELD);
    v += uint64_t(is_four_class(p)) << (sh + FOUR_FIELD);
    v += uint64_t(is_three_class(p)) << (sh + THREE_FIELD);
  }
  return v;
}

// index: bits 0..9 the five cells before the cell in line order (farthest first), bits 12..21
// the five cells after it (nearest first); 2-bit codes, EDGE beyond the board.
constexpr uint32_t WINDOW_MASK = 0x3FF3FF;

// The walks of every five-cell ray, by colour and by its ten bits as the window holds them: the
// cells before the window's own cell farthest first, those after it nearest first. EDGE stops a
// walk as a stone of the other colour does, so the board's end needs no length. Made by the
// compiler.
struct RayWalks {
  struct Packed {
    uint8_t main = 0, empty = 0, side = 0, side_open = 0;
  };
  Packed before[2][1024] = {}, after[2][1024] = {};  // by colour - 1
  constexpr RayWalks() {
    for (int colour = 1; colour <= 2; ++colour)
      for (uint32_t bits = 0; bits < 1024; ++bits) {
        before[colour - 1][bits] =
            pack(walk_ray(colour, 5, [&](int i) { return int(bits >> (2 * (4 - i))) & 3; }));
        after[colour - 1][bits] =
            pack(walk_ray(colour, 5, [&](int i) { return int(bits >> (2 * i)) & 3; }));
      }
  }
  static constexpr Packed pack(const RayWalk& w) {
    return {uint8_t(w.main), uint8_t(w.empty), uint8_t(w.side), uint8_t(w.side_open)};
  }
  static RayWalk unpack(const Packed& p) { return {p.main, p.empty, p.side, p.side_open != 0}; }
};
constexpr RayWalks RAY_WALKS{};

uint64_t compute_contribution(uint32_t index) {
  FewRecords recs;
  uint64_t v = 0;
  int m1 = 0;
  for (int colour = 1; colour <= 2; ++colour) {
    if (colour == 2 && m1 >= 4) break;  // a four of colour 1 here hides colour 2
    const RayWalk wn = RayWalks::unpack(RAY_WALKS.before[colour - 1][index & 0x3FF]);
    const RayWalk wp = RayWalks::unpack(RAY_WALKS.after[colour - 1][(index >> 12) & 0x3FF]);
    recs.clear();
    const int m = direction_records(wn, wp, recs);
    if (colour == 1) m1 = m;
    v += pack_records(recs, colour);
  }
  return v & ASSESS_CLASS_FIELDS ? v + ASSESS_CLASS_LINE : v;
}

__attribute__((noinline)) uint64_t fill_entry(uint64_t* table, uint64_t index) {
  const uint64_t v = compute_contribution(uint32_t(index)) | FILLED;
  // Relaxed atomics through the compiler's builtins, which every toolchain we build with has
  // (std::atomic_ref is missing from some C++ libraries): a racing engine at worst fills the
  // same entry again with the same value.
  __atomic_store_n(&table[index], v, __ATOMIC_RELAXED);
  return v;
}

// The table's entry for a window, filled on first use.
inline uint64_t window_value(uint64_t* table, uint64_t index) {
  const uint64_t v = __atomic_load_n(&table[index], __ATOMIC_RELAXED);
  return __builtin_expect(!v, 0) ? fill_entry(table, index) : v;
}

// The step in flat index along each direction: row, column, main diagonal, anti-diagonal.
constexpr int STRIDE_OF[4] = {1, Board::MAX_ORDER, Board::MAX_ORDER + 1, Board::MAX_ORDER - 1};

// Where a stone on a cell changes sums along one direction: the cells within five of it on its
// line, as a run of `span` cells from flat index `first`, `stride` apart, whose contributions
// sit from `lo` in the line's row of them. A span of 0: the diagonal is too short for five.
struct Reach {
  int16_t first;
  int8_t stride;
  uint8_t line, lo, span, shift, length;
};
// The same for whole lines: the flat index of the first cell, the step, the length, and
// whether the line is a row.
struct LineReach {
  int16_t first;
  int8_t stride;
  uint8_t length;
  bool row;
};
struct ReachTable {
  Reach cell[Board::MAX_ORDER][Board::MAX_ORDER][4];
  LineReach line[Board::LINE_SLOTS];
};

std::unique_ptr<ReachTable> build_reach(int order) {
  const Board::LineGeometry& g = Board::line_geometry(order);
  auto t = std::make_unique<ReachTable>();
  for (int l = 0; l < g.line_count; ++l)
    t->line[l] = LineReach{int16_t(g.start_row[l] * Board::MAX_ORDER + g.start_col[l]),
                           int8_t(STRIDE_OF[g.dir[l]]), g.length[l], g.dir[l] == 0};
  for (int r = 0; r < order; ++r)
    for (int c = 0; c < order; ++c)
      for (int d = 0; d < 4; ++d) {
        Reach& reach = t->cell[r][c][d];
        const int l = g.cell_lines[r][c].line[d];
        reach = Reach{0, 0, uint8_t(l), 0, 0, g.cell_lines[r][c].shift[d], 0};
        if (l >= g.line_count) continue;
        const LineReach& line = t->line[l];
        const int at = reach.shift / 2 - Board::LINE_PAD;
        const int lo = std::max(0, at - 5), hi = std::min(line.length - 1, at + 5);
        reach.first = int16_t(line.first + lo * line.stride);
        reach.stride = line.stride;
        reach.lo = uint8_t(lo);
        reach.span = uint8_t(hi - lo + 1);
        reach.length = line.length;
      }
  return t;
}

// Puts back the sums of one line's reach from `saved`, in the walk's order, and returns where
// the next line's saved sums start. Two at a time: the walk's own steps cost as much as the
// copies.
const uint64_t* put_back(uint64_t* sum, const Reach& reach, const uint64_t* saved) {
  const ptrdiff_t stride = reach.stride;
  uint64_t* cell_sum = sum + reach.first;
  const uint64_t* const end = saved + reach.span;
  for (; end - saved >= 2; saved += 2, cell_sum += 2 * stride) {
    cell_sum[0] = saved[0];
    cell_sum[stride] = saved[1];
  }
  if (saved != end) *cell_sum = *saved++;
  return saved;
}

const ReachTable& reach_table(int order) {
  return Board::table_of_order(order, [](int n) { return build_reach(n); });
}

}  // namespace

// The window table: direction contributions by the 22 bits of the window, filled on first use.
// It is a pure function of the index, so one table per process serves every engine: engines
// alive together share it, and the last one to go frees it. An entry is filled by whichever
// engine meets it first, with the same value whoever does, so relaxed atomics suffice.
class Assessor::WindowTable {
 public:
  WindowTable() = default;
  WindowTable(const WindowTable&) = delete;
  WindowTable& operator=(const WindowTable&) = delete;

  static std::shared_ptr<WindowTable> shared() {
    static std::mutex mutex;
    static std::weak_ptr<WindowTable> current;
    const std::lock_guard<std::mutex> lock(mutex);
    std::shared_ptr<WindowTable> table = current.lock();
    if (!table) current = table = std::make_shared<WindowTable>();
    return table;
  }

  // Zero pages from calloc: the entries never used are never touched.
  uint64_t* entries() const { return entry_.get(); }

 private:
  ZeroedArray<uint64_t> entry_{WINDOW_MASK + 1};
};

// The packed sum of every cell of the grid last assessed, kept up to date line by line: a
// written line only changes the cells within five of the cells that changed on it.
struct Assessor::State {
  static constexpr int MAX_LENT = 4 * 11 + 1;  // the lent stone's lines, and its own mark
  const Board::Grid* grid = nullptr;
  // The stone lent, and the sums it changed as they were before it, in the order of its walk.
  Board::Cell lent_cell;
  uint64_t lent_sum[MAX_LENT];
  // A pushed stone and what it changed, in the order of its walk: the words of its lines, the
  // sums of the cells within five of it on them, and its own sum.
  struct Pushed {
    Board::Cell cell;
    uint64_t word[4];
    uint64_t sum[MAX_LENT];
  };
  Pushed pushed[MAX_PUSHED];
  int n_pushed = 0;
  // Each line's word as the sums have it; the contributions of its cells are its row.
  uint64_t word[Board::LINE_SLOTS] = {};
  uint64_t sum[Board::MAX_ORDER * Board::MAX_ORDER] = {};
  std::shared_ptr<WindowTable> table = WindowTable::shared();
  const ReachTable* reach = nullptr;  // of the grid's order

  // The contributions of every cell of a line, by the line's word: lines come back again and
  // again in a search, and one lookup then serves all their cells.
  struct Row {
    uint64_t word;  // 0 never occurs: every word carries its line's edge padding
    uint64_t value[Board::MAX_ORDER];
  };
  ZeroedArray<Row> rows{size_t{1} << ROW_BITS};

  Row& row_slot(uint64_t w) { return rows[Assessor::row_slot(w)]; }
  const uint64_t* row_of(uint64_t w, int length) {
    Row& row = row_slot(w);
    if (__builtin_expect(row.word != w, 0)) fill_row(row, w, length);
    return row.value;
  }
  __attribute__((noinline)) void fill_row(Row& row, uint64_t w, int length) {
    uint64_t* const tab = table->entries();
    row.word = w;
    for (int p = 0; p < length; ++p, w >>= 2)
      row.value[p] = window_value(tab, w & WINDOW_MASK) & ~FILLED;
  }
  // The rows of a line's word before and after a change, both at hand at once.
  struct RowPair {
    const uint64_t* before;
    const uint64_t* after;
  };
  RowPair rows_of(uint64_t before, uint64_t after, int length) {
    Row& b = row_slot(before);
    Row& a = row_slot(after);
    if (__builtin_expect(b.word != before || a.word != after, 0))
      return fill_pair(b, before, a, after, length);
    return {b.value, a.value};
  }
  // Both words may want the same slot (never for one stone with this multiplier, but a line
  // read again after several writes can): then the row before is kept aside while the other
  // takes the slot.
  uint64_t aside[Board::MAX_ORDER];
  __attribute__((noinline)) RowPair fill_pair(Row& b, uint64_t before, Row& a, uint64_t after,
                                              int length) {
    if (b.word != before) fill_row(b, before, length);
    if (&a != &b) {
      if (a.word != after) fill_row(a, after, length);
      return {b.value, a.value};
    }
    std::copy(b.value, b.value + length, aside);
    fill_row(a, after, length);
    return {aside, a.value};
  }

  // The sums of the cells lo..hi of line l as they are with new_word on it.
  void refresh(const LineReach& line, int l, uint64_t new_word, int lo, int hi) {
    const ptrdiff_t stride = line.stride;
    uint64_t* cell_sum = sum + line.first + lo * stride;
    const RowPair row = rows_of(word[l], new_word, line.length);
    for (int p = lo; p <= hi; ++p, cell_sum += stride) *cell_sum += row.after[p] - row.before[p];
    word[l] = new_word;
  }

  void sync(const Board::Grid& gr) {
    const Board::LineGeometry& g = gr.geometry();
    const auto dirty = gr.take_dirty(ASSESSOR_LINES, this);
    n_pushed = 0;  // the sums become the grid's: the pushed stones are on it or gone
    if (grid != &gr || !dirty) {
      grid = &gr;
      reach = &reach_table(g.order);
      for (auto& s : sum) s = 0;
      for (int l = 0; l < g.line_count; ++l) {
        const LineReach& line = reach->line[l];
        const uint64_t w = word[l] = gr.line_word(l);
        const uint64_t* const value = row_of(w, line.length);
        for (int p = 0; p < line.length; ++p) sum[line.first + p * line.stride] += value[p];
      }
      for (int r = 0; r < g.order; ++r)
        for (int c = 0; c < g.order; ++c)
          if (gr.at({r, c}) != Board::EMPTY) sum[r * Board::MAX_ORDER + c] |= ASSESS_TAKEN;
      return;
    }
    for (int half = 0; half < 2; ++half)
      for (uint64_t bits = (*dirty)[half]; bits; bits &= bits - 1) {
        const int l = half * 64 + __builtin_ctzll(bits);
        if (l >= g.line_count) continue;
        const uint64_t w = gr.line_word(l);
        const uint64_t diff = w ^ word[l];
        if (!diff) continue;
        const int first = __builtin_ctzll(diff) / 2 - Board::LINE_PAD;
        const int last = (63 - __builtin_clzll(diff)) / 2 - Board::LINE_PAD;
        const LineReach& line = reach->line[l];
        refresh(line, l, w, std::max(0, first - 5), std::min(line.length - 1, last + 5));
        // Every cell lies on one row: the rows carry the stones into the taken marks.
        if (line.row) {
          uint64_t* row = sum + line.first;
          for (uint64_t d = diff; d;) {
            const int bit = __builtin_ctzll(d) & ~1;
            const int p = bit / 2 - Board::LINE_PAD;
            if ((w >> bit) & 3)
              row[p] |= ASSESS_TAKEN;
            else
              row[p] &= ~ASSESS_TAKEN;
            d &= ~(uint64_t{3} << bit);
          }
        }
      }
  }
};

Assessor::Assessor() : state_(std::make_unique<State>()) {}
Assessor::~Assessor() = default;

const uint64_t* Assessor::lend(Board::Cell cell, int code) {
  State& st = *state_;
  uint64_t* saved = st.lent_sum;
  for (const Reach& reach : st.reach->cell[cell.row][cell.col]) {
    // The stone's own window leaves the stone out, so its own sum goes through unchanged.
    // Locals: the byte-sized fields could otherwise be reloaded after every store.
    const ptrdiff_t stride = reach.stride;
    const int span = reach.span;
    uint64_t* cell_sum = st.sum + reach.first;
    const uint64_t old_word = st.word[reach.line];
    const State::RowPair row =
        st.rows_of(old_word, old_word | uint64_t(code) << reach.shift, reach.length);
    const uint64_t* const contrib = row.before + reach.lo;
    const uint64_t* const value = row.after + reach.lo;
    // Two at a time, as in put_back().
    int k = 0;
    for (; k + 2 <= span; k += 2, cell_sum += 2 * stride) {
      const uint64_t old0 = cell_sum[0], old1 = cell_sum[stride];
      saved[k] = old0;
      saved[k + 1] = old1;
      cell_sum[0] = old0 + value[k] - contrib[k];
      cell_sum[stride] = old1 + value[k + 1] - contrib[k + 1];
    }
    if (k < span) {
      const uint64_t old = *cell_sum;
      saved[k] = old;
      *cell_sum = old + value[k] - contrib[k];
    }
    saved += span;
  }
  uint64_t& own = st.sum[cell.row * Board::MAX_ORDER + cell.col];
  *saved = own;
  own |= ASSESS_TAKEN;
  st.lent_cell = cell;
  return st.sum;
}

void Assessor::give_back() {
  State& st = *state_;
  const Board::Cell cell = st.lent_cell;
  // The same walk as the lend's, in the same order.
  const uint64_t* saved = st.lent_sum;
  for (const Reach& reach : st.reach->cell[cell.row][cell.col])
    saved = put_back(st.sum, reach, saved);
  st.sum[cell.row * Board::MAX_ORDER + cell.col] = *saved;
}

void Assessor::push(Board::Cell cell, int code) {
  State& st = *state_;
  if (st.n_pushed == MAX_PUSHED)
    throw std::logic_error("more stones pushed than the assessor keeps");
  State::Pushed& p = st.pushed[st.n_pushed++];
  p.cell = cell;
  uint64_t* saved_sum = p.sum;
  int d = 0;
  for (const Reach& reach : st.reach->cell[cell.row][cell.col]) {
    const int span = reach.span;
    if (!span) continue;  // a diagonal too short for five: no line
    const ptrdiff_t stride = reach.stride;
    const uint64_t old_word = st.word[reach.line];
    const uint64_t new_word = old_word | uint64_t(code) << reach.shift;
    p.word[d++] = old_word;
    st.word[reach.line] = new_word;
    // The stone's own window leaves the stone out: its own contribution stays as it is.
    const State::RowPair row = st.rows_of(old_word, new_word, reach.length);
    const uint64_t* __restrict const before = row.before + reach.lo;
    const uint64_t* __restrict const after = row.after + reach.lo;
    uint64_t* __restrict const sums = saved_sum;
    uint64_t* __restrict cell_sum = st.sum + reach.first;
    for (int k = 0; k < span; ++k, cell_sum += stride) {
      const uint64_t old_sum = *cell_sum;
      sums[k] = old_sum;
      *cell_sum = old_sum + after[k] - before[k];
    }
    saved_sum += span;
  }
  uint64_t& own = st.sum[cell.row * Board::MAX_ORDER + cell.col];
  *saved_sum = own;
  own |= ASSESS_TAKEN;
}

void Assessor::pop() {
  State& st = *state_;
  if (st.n_pushed == 0) throw std::logic_error("no stone pushed on the assessor");
  const State::Pushed& p = st.pushed[--st.n_pushed];
  const Board::Cell cell = p.cell;
  const uint64_t* saved_sum = p.sum;
  int d = 0;
  for (const Reach& reach : st.reach->cell[cell.row][cell.col]) {
    if (!reach.span) continue;
    st.word[reach.line] = p.word[d++];
    saved_sum = put_back(st.sum, reach, saved_sum);
  }
  st.sum[cell.row * Board::MAX_ORDER + cell.col] = *saved_sum;
}

const uint64_t* Assessor::last_sums() const { return state_->sum; }

bool Assessor::shares_table_with(const Assessor& other) const {
  return state_->table == other.state_->table;
}

const uint64_t* Assessor::sums(const Board::Grid& grid) {
  state_->sync(grid);
  return state_->sum;
}

Assessment assess_cell_plain(const Board::Grid& grid, Board::Cell cell, bool engine_to_move,
                             std::vector<PointPattern>* colour1,
                             std::vector<PointPattern>* colour2) {
  std::vector<PointPattern> lists[3];
  const Board::CellRays& entry = Board::ray_table(grid.order())[cell.row][cell.col];
  for (int i = 0; i < entry.count; ++i) {
    const Board::DirectionRays& de = entry.dirs[i];
    auto reader = [&](const Board::Ray& ray) {
      return [&grid, &ray](int k) { return grid.at(ray.cells[k]); };
    };
    int m1 = 0;
    for (int colour = 1; colour <= 2; ++colour) {
      if (colour == 2 && m1 >= 4) break;
      const RayWalk wn = walk_ray(colour, de.negative.length, reader(de.negative));
      const RayWalk wp = walk_ray(colour, de.positive.length, reader(de.positive));
      const int m = direction_records(wn, wp, lists[colour]);
      if (colour == 1) m1 = m;
    }
  }
  if (colour1) *colour1 = lists[1];
  if (colour2) *colour2 = lists[2];
  const std::vector<PointPattern>& mover = engine_to_move ? lists[1] : lists[2];
  const std::vector<PointPattern>& opponent = engine_to_move ? lists[2] : lists[1];
  return decide(count_classes(mover), count_classes(opponent),
                pattern_weights(mover) + pattern_weights(opponent));
}

}  // namespace Engine
