#include "board/tables.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Board {

CoordTable hugeCoord15, hugeCoord19, hugeCoord20;
CheckTable hugeCheck15, hugeCheck19, hugeCheck20;
SecTable hugesecCheck15, hugesecCheck19, hugesecCheck20;
const CoordTable* hugeCoord = &hugeCoord19;
const CheckTable* hugeCheck = &hugeCheck19;
const SecTable* hugesecCheck = &hugesecCheck19;

namespace {

void neighbourhood_entry(CoordTable& table, int n, int r, int c) {
  Neighbourhood& e = table[r][c];
  e.count = 0;
  for (auto& m : e.row_mask) m = 0;
  for (int row = std::max(0, r - 2); row <= std::min(n - 1, r + 2); ++row)
    for (int col = std::max(0, c - 2); col <= std::min(n - 1, c + 2); ++col)
      if (row != r || col != c) {
        e.cells[e.count++] = Cell{static_cast<int8_t>(row), static_cast<int8_t>(col)};
        e.row_mask[row - r + 2] |= uint32_t{1} << col;
      }
}

bool main_eligible(int r, int c, int n) { return std::abs(r - c) <= n - 5; }
bool anti_eligible(int r, int c, int n) { return 4 <= r + c && r + c < 2 * n - 5; }

void fill_ray(Ray& ray, int r, int c, int dir, int sense, int n) {
  ray.length = 0;
  for (int k = 1; k <= n - 1; ++k) {
    const int col = c + sense * k * SPEED_X[dir];
    const int row = r + sense * k * SPEED_Y[dir];
    if (col < 0 || col >= n || row < 0 || row >= n) break;
    ray.cells[ray.length++] = XY{static_cast<int8_t>(col), static_cast<int8_t>(row)};
  }
}

}  // namespace

void build_neighbourhood_entries(int r, int c) {
  neighbourhood_entry(hugeCoord15, 15, r, c);
  neighbourhood_entry(hugeCoord19, 19, r, c);
  neighbourhood_entry(hugeCoord20, 20, r, c);
}

CheckTable& get_huge_check(CheckTable& map, int size) {
  for (int r = 0; r < size; ++r) {
    for (int c = 0; c < size; ++c) {
      CheckEntry& e = map[r][c];
      int dirs[4] = {0, 1, 0, 0};
      int count = 2;
      if (main_eligible(r, c, size)) dirs[count++] = 2;
      if (anti_eligible(r, c, size)) dirs[count++] = 3;
      e.count = count;
      for (int i = 0; i < count; ++i) {
        e.dirs[i].dir = dirs[i];
        fill_ray(e.dirs[i].negative, r, c, dirs[i], -1, size);
        fill_ray(e.dirs[i].positive, r, c, dirs[i], +1, size);
      }
    }
  }
  return map;
}

SecTable& get_huge_sec_check(SecTable& map, int size) {
  for (int r = 0; r < size; ++r)
    for (int c = 0; c < size; ++c)
      map[r][c] = SecEntry{main_eligible(r, c, size), anti_eligible(r, c, size), r - c, r + c};
  return map;
}

void build_line_tables() {
  get_huge_check(hugeCheck15, 15);
  get_huge_check(hugeCheck19, 19);
  get_huge_check(hugeCheck20, 20);
  get_huge_sec_check(hugesecCheck15, 15);
  get_huge_sec_check(hugesecCheck19, 19);
  get_huge_sec_check(hugesecCheck20, 20);
}

void activate_tables(int order) {
  switch (order) {
    case 15: hugeCoord = &hugeCoord15; hugeCheck = &hugeCheck15; hugesecCheck = &hugesecCheck15; return;
    case 19: hugeCoord = &hugeCoord19; hugeCheck = &hugeCheck19; hugesecCheck = &hugesecCheck19; return;
    case 20: hugeCoord = &hugeCoord20; hugeCheck = &hugeCheck20; hugesecCheck = &hugesecCheck20; return;
  }
  throw std::invalid_argument("board order " + std::to_string(order) + " is not 15, 19 or 20");
}

}  // namespace Board
