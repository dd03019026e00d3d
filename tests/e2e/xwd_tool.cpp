// Reads the window dumps that `xwd -id W -silent` writes (32-bit TrueColor ZPixmap, as Xvfb
// gives at depth 24):
//   xwd_tool probe DUMP X,Y ...            prints "X,Y R G B" for each pixel
//   xwd_tool count DUMP X,Y,W,H R,G,B       prints how many pixels of the box have that colour
//   xwd_tool differ DUMP OTHER X,Y,W,H      prints how many pixels of the box differ
//   xwd_tool png DUMP OUT.png              converts the dump to PNG
// Exit status 2 on a dump it cannot read, with one line saying why.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Answers questions about the pixels of a saved window from the command line, so a script can
// compare what was drawn. main loads the dump named by the second argument before it looks at the
// mode, then each mode gets its colours through pixel(), which keeps byte order and channel masks
// in one place. Results go to standard output, or to the PNG file. Failed checks throw from
// read_dump or main and end in the single catch, which sets the exit status.
struct Dump {
  int width = 0, height = 0, bytes_per_line = 0;
  bool msb_first = false;
  uint32_t masks[3]{};
  std::vector<unsigned char> data;  // image bytes only
};

// Builds the value byte by byte, so the result doesn't depend on the host's byte order: 00 00 00
// 07 gives 7. The caller must make sure that at + 3 lies inside b.
uint32_t be32(const std::vector<unsigned char>& b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

Dump read_dump(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open");
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
  // The last fixed field read below ends at byte 79, so this check keeps all the be32 calls in
  // bounds.
  if (b.size() < 100) throw std::runtime_error(path + ": too short for a window dump");
  const uint32_t header_size = be32(b, 0);
  if (be32(b, 4) != 7) throw std::runtime_error(path + ": not an X window dump of version 7");
  if (be32(b, 8) != 2) throw std::runtime_error(path + ": not a ZPixmap dump");
  if (be32(b, 44) != 32) throw std::runtime_error(path + ": not 32 bits a pixel");
  Dump d;
  d.width = static_cast<int>(be32(b, 16));
  d.height = static_cast<int>(be32(b, 20));
  d.msb_first = be32(b, 28) == 1;
  d.bytes_per_line = static_cast<int>(be32(b, 48));
  d.masks[0] = be32(b, 56);
  d.masks[1] = be32(b, 60);
  d.masks[2] = be32(b, 64);
  const uint32_t ncolors = be32(b, 76);
  // The header size also covers the window name, and colour entries of 12 bytes each come before
  // the image: a 107-byte header with 256 entries puts the first pixel at 107 + 3072 = 3179.
  const size_t start = header_size + size_t(ncolors) * 12;
  const size_t need = start + size_t(d.bytes_per_line) * d.height;
  if (b.size() < need) throw std::runtime_error(path + ": image data cut short");
  d.data.assign(b.begin() + start, b.begin() + need);
  return d;
}

// Counts the zero bits below the mask's lowest set bit: 0x00ff0000 gives 16. An empty mask gives 0
// instead of looping forever.
int shift_of(uint32_t mask) {
  int s = 0;
  while (mask && !(mask & 1)) mask >>= 1, ++s;
  return s;
}

SDL_Color pixel(const Dump& d, int x, int y) {
  // Rows are stepped by bytes_per_line, not width * 4, because they may be padded. x and y aren't
  // checked here, so callers must do that first.
  const unsigned char* p = &d.data[size_t(y) * d.bytes_per_line + size_t(x) * 4];
  const uint32_t v = d.msb_first ? uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]
                                 : uint32_t(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0];
  SDL_Color c{};
  // With v = 0x00336699 and a red mask of 0x00ff0000, this leaves 0x00330000, shifted by 16 to
  // 0x33.
  c.r = static_cast<Uint8>((v & d.masks[0]) >> shift_of(d.masks[0]));
  c.g = static_cast<Uint8>((v & d.masks[1]) >> shift_of(d.masks[1]));
  c.b = static_cast<Uint8>((v & d.masks[2]) >> shift_of(d.masks[2]));
  c.a = 255;
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc < 3)
      throw std::runtime_error(
          "usage: xwd_tool probe DUMP X,Y ... | count DUMP X,Y,W,H R,G,B | differ DUMP OTHER "
          "X,Y,W,H | "
          "png DUMP OUT.png");
    const std::string mode = argv[1];
    const Dump d = read_dump(argv[2]);
    if (mode == "probe") {
      for (int i = 3; i < argc; ++i) {
        int x = -1, y = -1;
        if (std::sscanf(argv[i], "%d,%d", &x, &y) != 2 || x < 0 || y < 0 || x >= d.width ||
            y >= d.height)
          throw std::runtime_error(std::string("not a pixel of the dump: ") + argv[i]);
        const SDL_Color c = pixel(d, x, y);
        std::printf("%d,%d %d %d %d\n", x, y, c.r, c.g, c.b);
      }
      return 0;
    }
    if (mode == "count" && argc == 5) {
      int x = 0, y = 0, w = 0, h = 0, r = 0, g = 0, b = 0;
      // The box's far edge is exclusive: in a dump 640 wide, x = 600 with w = 40 just fits.
      if (std::sscanf(argv[3], "%d,%d,%d,%d", &x, &y, &w, &h) != 4 || x < 0 || y < 0 ||
          x + w > d.width || y + h > d.height)
        throw std::runtime_error(std::string("not a box of the dump: ") + argv[3]);
      if (std::sscanf(argv[4], "%d,%d,%d", &r, &g, &b) != 3)
        throw std::runtime_error(std::string("not a colour: ") + argv[4]);
      long n = 0;
      for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
          const SDL_Color c = pixel(d, i, j);
          n += c.r == r && c.g == g && c.b == b;
        }
      std::printf("%ld\n", n);
      return 0;
    }
    if (mode == "differ" && argc == 5) {
      const Dump other = read_dump(argv[3]);
      int x = 0, y = 0, w = 0, h = 0;
      if (std::sscanf(argv[4], "%d,%d,%d,%d", &x, &y, &w, &h) != 4 || x < 0 || y < 0 ||
          x + w > std::min(d.width, other.width) || y + h > std::min(d.height, other.height))
        throw std::runtime_error(std::string("not a box of both dumps: ") + argv[4]);
      long n = 0;
      for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
          // Each dump is decoded with its own masks and byte order, so colours are compared, not
          // raw bytes.
          const SDL_Color a = pixel(d, i, j), b = pixel(other, i, j);
          n += a.r != b.r || a.g != b.g || a.b != b.b;
        }
      std::printf("%ld\n", n);
      return 0;
    }
    if (mode == "png" && argc == 4) {
      SDL_Surface* s =
          SDL_CreateRGBSurfaceWithFormat(0, d.width, d.height, 24, SDL_PIXELFORMAT_RGB24);
      if (!s) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
      for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x) {
          const SDL_Color c = pixel(d, x, y);
          // The surface has its own row length, pitch, which can exceed width * 3.
          unsigned char* out = static_cast<unsigned char*>(s->pixels) + y * s->pitch + x * 3;
          out[0] = c.r, out[1] = c.g, out[2] = c.b;
        }
      // The status is kept so that the surface is freed before a failure throws.
      const int status = IMG_SavePNG(s, argv[3]);
      SDL_FreeSurface(s);
      if (status != 0) throw std::runtime_error(std::string(argv[3]) + ": " + IMG_GetError());
      return 0;
    }
    // Reached by an unknown mode, and by count, differ or png with the wrong number of arguments.
    throw std::runtime_error(
        "usage: xwd_tool probe DUMP X,Y ... | count DUMP X,Y,W,H R,G,B | differ DUMP OTHER X,Y,W,H "
        "| "
        "png DUMP OUT.png");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "xwd_tool: %s\n", e.what());
    return 2;
  }
}
