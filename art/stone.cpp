#include "art/stone.h"

#include <algorithm>
#include <cmath>

namespace Art {

namespace {

constexpr int SUBSAMPLES = 8;  // per axis: 64 samples a pixel

struct Colour {
  double r = 0, g = 0, b = 0;
};

Colour operator+(Colour a, Colour b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Colour operator*(Colour a, double k) { return {a.r * k, a.g * k, a.b * k}; }

uint8_t channel(double v) { return uint8_t(std::clamp(std::floor(v + 0.5), 0.0, 255.0)); }

// Only sqrt and arithmetic, so the output is the same on every IEEE machine.
double power(double base, int exponent) {
  double result = 1;
  for (int i = 0; i < exponent; ++i) result *= base;
  return result;
}

// The colour of the stone's surface at (u, v), in units of the radius from the centre, y down.
// The stone is lit as a dome from the upper left, with a specular spot; a faint warm glow on the
// lower-right rim suggests light bounced off the board.
Colour surface(Stone stone, double u, double v) {
  const double nz = std::sqrt(std::max(0.0, 1 - u * u - v * v));
  // Light from the upper left and in front: (-0.45, -0.55, 0.70), normalised.
  const double ll = std::sqrt(0.45 * 0.45 + 0.55 * 0.55 + 0.70 * 0.70);
  const double lx = -0.45 / ll, ly = -0.55 / ll, lz = 0.70 / ll;
  const double diffuse = std::max(0.0, u * lx + v * ly + nz * lz);
  // Half-way vector between the light and the viewer (0, 0, 1).
  const double hl = std::sqrt(lx * lx + ly * ly + (lz + 1) * (lz + 1));
  const double half = std::max(0.0, (u * lx + v * ly + nz * (lz + 1)) / hl);
  const double rim = power(1 - nz, 3) * std::max(0.0, (u + v) * 0.7071);
  const Colour board{241, 178, 75};

  if (stone == Stone::black) {
    // A glossy stone also mirrors the room at grazing angles: a faint cool sheen on the upper
    // rim, which keeps its outline readable on dark backgrounds too.
    const double sheen = power(1 - nz, 4) * std::max(0.0, 0.5 - (u + v) * 0.5);
    const Colour base{30, 31, 36};
    return base * (0.45 + 0.75 * diffuse) + Colour{255, 255, 255} * (0.50 * power(half, 28)) +
           Colour{255, 255, 255} * (0.12 * power(half, 6)) +
           Colour{200, 210, 230} * (0.45 * sheen) + board * (0.20 * rim);
  }
  const Colour base{247, 245, 238};
  return base * (0.66 + 0.36 * diffuse) + Colour{255, 255, 255} * (0.30 * power(half, 30)) +
         board * (0.10 * rim);
}

// Sums the surface colour over the samples of pixel (x, y) that fall inside the disc.
int sample_pixel(Stone stone, const StoneShape& shape, int x, int y, Colour& sum) {
  int covered = 0;
  for (int sy = 0; sy < SUBSAMPLES; ++sy) {
    for (int sx = 0; sx < SUBSAMPLES; ++sx) {
      const double u = (x + (sx + 0.5) / SUBSAMPLES - shape.centre) / shape.radius;
      const double v = (y + (sy + 0.5) / SUBSAMPLES - shape.centre) / shape.radius;
      if (u * u + v * v >= 1) continue;
      sum = sum + surface(stone, u, v);
      ++covered;
    }
  }
  return covered;
}

}  // namespace

Image keyed_stone(Stone stone, const StoneShape& shape, Rgba key, Rgba edge) {
  Image image(shape.size, shape.size, key);
  const int total = SUBSAMPLES * SUBSAMPLES;
  for (int y = 0; y < shape.size; ++y) {
    for (int x = 0; x < shape.size; ++x) {
      Colour sum;
      const int covered = sample_pixel(stone, shape, x, y, sum);
      if (covered == 0) continue;
      sum = sum + Colour{double(edge.r), double(edge.g), double(edge.b)} * (total - covered);
      image.at(x, y) = {channel(sum.r / total), channel(sum.g / total), channel(sum.b / total)};
    }
  }
  return image;
}

Image alpha_stone(Stone stone, const StoneShape& shape) {
  Image image(shape.size, shape.size, Rgba{0, 0, 0, 0});
  const int total = SUBSAMPLES * SUBSAMPLES;
  for (int y = 0; y < shape.size; ++y) {
    for (int x = 0; x < shape.size; ++x) {
      Colour sum;
      const int covered = sample_pixel(stone, shape, x, y, sum);
      if (covered == 0) continue;
      image.at(x, y) = {channel(sum.r / covered), channel(sum.g / covered),
                        channel(sum.b / covered), channel(255.0 * covered / total)};
    }
  }
  return image;
}

}  // namespace Art
