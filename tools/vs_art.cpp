#include "vs_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tools {

namespace {

constexpr int SUBSAMPLES = 8;  // per axis

struct Pt {
  double x, y;
};
using Polygon = std::vector<Pt>;

struct Colour {
  double r = 0, g = 0, b = 0;
};

// Letter design, in pixels before the slant: cap height, letter widths, gap between letters.
constexpr double CAP = 74;
constexpr double V_WIDTH = 56;
constexpr double V_STROKE = 18;  // horizontal width of each arm of the V
constexpr double V_FOOT = 9;     // half width of the V's flat bottom
constexpr double S_WIDTH = 48;
constexpr double S_THIN = 7.0;   // half stroke of the S where it runs level
constexpr double S_THICK = 8.8;  // half stroke where it runs upright
constexpr double GAP = 5;
constexpr double SLANT = 0.18;  // horizontal shift per pixel of height
constexpr double OUTLINE = 2.6;
constexpr double SHADOW = 2.5;  // offset right and down

Polygon letter_v(double x0) {
  // Both arms run parallel from the top corners to the flat foot; the inner notch follows.
  const double mid = x0 + V_WIDTH / 2;
  const double arm_run = V_WIDTH / 2 - V_FOOT;  // horizontal travel of an outer edge
  const double notch = (V_WIDTH / 2 - V_STROKE) * CAP / arm_run;
  return {{x0, 0},           {x0 + V_STROKE, 0},  {mid, notch},       {x0 + V_WIDTH - V_STROKE, 0},
          {x0 + V_WIDTH, 0}, {mid + V_FOOT, CAP}, {mid - V_FOOT, CAP}};
}

struct Bezier {
  Pt p0, c1, c2, p1;
  Pt at(double t) const {
    const double s = 1 - t;
    return {s * s * s * p0.x + 3 * s * s * t * c1.x + 3 * s * t * t * c2.x + t * t * t * p1.x,
            s * s * s * p0.y + 3 * s * s * t * c1.y + 3 * s * t * t * c2.y + t * t * t * p1.y};
  }
  Pt tangent(double t) const {
    const double s = 1 - t;
    return {3 * s * s * (c1.x - p0.x) + 6 * s * t * (c2.x - c1.x) + 3 * t * t * (p1.x - c2.x),
            3 * s * s * (c1.y - p0.y) + 6 * s * t * (c2.y - c1.y) + 3 * t * t * (p1.y - c2.y)};
  }
};

// The S as a stroke along its spine: the spine is a chain of curves, and the outline is the spine
// offset by half the stroke on either side, thicker where the stroke runs upright.
Polygon letter_s(double x0) {
  const double w = S_WIDTH, h = CAP;
  auto p = [&](double fx, double fy) { return Pt{x0 + fx * w, fy * h}; };
  const std::vector<Bezier> spine = {
      {p(0.84, 0.23), p(0.80, 0.14), p(0.66, 0.105), p(0.50, 0.105)},
      {p(0.50, 0.105), p(0.30, 0.105), p(0.17, 0.17), p(0.17, 0.28)},
      {p(0.17, 0.28), p(0.17, 0.40), p(0.32, 0.45), p(0.50, 0.50)},
      {p(0.50, 0.50), p(0.69, 0.555), p(0.83, 0.60), p(0.83, 0.72)},
      {p(0.83, 0.72), p(0.83, 0.84), p(0.69, 0.895), p(0.50, 0.895)},
      {p(0.50, 0.895), p(0.31, 0.895), p(0.17, 0.85), p(0.15, 0.75)},
  };
  constexpr int STEPS = 24;
  std::vector<Pt> left, right;
  for (size_t i = 0; i < spine.size(); ++i) {
    for (int k = (i == 0 ? 0 : 1); k <= STEPS; ++k) {
      const double t = double(k) / STEPS;
      const Pt c = spine[i].at(t);
      Pt d = spine[i].tangent(t);
      const double len = std::sqrt(d.x * d.x + d.y * d.y);
      d = {d.x / len, d.y / len};
      const double half = S_THIN + (S_THICK - S_THIN) * std::abs(d.y);
      left.push_back({c.x - d.y * half, c.y + d.x * half});
      right.push_back({c.x + d.y * half, c.y - d.x * half});
    }
  }
  Polygon outline = left;
  outline.insert(outline.end(), right.rbegin(), right.rend());
  return outline;
}

// Non-zero winding rule.
bool inside(const Polygon& poly, Pt q) {
  int winding = 0;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Pt a = poly[j], b = poly[i];
    const double cross = (b.x - a.x) * (q.y - a.y) - (q.x - a.x) * (b.y - a.y);
    if (a.y <= q.y) {
      if (b.y > q.y && cross > 0) ++winding;
    } else if (b.y <= q.y && cross < 0) {
      --winding;
    }
  }
  return winding != 0;
}

double distance_sq_to_edges(const Polygon& poly, Pt q) {
  double best = 1e30;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Pt a = poly[j], b = poly[i];
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double len_sq = ex * ex + ey * ey;
    double t = len_sq > 0 ? ((q.x - a.x) * ex + (q.y - a.y) * ey) / len_sq : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double dx = q.x - (a.x + t * ex), dy = q.y - (a.y + t * ey);
    best = std::min(best, dx * dx + dy * dy);
  }
  return best;
}

enum class Layer { none, shadow, outline, fill };

struct Letters {
  std::vector<Polygon> shapes;
  std::vector<Pt> low, high;  // bounding boxes widened by the outline, to skip far letters

  void measure() {
    low.clear();
    high.clear();
    for (const Polygon& s : shapes) {
      Pt lo{1e30, 1e30}, hi{-1e30, -1e30};
      for (Pt q : s) {
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
      }
      low.push_back({lo.x - OUTLINE, lo.y - OUTLINE});
      high.push_back({hi.x + OUTLINE, hi.y + OUTLINE});
    }
  }
  bool near(size_t i, Pt q) const {
    return q.x >= low[i].x && q.x <= high[i].x && q.y >= low[i].y && q.y <= high[i].y;
  }
  Layer body_at(Pt q) const {
    for (size_t i = 0; i < shapes.size(); ++i)
      if (near(i, q) && inside(shapes[i], q)) return Layer::fill;
    for (size_t i = 0; i < shapes.size(); ++i)
      if (near(i, q) && distance_sq_to_edges(shapes[i], q) < OUTLINE * OUTLINE)
        return Layer::outline;
    return Layer::none;
  }
  Layer at(Pt q) const {
    const Layer body = body_at(q);
    if (body != Layer::none) return body;
    return body_at({q.x - SHADOW, q.y - SHADOW}) != Layer::none ? Layer::shadow : Layer::none;
  }
};

}  // namespace

Image vs_picture(Rgba key, Rgba panel) {
  // Lay the letters out, slant them about the baseline, then centre the whole in the picture.
  Letters letters;
  letters.shapes = {letter_v(0), letter_s(V_WIDTH + GAP)};
  double min_x = 1e30, max_x = -1e30;
  for (Polygon& s : letters.shapes) {
    for (Pt& q : s) {
      q.x += SLANT * (CAP - q.y);
      min_x = std::min(min_x, q.x);
      max_x = std::max(max_x, q.x);
    }
  }
  const double dx = (VS_WIDTH - (max_x - min_x + 2 * OUTLINE + SHADOW)) / 2 + OUTLINE - min_x;
  const double dy = (VS_HEIGHT - (CAP + 2 * OUTLINE + SHADOW)) / 2 + OUTLINE;
  for (Polygon& s : letters.shapes)
    for (Pt& q : s) q = {q.x + dx, q.y + dy};
  letters.measure();

  const Colour outline{58, 6, 10};
  const Colour shadow{panel.r * 0.55, panel.g * 0.55, panel.b * 0.55};
  const Colour back{double(panel.r), double(panel.g), double(panel.b)};
  // Deep red, brighter at the top so the letters read as raised.
  auto fill = [&](double y) {
    const double t = std::clamp((y - dy) / CAP, 0.0, 1.0);
    return Colour{236 - 96 * t, 52 - 50 * t, 44 - 20 * t};
  };

  Image image(VS_WIDTH, VS_HEIGHT, key);
  for (int y = 0; y < VS_HEIGHT; ++y) {
    for (int x = 0; x < VS_WIDTH; ++x) {
      Colour sum;
      int touched = 0;
      for (int sy = 0; sy < SUBSAMPLES; ++sy) {
        for (int sx = 0; sx < SUBSAMPLES; ++sx) {
          const Pt q{x + (sx + 0.5) / SUBSAMPLES, y + (sy + 0.5) / SUBSAMPLES};
          Colour c = back;
          switch (letters.at(q)) {
            case Layer::none:
              break;
            case Layer::shadow:
              c = shadow;
              ++touched;
              break;
            case Layer::outline:
              c = outline;
              ++touched;
              break;
            case Layer::fill:
              c = fill(q.y);
              ++touched;
              break;
          }
          sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
        }
      }
      if (touched == 0) continue;
      const double n = SUBSAMPLES * SUBSAMPLES;
      auto channel = [](double v) { return uint8_t(std::clamp(std::floor(v + 0.5), 0.0, 255.0)); };
      image.at(x, y) = {channel(sum.r / n), channel(sum.g / n), channel(sum.b / n)};
    }
  }
  return image;
}

}  // namespace Tools
