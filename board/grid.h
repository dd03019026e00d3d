// The board: cell codes, cells, and the grid with its packed line words.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

namespace Board {

// Cell codes.
inline constexpr int EMPTY = 0;
inline constexpr int ENGINE_STONE = 1;
inline constexpr int PLAYER_STONE = 2;
inline constexpr int EDGE = 3;  // off the board, only inside packed line words

inline constexpr int MAX_ORDER = 20;
// The three board orders, in the order every per-order table keeps them.
inline constexpr int ORDERS[3] = {15, 19, 20};
// The place of `order` in ORDERS; throws std::invalid_argument for any other order.
int order_index(int order);

// The table of `order` made by `build(order)`, built when that order is first asked for: a
// program that plays on one size never builds the others. The tables are kept per type of
// `build`, so every caller passes a lambda of its own.
template <class Build>
const auto& table_of_order(int order, Build build) {
  switch (order_index(order)) {
    case 0: {
      static const auto table = build(ORDERS[0]);
      return *table;
    }
    case 1: {
      static const auto table = build(ORDERS[1]);
      return *table;
    }
    default: {
      static const auto table = build(ORDERS[2]);
      return *table;
    }
  }
}

// One cell of the board, (row, column). Small enough to be stored in bulk by the frontier.
struct Cell {
  int8_t row = 0, col = 0;
  constexpr Cell() = default;
  constexpr Cell(int r, int c) : row(static_cast<int8_t>(r)), col(static_cast<int8_t>(c)) {}
  bool operator==(const Cell&) const = default;
};

// Directions 0..3: row, column, main diagonal (r - c constant), anti-diagonal (r + c constant),
// as steps in column and row.
inline constexpr int STEP_COL[4] = {1, 0, 1, -1};
inline constexpr int STEP_ROW[4] = {0, 1, 1, 1};

// Packed lines. Every row, column and diagonal of five or more cells has a 64-bit word of
// 2-bit cell codes: line position p sits at bits 2 * (p + LINE_PAD), and everything outside
// the line reads EDGE, so a window of LINE_PAD cells either side of any cell needs no bounds
// test. The assessment and the evaluation read these words instead of the cells.
inline constexpr int LINE_PAD = 5;
inline constexpr int MAX_LINES = 20 + 20 + 31 + 31;
inline constexpr int DUMMY_LINE = MAX_LINES;  // stands for a diagonal shorter than five
inline constexpr int LINE_SLOTS = MAX_LINES + 1;

// How many readers the grid keeps "lines written since" sets for, one set each; the readers
// number themselves from 0.
inline constexpr int DIRTY_READERS = 2;

struct LineGeometry {
  int order = 0;
  int line_count = 0;  // tracked lines, ids 0 .. line_count - 1
  // For cell (r, c) and each direction: the line id (DUMMY_LINE when not tracked), the bit
  // shift of the cell in that line's word, and the four lines as a set over line ids.
  struct CellLines {
    uint8_t line[4];
    uint8_t shift[4];
    uint64_t dirty[2];
  };
  CellLines cell_lines[MAX_ORDER][MAX_ORDER]{};
  // Per line: its direction, length and the (row, column) of its first cell.
  uint8_t dir[LINE_SLOTS]{};
  uint8_t length[LINE_SLOTS]{};
  uint8_t start_row[LINE_SLOTS]{};
  uint8_t start_col[LINE_SLOTS]{};
  uint64_t empty_word[LINE_SLOTS]{};
};
// Made by the compiler for 15, 19 and 20; throws std::invalid_argument for any other order.
const LineGeometry& line_geometry(int order);

// The grid of cell codes, indexed [row][column]. Writes go through set() so that the packed
// line words stay in step with the cells. The grid's order is the board size everywhere.
class Grid {
 public:
  explicit Grid(int order = 19) { reset(order); }
  // A copy is a new board for every reader that keeps per-line data.
  Grid(const Grid& other) { *this = other; }
  Grid& operator=(const Grid& other);
  // All cells empty, for a board of order x order.
  void reset(int order);
  int order() const { return geo_->order; }
  bool contains(Cell cell) const {
    return cell.row >= 0 && cell.col >= 0 && cell.row < order() && cell.col < order();
  }
  const int8_t* operator[](int row) const { return cells_[row]; }
  int at(Cell cell) const { return cells_[cell.row][cell.col]; }
  // All cells, row-major with rows of MAX_ORDER.
  const int8_t* cells() const { return &cells_[0][0]; }
  // Inline: the search calls it twice per node.
  void set(Cell cell, int code) {
    // The words hold every cell's code, so flipping the changed bits updates them.
    const uint64_t change = uint64_t(cells_[cell.row][cell.col] ^ code);
    cells_[cell.row][cell.col] = static_cast<int8_t>(code);
    // Short diagonals write into the dummy word, which no reader of words looks at.
    const LineGeometry::CellLines& cl = geo_->cell_lines[cell.row][cell.col];
    for (int d = 0; d < 4; ++d) words_[cl.line[d]] ^= change << cl.shift[d];
    for (auto& reader : dirty_) {
      reader[0] |= cl.dirty[0];
      reader[1] |= cl.dirty[1];
    }
  }

  const LineGeometry& geometry() const { return *geo_; }
  uint64_t line_word(int line) const { return words_[line]; }

  // Lines written since `reader` last took them, as a bit set over line ids; clears the set.
  // A reader that keeps per-line data for this grid may update only those lines. When another
  // reader took the set last, or the grid was reset or assigned since, there is no set: the
  // reader must read every line, and from now on it is the one the set is kept for. The sets
  // are the readers' bookkeeping, not part of the position, hence const.
  std::optional<std::array<uint64_t, 2>> take_dirty(int slot, const void* reader) const {
    const auto dirty = dirty_[slot];
    dirty_[slot] = {0, 0};
    if (last_reader_[slot] == reader) return dirty;
    last_reader_[slot] = reader;
    return std::nullopt;
  }
  // Counts the resets and assignments of this grid, so that a drawing can tell a new board.
  uint64_t generation() const { return generation_; }

 private:
  void forget_readers();
  int8_t cells_[MAX_ORDER][MAX_ORDER]{};
  uint64_t words_[LINE_SLOTS]{};
  mutable std::array<uint64_t, 2> dirty_[DIRTY_READERS]{};
  mutable const void* last_reader_[DIRTY_READERS]{};
  const LineGeometry* geo_ = nullptr;
  uint64_t generation_ = 0;
};

}  // namespace Board
