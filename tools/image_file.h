// An in-memory picture and the file formats it is written in: 24-bit BMP and 32-bit ICO, which
// the game loads, and RGBA PNG for the desktop's icon theme.
// The bytes are written by hand so that the same picture always gives the same file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Tools {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba&) const = default;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;  // row by row from the top

  Image(int w, int h, Rgba fill) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
  Rgba& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  const Rgba& at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// The bytes of a 24-bit uncompressed BMP; alpha is dropped.
std::vector<uint8_t> bmp_bytes(const Image& image);

// The bytes of an ICO holding one 32-bit BGRA image (at most 256 x 256) with its AND mask:
// pixels of alpha 0 are marked transparent in the mask too, for readers that ignore alpha.
std::vector<uint8_t> ico_bytes(const Image& image);

// The bytes of an 8-bit RGBA PNG. The image data is kept in stored (uncompressed) deflate blocks:
// no compressor to write or depend on, and the same picture always gives the same file.
std::vector<uint8_t> png_bytes(const Image& image);

// Writes `bytes` to `path`; throws std::runtime_error naming the file on failure.
void write_file(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace Tools
