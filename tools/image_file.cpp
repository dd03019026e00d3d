/*
 * Turns a picture into the bytes of a BMP, ICO or PNG file in memory, and separately writes a byte
 * vector to disk. Each encoder appends to one growing vector in file order, so sizes and offsets
 * that come early in a format are computed before any pixel is appended. BMP and ICO share the
 * little-endian helpers and the info header, while PNG needs big-endian numbers and two checksums.
 * The encoders keep no state between calls and put no time or other outside value in the output,
 * so equal pictures give equal bytes.
 */
#include "image_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace Tools {

namespace {

// Low byte first: 0x1234 is stored as 34 12. The casts drop bits above the low 16.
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
  // A width of 30 needs 90 bytes of pixels; (90 + 3) & ~3 gives 92, so two bytes of padding
  // follow.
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
    // Fills the row up to row_size with zeros, counting from where this row began.
    out.resize(row_start + row_size, 0);
  }
  return out;
}

std::vector<uint8_t> ico_bytes(const Image& image) {
  // The directory entry has one byte for each side, so 256 is the largest size it can express. The
  // limit also keeps the 32-bit size sums below from overflowing.
  if (image.width < 1 || image.width > 256 || image.height < 1 || image.height > 256)
    throw std::runtime_error("an icon must be 1 to 256 pixels on each side");
  const uint32_t colour_size = uint32_t(image.width) * uint32_t(image.height) * 4;
  // At width 48, (48 + 31) / 32 is 2, so a mask row takes 8 bytes, of which 6 carry pixels.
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
    // The leftmost pixel is the highest bit: x = 10 sets 0x80 >> 2 = 0x20 in byte 1.
    for (int x = 0; x < image.width; ++x)
      if (image.at(x, y).a == 0) row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

namespace {

void put32_big(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

uint32_t crc32(const uint8_t* data, size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

uint32_t adler32(const std::vector<uint8_t>& data) {
  uint32_t a = 1, b = 0;
  for (uint8_t byte : data) {
    // Reducing after every byte keeps both sums under 65521, so neither can overflow and b fits
    // the upper 16 bits of the result.
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

// A chunk: length, type, data, and the CRC of type and data.
void put_chunk(std::vector<uint8_t>& out, const char (&type)[5], const std::vector<uint8_t>& data) {
  put32_big(out, uint32_t(data.size()));
  // Taken after the length is written, because the CRC must not cover it. The type is copied
  // without its terminating zero.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put32_big(out, crc32(out.data() + start, out.size() - start));
}

}  // namespace

std::vector<uint8_t> png_bytes(const Image& image) {
  if (image.width < 1 || image.height < 1)
    throw std::runtime_error("a PNG must be at least 1 pixel on each side");
  // Rows of RGBA, each after filter type 0 (none).
  std::vector<uint8_t> raw;
  raw.reserve(size_t(image.height) * (1 + size_t(image.width) * 4));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < image.width; ++x) {
      const Rgba& p = image.at(x, y);
      raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
    }
  }
  // zlib stream: header (deflate, 32 KiB window, no dictionary, check bits), stored blocks of at
  // most 65535 bytes each, Adler-32 of the raw data.
  std::vector<uint8_t> zlib{0x78, 0x01};
  size_t at = 0;
  do {
    // A 256 x 256 picture has 256 * 1025 = 262400 raw bytes: four full blocks and a last one of
    // 260.
    const size_t len = std::min<size_t>(raw.size() - at, 65535);
    const bool last = at + len == raw.size();
    // Bit 0 marks the final block and the two bits above it, left at zero, mean stored.
    zlib.push_back(last ? 1 : 0);
    put16(zlib, uint32_t(len));
    // The format requires the length's complement after it as a check.
    put16(zlib, uint32_t(~len & 0xFFFF));
    zlib.insert(zlib.end(), raw.begin() + long(at), raw.begin() + long(at + len));
    at += len;
  } while (at < raw.size());
  put32_big(zlib, adler32(raw));

  std::vector<uint8_t> header;
  put32_big(header, uint32_t(image.width));
  put32_big(header, uint32_t(image.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive, no interlace

  std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  put_chunk(out, "IHDR", header);
  put_chunk(out, "IDAT", zlib);
  put_chunk(out, "IEND", {});
  return out;
}

void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot create " + path + ": " + std::strerror(errno));
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Saved before fclose, which may change errno.
  const int err = errno;
  // fclose comes first in the condition so the file is closed even after a short write. Its result
  // matters too, since buffered bytes may only reach the disk, and fail, at that point.
  if (std::fclose(f) != 0 || !written)
    throw std::runtime_error("cannot write " + path + ": " + std::strerror(written ? errno : err));
}

}  // namespace Tools
