#include "engine/assess.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "board/tables.h"

namespace Engine {

int simple_values(const PointPattern& p) {
  if (p.count == 4) {
    if ((p.open == 2 && p.gapped == 1) || (p.open == 1) || (p.open == 0 && p.gapped == 1)) return 90;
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

int simple_value(const std::vector<PointPattern>& list) {
  int sum = 0;
  for (const PointPattern& p : list) sum += simple_values(p);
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
  int main = 0;         // stones of the colour before the first other cell
  int empty = 0;        // 1 when the walk met an empty cell (an open end of the main island)
  int side = 0;         // stones of the side island beyond that empty cell
  bool side_open = false;  // the side island ended at a second empty cell
};

// Walks `n` cells given nearest first by `cell(i)` (codes 0, 1, 2; anything else stops the walk).
template <class CellAt>
RayWalk walk_ray(int colour, int n, CellAt cell) {
  RayWalk w;
  bool in_main = true;
  for (int i = 0; i < n; ++i) {
    const int v = cell(i);
    if (v == colour) {
      if (in_main) ++w.main;
      else ++w.side;
    } else if (v == Board::GRID_NULL) {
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
int direction_records(const RayWalk& neg, const RayWalk& pos, std::vector<PointPattern>& out) {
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
// five. So one direction's contribution is a function of the five cells on either side, which is
// precomputed for every pair of rays. A ray of up to five board cells before the edge has one of
// 1 + 3 + 9 + 27 + 81 + 243 = 364 shapes.
constexpr int RAY_SHAPES = 364;

// Packed sums over the four directions: weight (both colours) in bits 0..11, then per colour
// five, open four, four and three counts in 4-bit fields (colour 1 from bit 16, colour 2 from 32).
constexpr int F_FIVE = 0, F_OPEN4 = 4, F_FOUR = 8, F_THREE = 12;
constexpr int COLOUR_SHIFT[3] = {0, 16, 32};

struct AssessTables {
  uint16_t neg_shape[1024];  // packed 5 cells, farthest first (line order) -> shape id
  uint16_t pos_shape[1024];  // packed 5 cells, nearest first -> shape id
  uint64_t contribution[RAY_SHAPES * RAY_SHAPES];
};

// Shape id <-> cells: the cells before the first edge, nearest first.
struct Shape {
  int length = 0;
  int cells[5] = {};
};

int shape_id(const Shape& s) {
  static constexpr int base[6] = {0, 1, 4, 13, 40, 121};
  int v = 0;
  for (int i = s.length - 1; i >= 0; --i) v = v * 3 + s.cells[i];
  return base[s.length] + v;
}

Shape shape_of_nearest_first(const int cells[5]) {
  Shape s;
  while (s.length < 5 && cells[s.length] != Board::EDGE) {
    s.cells[s.length] = cells[s.length];
    ++s.length;
  }
  return s;
}

uint64_t pack_records(const std::vector<PointPattern>& list, int colour) {
  uint64_t v = 0;
  const int sh = COLOUR_SHIFT[colour];
  for (const PointPattern& p : list) {
    v += uint64_t(simple_values(p));
    v += uint64_t(is_five_class(p)) << (sh + F_FIVE);
    v += uint64_t(is_open_four(p)) << (sh + F_OPEN4);
    v += uint64_t(is_four_class(p)) << (sh + F_FOUR);
    v += uint64_t(is_three_class(p)) << (sh + F_THREE);
  }
  return v;
}

std::unique_ptr<AssessTables> build_tables() {
  auto t = std::make_unique<AssessTables>();
  for (int raw = 0; raw < 1024; ++raw) {
    int near_first[5], neg_near_first[5];
    for (int i = 0; i < 5; ++i) {
      near_first[i] = (raw >> (2 * i)) & 3;
      neg_near_first[4 - i] = (raw >> (2 * i)) & 3;
    }
    t->pos_shape[raw] = uint16_t(shape_id(shape_of_nearest_first(near_first)));
    t->neg_shape[raw] = uint16_t(shape_id(shape_of_nearest_first(neg_near_first)));
  }
  // Enumerate every shape and fill the pair table from the plain walk.
  std::vector<Shape> shapes(RAY_SHAPES);
  for (int len = 0; len <= 5; ++len) {
    int total = 1;
    for (int i = 0; i < len; ++i) total *= 3;
    for (int v = 0; v < total; ++v) {
      Shape s;
      s.length = len;
      for (int i = 0, x = v; i < len; ++i, x /= 3) s.cells[i] = x % 3;
      shapes[shape_id(s)] = s;
    }
  }
  std::vector<PointPattern> recs;
  for (int a = 0; a < RAY_SHAPES; ++a) {
    for (int b = 0; b < RAY_SHAPES; ++b) {
      const Shape& neg = shapes[a];
      const Shape& pos = shapes[b];
      uint64_t v = 0;
      int m1 = 0;
      for (int colour = 1; colour <= 2; ++colour) {
        if (colour == 2 && m1 >= 4) break;  // a four of colour 1 here hides colour 2
        const RayWalk wn = walk_ray(colour, neg.length, [&](int i) { return neg.cells[i]; });
        const RayWalk wp = walk_ray(colour, pos.length, [&](int i) { return pos.cells[i]; });
        recs.clear();
        const int m = direction_records(wn, wp, recs);
        if (colour == 1) m1 = m;
        v += pack_records(recs, colour);
      }
      t->contribution[a * RAY_SHAPES + b] = v;
    }
  }
  return t;
}

const AssessTables& tables() {
  static const std::unique_ptr<AssessTables> t = build_tables();
  return *t;
}

ClassCounts unpack(uint64_t sum, int colour) {
  const int sh = COLOUR_SHIFT[colour];
  return {int((sum >> (sh + F_FIVE)) & 15), int((sum >> (sh + F_OPEN4)) & 15),
          int((sum >> (sh + F_FOUR)) & 15), int((sum >> (sh + F_THREE)) & 15)};
}

// Built before main so that the first search pays nothing for it.
[[maybe_unused]] const AssessTables& warm = tables();

}  // namespace

Assessment get_single_chess_assess_plain(const Board::Grid& grid, int x, int y, bool is_ai,
                                         std::vector<PointPattern>* colour1,
                                         std::vector<PointPattern>* colour2) {
  std::vector<PointPattern> lists[3];
  const Board::CheckEntry& entry = (*Board::hugeCheck)[y][x];
  for (int i = 0; i < entry.count; ++i) {
    const Board::DirectionEntry& de = entry.dirs[i];
    auto reader = [&](const Board::Ray& ray) {
      return [&grid, &ray](int k) { return int(grid[ray.cells[k].y][ray.cells[k].x]); };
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
  const std::vector<PointPattern>& mover = is_ai ? lists[1] : lists[2];
  const std::vector<PointPattern>& opponent = is_ai ? lists[2] : lists[1];
  return decide(count_classes(mover), count_classes(opponent),
                simple_value(mover) + simple_value(opponent));
}

Assessment get_single_chess_assess(int x, int y, bool is_ai) {
  const AssessTables& t = tables();
  const Board::Grid& grid = Board::public_grid;
  const Board::LineGeometry& geo = grid.geometry();
  uint64_t sum = 0;
  for (int d = 0; d < 4; ++d) {
    const uint64_t window = grid.line_word(geo.line_of[d][y][x]) >> (2 * geo.pos_of[d][y][x]);
    sum += t.contribution[t.neg_shape[window & 0x3FF] * RAY_SHAPES +
                          t.pos_shape[(window >> 12) & 0x3FF]];
  }
  const ClassCounts c1 = unpack(sum, 1), c2 = unpack(sum, 2);
  return decide(is_ai ? c1 : c2, is_ai ? c2 : c1, int(sum & 0xFFF));
}

}  // namespace Engine
