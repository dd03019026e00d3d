#include "engine/evaluate.h"

#include <array>
#include <cstring>
#include <memory>

#include "engine/grid_readers.h"
#include "engine/key_table.h"
#include "engine/scanner_tracker.h"

namespace Engine {

namespace {

// A run's value in the static evaluation (1..5 level codes, others added): fixed by design.
// run_value as a dense table [count][open ends][gapped][colour]; absent records are 0.
struct RunValueTable {
  int v[6][3][2][3] = {};
  RunValueTable() {
    auto put = [&](int count, int open, int gapped, int colour, int value) {
      v[count][open][gapped][colour] = value;
    };
    // Level codes.
    put(5, 2, 1, 2, 5);
    put(4, 2, 0, 2, 5);
    put(5, 2, 1, 1, 4);
    put(4, 2, 0, 1, 4);
    put(4, 2, 1, 2, 3);
    put(4, 1, 0, 2, 3);
    put(4, 1, 1, 2, 3);
    put(5, 0, 1, 2, 3);
    put(4, 0, 1, 2, 3);
    put(5, 1, 1, 2, 3);
    put(4, 2, 1, 1, 2);
    put(4, 1, 0, 1, 2);
    put(4, 1, 1, 1, 2);
    put(5, 0, 1, 1, 2);
    put(4, 0, 1, 1, 2);
    put(5, 1, 1, 1, 2);
    put(3, 2, 1, 2, 1);
    put(3, 2, 0, 2, 1);
    // Ordinary values.
    put(3, 1, 1, 2, 75);
    put(3, 1, 1, 1, -75);
    put(3, 1, 0, 2, 65);
    put(3, 1, 0, 1, -65);
    put(2, 2, 0, 2, 55);
    put(2, 2, 0, 1, -55);
    put(2, 2, 1, 2, 55);
    put(2, 2, 1, 1, -55);
    put(2, 1, 0, 2, 40);
    put(2, 1, 0, 1, -40);
    put(2, 1, 1, 2, 40);
    put(2, 1, 1, 1, -40);
    put(3, 2, 1, 1, -200);
    put(3, 2, 0, 1, -200);
  }
};
const RunValueTable run_value_table;

// The fields of a line's counts, which lines add up with one addition: "has a level-5 / level-4
// / level-3 record" in 12 bits each, then the numbers of level-1 and of level-2 records (the
// marks) in 14 bits each. No field ever exceeds 102 lines x 6 records.
constexpr int LEVEL5_SHIFT = 0, LEVEL4_SHIFT = 12, LEVEL3_SHIFT = 24, ONES_SHIFT = 36,
              TWOS_SHIFT = 50;
constexpr uint64_t LEVEL_FIELD = 0xFFF, ONES_FIELD = 0x3FFF;

// What one line contributes to the evaluation. Only level-1 and level-2 records need their
// place in the emission order; everything else is a sum or a "there is one" flag.
struct LineSummary {
  int32_t ordinary = 0;
  uint8_t marks = 0;
  uint64_t counts = 0;
  // pos * 4 + level for each level-1/2 record; pos is the step's place along the line, or the
  // line's length for the flush after its last cell.
  uint8_t mark[12] = {};
};

LineSummary summarise(uint64_t word, int length) {
  LineSummary s;
  Tracker t;
  RunRecord rec;
  auto take = [&](int pos) {
    const int v = run_value(rec);
    switch (v) {
      case 5:
        s.counts |= uint64_t{1} << LEVEL5_SHIFT;
        break;
      case 4:
        s.counts |= uint64_t{1} << LEVEL4_SHIFT;
        break;
      case 3:
        s.counts |= uint64_t{1} << LEVEL3_SHIFT;
        break;
      case 2:
      case 1:
        s.mark[s.marks++] = uint8_t(pos * 4 + v);
        s.counts += uint64_t{1} << (v == 2 ? TWOS_SHIFT : ONES_SHIFT);
        break;
      default:
        s.ordinary += v;
    }
  };
  // The line's stones, one bit per cell from bit 0: between runs the tracker passes over empty
  // cells without a change, so a walk that has met an empty cell after the last run goes
  // straight on to the next stone.
  const uint64_t cells = word >> (2 * Board::LINE_PAD);
  const uint64_t stones =
      (cells | cells >> 1) & 0x5555555555555555ull & ((uint64_t{1} << (2 * length)) - 1);
  for (int p = 0; p < length; ++p) {
    const int code = int((cells >> (2 * p)) & 3);
    if (!code && !t.counting && !t.gap_open && t.open_ends == 1) {
      const uint64_t ahead = stones >> (2 * p);
      if (!ahead) break;
      p += __builtin_ctzll(ahead) / 2 - 1;
      continue;
    }
    if (code ? t.stone(code, rec) : t.empty(rec)) take(p);
  }
  if (t.flush(rec)) take(length);
  return s;
}

// Line summaries by line content. The word holds the line's length too (EDGE padding).
struct SummaryCache {
  static constexpr int SIZE = 1 << 16;
  struct Slot {
    uint64_t word = 0;  // 0 never occurs: every word carries EDGE padding
    LineSummary s;
  };
  // Zeroed memory is a cache of empty slots; untouched pages cost nothing.
  ZeroedArray<Slot> slots{SIZE};
  const LineSummary& get(uint64_t word, int length) { return get(slots.get(), word, length); }
  // The same through the slots' address, which a caller may keep in a register.
  static const LineSummary& get(Slot* slots, uint64_t word, int length) {
    Slot& slot = slots[(word * 0x9E3779B97F4A7C15ull) >> 48];
    if (__builtin_expect(slot.word != word, 0)) fill(slot, word, length);
    return slot.s;
  }
  // Kept out of line, so that a hit keeps its values in registers.
  __attribute__((noinline)) static void fill(Slot& slot, uint64_t word, int length) {
    slot.word = word;
    slot.s = summarise(word, length);
  }
};

// The evaluation's view of the grid it last scored: per line its ordinary sum and packed
// counts, and their totals. Line summaries themselves stay in the cache, keyed by content.
struct BoardState {
  const Board::Grid* grid = nullptr;
  int32_t ordinary[Board::LINE_SLOTS] = {};
  uint64_t counts[Board::LINE_SLOTS] = {};
  int64_t total_ordinary = 0;
  uint64_t total_counts = 0;
  uint64_t marked[2] = {};  // the lines with level-1 or level-2 records, as a set of line ids
};

// The place of a record in the whole-board emission order: steps are ordered by cell, then by
// tracker (row, column, main, anti); a row's flush follows its last cell; column and diagonal
// trackers flush after the last row, slot by slot.
int emission_key(const Board::LineGeometry& g, int line, int pos) {
  const int n = g.order;
  const int r0 = g.start_row[line], c0 = g.start_col[line];
  const int flush_base = n * n * 8;
  switch (g.dir[line]) {
    case 0:
      return pos < n ? (r0 * n + pos) * 8 : (r0 * n + n - 1) * 8 + 4;
    case 1:
      return pos < n ? (pos * n + c0) * 8 + 1 : flush_base + c0 * 4;
    case 2: {
      if (pos < g.length[line]) return ((r0 + pos) * n + c0 + pos) * 8 + 2;
      const int diff = r0 - c0;
      return flush_base + (diff >= 0 ? diff : 2 * n - 5 + diff) * 4 + 1;
    }
    default:
      if (pos < g.length[line]) return ((r0 + pos) * n + c0 - pos) * 8 + 3;
      return flush_base + (r0 + c0) * 4 + 2;
  }
}

}  // namespace

struct Evaluator::State {
  SummaryCache cache;
  BoardState board;

  void sync(const Board::Grid& grid);
  int64_t score(const Board::Grid& grid, int64_t total_ordinary, uint64_t counts,
                const uint64_t* marked, const int* lines, const uint64_t* words, int n);
};

Evaluator::Evaluator() : state_(std::make_unique<State>()) {}
Evaluator::~Evaluator() = default;

int run_value(const RunRecord& r) {
  if (r.count < 0 || r.count > 5 || r.open < 0 || r.open > 2 || r.gapped < 0 || r.gapped > 1 ||
      r.colour < 0 || r.colour > 2)
    return 0;
  return run_value_table.v[r.count][r.open][r.gapped][r.colour];
}

int64_t evaluate_runs(const std::vector<RunRecord>& runs) {
  int64_t value = 0;
  int level = 0;
  for (const RunRecord& r : runs) {
    const int v = run_value(r);
    switch (v) {
      case 5:
        return WIN_SCORE;
      case 4:
        level = 4;
        break;
      case 3:
        if (level < 4) level = 3;
        break;
      case 2:
        if (level < 3) {
          level = 2;
          value -= 80;
        }
        break;
      case 1:
        if (level < 2) {
          level = 1;
          value += 200;
        } else if (level == 2)
          value += 1;
        break;
      default:
        if (level <= 2) value += v;
    }
  }
  if (level == 4) return -WIN_SCORE;
  if (level == 1 || level == 3) return WIN_SCORE;
  return value;
}

int64_t evaluate_plain(const Board::Grid& grid) { return evaluate_runs(scan_runs(grid)); }

// Brings the per-line results up to `grid`: every line when the grid is new to this evaluator,
// else only the lines written since the last call.
void Evaluator::State::sync(const Board::Grid& grid) {
  BoardState& st = board;
  const Board::LineGeometry& g = grid.geometry();
  SummaryCache::Slot* const slots = cache.slots.get();
  auto refresh = [&](int l) {
    const LineSummary& s = SummaryCache::get(slots, grid.line_word(l), g.length[l]);
    const uint64_t old_counts = st.counts[l];
    st.total_ordinary += s.ordinary - st.ordinary[l];
    st.total_counts += s.counts - old_counts;
    st.ordinary[l] = s.ordinary;
    st.counts[l] = s.counts;
    // The set changes only when the line gains its first mark or loses its last.
    if (bool(old_counts >> ONES_SHIFT) != bool(s.counts >> ONES_SHIFT))
      st.marked[l >> 6] ^= uint64_t{1} << (l & 63);
  };
  const auto dirty = grid.take_dirty(EVALUATOR_LINES, this);
  if (st.grid != &grid || !dirty) {
    st = BoardState{};
    st.grid = &grid;
    for (int l = 0; l < g.line_count; ++l) refresh(l);
    return;
  }
  for (int half = 0; half < 2; ++half)
    for (uint64_t bits = (*dirty)[half]; bits; bits &= bits - 1) {
      const int l = half * 64 + __builtin_ctzll(bits);
      if (l < g.line_count) refresh(l);
    }
}

// The score from the totals of all lines. For the rare positions whose level-1 and level-2
// records need their order, the records are read from the grid's lines in `marked` and from the
// `n` extra line words in `lines` and `words` (a leaf's lines with its stone).
int64_t Evaluator::State::score(const Board::Grid& grid, int64_t total_ordinary, uint64_t counts,
                                const uint64_t* marked, const int* lines, const uint64_t* words,
                                int n) {
  if ((counts >> LEVEL5_SHIFT) & LEVEL_FIELD) return WIN_SCORE;
  if ((counts >> LEVEL4_SHIFT) & LEVEL_FIELD) return -WIN_SCORE;
  if ((counts >> LEVEL3_SHIFT) & LEVEL_FIELD) return WIN_SCORE;
  const int ones = int((counts >> ONES_SHIFT) & ONES_FIELD), twos = int(counts >> TWOS_SHIFT);
  // Level-1 records alone (an open three of the player, nothing of the engine's) win.
  if (!twos) return ones ? WIN_SCORE : total_ordinary;
  if (!ones) return total_ordinary - 80 * int64_t(twos);
  // Level-1 and level-2 records both: their relative order decides the bonus, and their keys
  // place them in the whole board's order, whatever order the lines are read in.
  const Board::LineGeometry& g = grid.geometry();
  int first_two = INT32_MAX, n1 = 0;
  int one_keys[Board::LINE_SLOTS * 6];
  auto take = [&](int l, uint64_t word) {
    const LineSummary& s = cache.get(word, g.length[l]);
    for (int i = 0; i < s.marks; ++i) {
      const int k = emission_key(g, l, s.mark[i] >> 2);
      if ((s.mark[i] & 3) == 2) {
        if (k < first_two) first_two = k;
      } else {
        one_keys[n1++] = k;
      }
    }
  };
  for (int half = 0; half < 2; ++half)
    for (uint64_t bits = marked[half]; bits; bits &= bits - 1) {
      const int l = half * 64 + __builtin_ctzll(bits);
      take(l, grid.line_word(l));
    }
  for (int i = 0; i < n; ++i) take(lines[i], words[i]);
  int64_t value = total_ordinary - 80 * int64_t(twos);
  for (int i = 0; i < n1; ++i) value += one_keys[i] < first_two ? 200 : 1;
  return value;
}

int64_t Evaluator::evaluate(const Board::Grid& grid) {
  State& state = *state_;
  state.sync(grid);
  const BoardState& st = state.board;
  return state.score(grid, st.total_ordinary, st.total_counts, st.marked, nullptr, nullptr, 0);
}

void Evaluator::catch_up(const Board::Grid& grid) { state_->sync(grid); }

int64_t Evaluator::evaluate_leaf(const Board::Grid& grid, Board::Cell cell, int code) {
  State& state = *state_;
  const BoardState& st = state.board;
  const Board::LineGeometry& g = grid.geometry();
  const Board::LineGeometry::CellLines& cl = g.cell_lines[cell.row][cell.col];
  // Locals: a summary filled on a miss would otherwise make the compiler read them again.
  uint8_t cell_line[4], cell_shift[4];
  std::memcpy(cell_line, cl.line, 4);
  std::memcpy(cell_shift, cl.shift, 4);
  const int line_count = g.line_count;
  SummaryCache::Slot* const slots = state.cache.slots.get();
  int64_t ordinary = st.total_ordinary;
  uint64_t counts = st.total_counts;
  int lines[4], n = 0;
  uint64_t words[4];
  for (int d = 0; d < 4; ++d) {
    const int l = cell_line[d];
    if (l >= line_count) continue;  // a diagonal too short for five
    const uint64_t w = grid.line_word(l) ^ (uint64_t(code) << cell_shift[d]);
    // Read at once: the next line's summary may take the same cache slot.
    const LineSummary& s = SummaryCache::get(slots, w, g.length[l]);
    ordinary += s.ordinary - st.ordinary[l];
    counts += s.counts - st.counts[l];
    if (s.counts >> ONES_SHIFT) {
      lines[n] = l;
      words[n++] = w;
    }
  }
  if (!counts) return ordinary;  // score()'s common case, without the call
  if (!(counts >> ONES_SHIFT))
    return state.score(grid, ordinary, counts, nullptr, nullptr, nullptr, 0);
  // The cell's own lines are read with the stone, the others as they stand.
  const uint64_t marked[2] = {st.marked[0] & ~cl.dirty[0], st.marked[1] & ~cl.dirty[1]};
  return state.score(grid, ordinary, counts, marked, lines, words, n);
}

}  // namespace Engine
