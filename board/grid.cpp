/*
 * Builds the table of lines for each board order at compile time and points every grid at the one
 * for its size. The tables tie each cell to its place in up to four packed words, and also hold
 * the words of an empty board, which a reset copies in. Assigning or resetting a grid also drops
 * what its readers had taken, so they read every line again.
 */
#include "board/grid.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace Board {

namespace {

// Made by the compiler for each order, so that no start builds it.
constexpr LineGeometry make_geometry(int n) {
  LineGeometry geometry;
  LineGeometry* const g = &geometry;
  g->order = n;
  // Cells off this board and short diagonals keep the dummy line, so a write needs no test for a
  // missing line.
  for (auto& row : g->cell_lines)
    for (auto& cell : row)
      for (int d = 0; d < 4; ++d) {
        cell.line[d] = DUMMY_LINE;
        cell.shift[d] = 2 * LINE_PAD;
      }
  int id = 0;
  auto add_line = [&](int dir, int r0, int c0) {
    int len = 0;
    for (int r = r0, c = c0; r >= 0 && r < n && c >= 0 && c < n;
         r += STEP_ROW[dir], c += STEP_COL[dir], ++len) {
      g->cell_lines[r][c].line[dir] = static_cast<uint8_t>(id);
      g->cell_lines[r][c].shift[dir] = static_cast<uint8_t>(2 * (len + LINE_PAD));
    }
    g->dir[id] = static_cast<uint8_t>(dir);
    g->length[id] = static_cast<uint8_t>(len);
    g->start_row[id] = static_cast<uint8_t>(r0);
    g->start_col[id] = static_cast<uint8_t>(c0);
    ++id;
  };
  for (int r = 0; r < n; ++r) add_line(0, r, 0);
  for (int c = 0; c < n; ++c) add_line(1, 0, c);
  // Diagonals that can hold five: |r - c| <= n - 5 and 4 <= r + c < 2n - 5.
  for (int k = -(n - 5); k <= n - 5; ++k) add_line(2, k > 0 ? k : 0, k < 0 ? -k : 0);
  // Starts run along the top row, then down the right column: for order 15, s = 20 starts at (6,
  // 14) and holds 9 cells.
  for (int s = 4; s < 2 * n - 5; ++s)
    add_line(3, s > n - 1 ? s - (n - 1) : 0, s < n - 1 ? s : n - 1);
  g->line_count = id;
  for (int r = 0; r < MAX_ORDER; ++r)
    for (int c = 0; c < MAX_ORDER; ++c)
      for (int d = 0; d < 4; ++d) {
        const int l = g->cell_lines[r][c].line[d];
        g->cell_lines[r][c].dirty[l >> 6] |= uint64_t{1} << (l & 63);
      }
  // All ones reads as EDGE everywhere; clearing two bits per cell makes those EMPTY. A line of 20
  // clears bits 10 to 49, and slots without a line stay all EDGE.
  for (int l = 0; l < LINE_SLOTS; ++l) {
    uint64_t w = ~uint64_t{0};
    int len = l < id ? g->length[l] : 0;
    for (int p = 0; p < len; ++p) w &= ~(uint64_t{3} << (2 * (p + LINE_PAD)));
    g->empty_word[l] = w;
  }
  return geometry;
}

constexpr LineGeometry GEOMETRIES[3] = {make_geometry(ORDERS[0]), make_geometry(ORDERS[1]),
                                        make_geometry(ORDERS[2])};

}  // namespace

int order_index(int order) {
  for (int i = 0; i < 3; ++i)
    if (ORDERS[i] == order) return i;
  throw std::invalid_argument("board order " + std::to_string(order) + " is not 15, 19 or 20");
}

const LineGeometry& line_geometry(int order) { return GEOMETRIES[order_index(order)]; }

Grid& Grid::operator=(const Grid& other) {
  if (this == &other) return *this;
  std::memcpy(cells_, other.cells_, sizeof cells_);
  std::memcpy(words_, other.words_, sizeof words_);
  geo_ = other.geo_;
  forget_readers();
  return *this;
}

void Grid::reset(int order) {
  // Looked up first, because a bad order throws here and leaves the grid as it was.
  geo_ = &line_geometry(order);
  for (auto& row : cells_)
    for (auto& cell : row) cell = EMPTY;
  for (int l = 0; l < LINE_SLOTS; ++l) words_[l] = geo_->empty_word[l];
  forget_readers();
}

// Every reader starts afresh: its per-line data may belong to another board or another size.
void Grid::forget_readers() {
  // With no reader on record, the next take_dirty returns no set, which tells the caller to read
  // every line.
  for (auto& r : last_reader_) r = nullptr;
  for (auto& d : dirty_) d = {0, 0};
  ++generation_;
}

}  // namespace Board
