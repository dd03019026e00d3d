/*
 * Builds the lookup tables for each board order and hands them out by order. Neighbourhoods are
 * compile-time constants, so asking for one only indexes an array; rays and diagonals go through
 * table_of_order with a builder. Both builders use the same two eligibility tests, so they agree
 * on which slanted lines can hold a five.
 */
#include "board/tables.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace Board {

namespace {

constexpr void fill_neighbourhood(Neighbourhood& e, int n, int r, int c) {
  e.count = 0;
  for (auto& m : e.row_mask) m = 0;
  // The clamps cut the square at the board's edges: key (0, 0) keeps 8 cells, and key (19, 19) on
  // order 15 gets an empty range.
  for (int row = std::max(0, r - 2); row <= std::min(n - 1, r + 2); ++row)
    for (int col = std::max(0, c - 2); col <= std::min(n - 1, c + 2); ++col)
      if (row != r || col != c) {
        e.cells[e.count++] = Cell{row, col};
        e.row_mask[row - r + 2] |= uint32_t{1} << col;
      }
}

// A main diagonal holds n - |r - c| cells, so on order 15 a difference of 10 leaves exactly five.
bool main_eligible(int r, int c, int n) { return std::abs(r - c) <= n - 5; }
// Sum s gives s + 1 cells up to the longest anti-diagonal and 2 * n - 1 - s past it; order 15
// accepts 4 to 24.
bool anti_eligible(int r, int c, int n) { return 4 <= r + c && r + c < 2 * n - 5; }

void fill_ray(Ray& ray, int r, int c, int dir, int sense, int n) {
  ray.length = 0;
  for (int k = 1; k <= n - 1; ++k) {
    const int col = c + sense * k * STEP_COL[dir];
    const int row = r + sense * k * STEP_ROW[dir];
    if (col < 0 || col >= n || row < 0 || row >= n) break;
    ray.cells[ray.length++] = Cell{row, col};
  }
}

// Made by the compiler for each order, so that no start builds it.
constexpr NeighbourhoodTable make_neighbourhoods(int n) {
  NeighbourhoodTable t;
  for (int r = 0; r < MAX_ORDER; ++r)
    for (int c = 0; c < MAX_ORDER; ++c) fill_neighbourhood(t[r][c], n, r, c);
  return t;
}

constexpr NeighbourhoodTable NEIGHBOURHOODS[3] = {
    make_neighbourhoods(ORDERS[0]), make_neighbourhoods(ORDERS[1]), make_neighbourhoods(ORDERS[2])};

std::unique_ptr<RayTable> build_rays(int n) {
  auto t = std::make_unique<RayTable>();
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      CellRays& e = (*t)[r][c];
      // Row and column always qualify; an eligible slant takes the next free slot.
      int dirs[4] = {0, 1, 0, 0};
      int count = 2;
      if (main_eligible(r, c, n)) dirs[count++] = 2;
      if (anti_eligible(r, c, n)) dirs[count++] = 3;
      e.count = count;
      for (int i = 0; i < count; ++i) {
        e.dirs[i].dir = dirs[i];
        fill_ray(e.dirs[i].negative, r, c, dirs[i], -1, n);
        fill_ray(e.dirs[i].positive, r, c, dirs[i], +1, n);
      }
    }
  }
  return t;
}

std::unique_ptr<DiagonalTable> build_diagonals(int n) {
  auto t = std::make_unique<DiagonalTable>();
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      (*t)[r][c] = DiagonalEntry{main_eligible(r, c, n), anti_eligible(r, c, n), r - c, r + c};
  return t;
}

}  // namespace

const NeighbourhoodTable& neighbourhood_table(int order) {
  return NEIGHBOURHOODS[order_index(order)];
}

const RayTable& ray_table(int order) {
  return table_of_order(order, [](int n) { return build_rays(n); });
}

const DiagonalTable& diagonal_table(int order) {
  return table_of_order(order, [](int n) { return build_diagonals(n); });
}

}  // namespace Board
