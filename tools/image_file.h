// The file formats a picture is written in: 24-bit BMP and 32-bit ICO, which the game loads, and
// RGBA PNG for the desktop's icon theme.
// The bytes are written by hand so that the same picture always gives the same file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "art/image.h"

namespace Tools {

using Art::Image;
using Art::Rgba;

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
