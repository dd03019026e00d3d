// The board: cell codes, the three standards, move counter and side, the five rule.
#pragma once
#include <array>
#include <cstdint>
#include <utility>

namespace Board {

inline constexpr int GRID_NULL = 0;   // empty
inline constexpr int grid_black = 1;  // a stone placed by the engine
inline constexpr int grid_white = 2;  // a stone placed by the player
inline constexpr int EDGE = 3;        // off the board, only inside packed line words

inline constexpr int MAX_ORDER = 20;
inline constexpr int board_x0 = 25;
inline constexpr int board_y0 = 25;

// Directions 0..3: row, column, main diagonal (r - c constant), anti-diagonal (r + c constant).
inline constexpr int SPEED_X[4] = {1, 0, 1, -1};
inline constexpr int SPEED_Y[4] = {0, 1, 1, 1};

// Packed lines. Every row, column and diagonal of five or more cells has a 64-bit word of
// 2-bit cell codes: line position p sits at bits 2 * (p + LINE_PAD), and everything outside
// the line reads EDGE, so a window of LINE_PAD cells either side of any cell needs no bounds
// test. The assessment and the evaluation read these words instead of the cells.
inline constexpr int LINE_PAD = 5;
inline constexpr int MAX_LINES = 20 + 20 + 31 + 31;
inline constexpr int DUMMY_LINE = MAX_LINES;  // stands for a diagonal shorter than five
inline constexpr int LINE_SLOTS = MAX_LINES + 1;

// Readers of the grid's "lines written since" sets; each has a set of its own.
enum DirtyReader { DIRTY_EVALUATION = 0, DIRTY_ASSESSMENT = 1, DIRTY_READERS = 2 };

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
// Built on first use for 15, 19 and 20; depends on nothing else.
const LineGeometry& line_geometry(int order);

// The grid of cell codes, indexed [row][column]. Writes go through set() so that the packed
// line words stay in step with the cells.
class Grid {
 public:
  Grid() { reset(19); }
  // A copy is a new board for every cache that keeps per-grid data.
  Grid(const Grid& other) { *this = other; }
  Grid& operator=(const Grid& other);
  // All cells empty, for a board of order x order.
  void reset(int order);
  int order() const { return geo_->order; }
  const int8_t* operator[](int row) const { return cells_[row]; }
  int at(int row, int col) const { return cells_[row][col]; }
  // All cells, row-major with rows of MAX_ORDER.
  const int8_t* cells() const { return &cells_[0][0]; }
  // Inline: the search calls it twice per node.
  void set(int row, int col, int code) {
    // The words hold every cell's code, so flipping the changed bits updates them.
    const uint64_t change = uint64_t(cells_[row][col] ^ code);
    cells_[row][col] = static_cast<int8_t>(code);
    // Short diagonals write into the dummy word, which no reader of words looks at.
    const LineGeometry::CellLines& cl = geo_->cell_lines[row][col];
    for (int d = 0; d < 4; ++d) words_[cl.line[d]] ^= change << cl.shift[d];
    for (auto& reader : dirty_) {
      reader[0] |= cl.dirty[0];
      reader[1] |= cl.dirty[1];
    }
  }

  const LineGeometry& geometry() const { return *geo_; }
  uint64_t line_word(int line) const { return words_[line]; }
  // Lines written since the reader's last call, as a bit set over line ids; clears the
  // reader's set. The sets are the readers' bookkeeping, not part of the position, hence const.
  std::array<uint64_t, 2> take_dirty(DirtyReader reader) const {
    auto d = dirty_[reader];
    dirty_[reader] = {0, 0};
    return d;
  }
  // Changes at every reset, so that readers caching per-line data can tell a new board.
  uint64_t generation() const { return generation_; }

 private:
  void mark_all_dirty();
  int8_t cells_[MAX_ORDER][MAX_ORDER]{};
  uint64_t words_[LINE_SLOTS]{};
  mutable std::array<uint64_t, 2> dirty_[DIRTY_READERS]{};
  const LineGeometry* geo_ = nullptr;
  uint64_t generation_ = 0;
};

// Program-wide state of the one running game.
extern Grid public_grid;
extern int board_order;  // lines per side: 15, 19 or 20
extern int board_size;   // pixels between lines: 39, 30 or 29
extern int xiestatic;    // diagonal slots per slant: 2 * board_order - 5
extern int STEP;         // the number the next stone will carry
extern bool is_black;    // true: the engine plays black

// Sets board_order, board_size and xiestatic together from one standard (15, 19 or 20).
void set_standard(int order);

// The centre cell of the current standard as (x, y).
std::pair<int, int> first_step();

// True when a line of five or more stones of code flag runs through (x, y). The cell itself is
// not read; the walk's bounds come from board_order.
bool is_five(const Grid& grid, int x, int y, int flag);

}  // namespace Board
