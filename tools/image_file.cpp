#include "image_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace Tools {

namespace {

void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// BITMAPINFOHEADER, shared by both formats; an ICO stores twice the height (colour + mask).
void put_info_header(std::vector<uint8_t>& out, int width, int stored_height, int bits,
                     uint32_t image_size) {
  put32(out, 40);
  put32(out, uint32_t(width));
  put32(out, uint32_t(stored_height));
  put16(out, 1);  // planes
  put16(out, uint32_t(bits));
  put32(out, 0);  // BI_RGB, uncompressed
  put32(out, image_size);
  put32(out, 2835);  // 72 dpi
  put32(out, 2835);
  put32(out, 0);  // colours used
  put32(out, 0);  // colours important
}

}  // namespace

std::vector<uint8_t> bmp_bytes(const Image& image) {
  const uint32_t row_size = (uint32_t(image.width) * 3 + 3) & ~3u;  // rows padded to 4 bytes
  const uint32_t data_size = row_size * uint32_t(image.height);
  const uint32_t data_offset = 14 + 40;
  std::vector<uint8_t> out;
  out.reserve(data_offset + data_size);
  out.push_back('B');
  out.push_back('M');
  put32(out, data_offset + data_size);
  put32(out, 0);  // reserved
  put32(out, data_offset);
  put_info_header(out, image.width, image.height, 24, data_size);
  for (int y = image.height - 1; y >= 0; --y) {  // bottom-up
    const size_t row_start = out.size();
    for (int x = 0; x < image.width; ++x) {
      const Rgba& p = image.at(x, y);
      out.push_back(p.b);
      out.push_back(p.g);
      out.push_back(p.r);
    }
    out.resize(row_start + row_size, 0);
  }
  return out;
}

std::vector<uint8_t> ico_bytes(const Image& image) {
  if (image.width < 1 || image.width > 256 || image.height < 1 || image.height > 256)
    throw std::runtime_error("an icon must be 1 to 256 pixels on each side");
  const uint32_t colour_size = uint32_t(image.width) * uint32_t(image.height) * 4;
  const uint32_t mask_row = ((uint32_t(image.width) + 31) / 32) * 4;  // 1 bit a pixel, 4-byte rows
  const uint32_t mask_size = mask_row * uint32_t(image.height);
  const uint32_t image_offset = 6 + 16;
  const uint32_t image_bytes = 40 + colour_size + mask_size;

  std::vector<uint8_t> out;
  out.reserve(image_offset + image_bytes);
  // ICONDIR: reserved, type 1 (icon), one entry.
  put16(out, 0);
  put16(out, 1);
  put16(out, 1);
  // ICONDIRENTRY: 256 is written as 0.
  out.push_back(uint8_t(image.width & 0xFF));
  out.push_back(uint8_t(image.height & 0xFF));
  out.push_back(0);  // no palette
  out.push_back(0);  // reserved
  put16(out, 1);     // planes
  put16(out, 32);    // bits per pixel
  put32(out, image_bytes);
  put32(out, image_offset);

  put_info_header(out, image.width, image.height * 2, 32, colour_size + mask_size);
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      const Rgba& p = image.at(x, y);
      out.push_back(p.b);
      out.push_back(p.g);
      out.push_back(p.r);
      out.push_back(p.a);
    }
  }
  for (int y = image.height - 1; y >= 0; --y) {
    std::vector<uint8_t> row(mask_row, 0);
    for (int x = 0; x < image.width; ++x)
      if (image.at(x, y).a == 0) row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot create " + path + ": " + std::strerror(errno));
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  const int err = errno;
  if (std::fclose(f) != 0 || !written)
    throw std::runtime_error("cannot write " + path + ": " + std::strerror(written ? errno : err));
}

}  // namespace Tools
