// Draws the game's pictures into a folder: the four stone images, the "VS" picture and the
// window icon. Pure arithmetic, no fonts or libraries, so the files are reproducible byte for byte.
#include <cstdio>
#include <exception>
#include <string>

#include "art/stone.h"
#include "image_file.h"
#include "vs_art.h"

namespace {

constexpr Tools::Rgba STONE_KEY{255, 0, 0};
constexpr Tools::Rgba VS_KEY{255, 255, 255};
constexpr Tools::Rgba BOARD{241, 178, 75};
constexpr Tools::Rgba PANEL{214, 132, 56};

// A stone is drawn with its top-left corner half a spacing (truncated) up and left of its
// intersection: 15 pixels on both the 19 x 19 (spacing 30) and 20 x 20 (spacing 29) boards, 20 on
// the 15 x 15 board (spacing 39). The grid line through the intersection is then pixel 15 (or
// 20) of the picture, so the disc is centred on the middle of that pixel, 15.5 (or 20.5), rather
// than on the picture's middle. Radius 14 leaves a 1-pixel gap between neighbours at spacing 29
// and fits in 30 pixels (1.5 to 29.5); radius 18 on spacing 39 fits in 39 pixels (2.5 to 38.5).
constexpr Art::StoneShape STONE{30, 15.5, 14.0};
constexpr Art::StoneShape STONE_15{39, 20.5, 18.0};
constexpr Art::StoneShape ICON{48, 24.0, 22.5};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: imagegen <output folder>\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  using namespace Tools;
  using namespace Art;
  try {
    write_file(folder + "WCMan.bmp", bmp_bytes(keyed_stone(Stone::white, STONE, STONE_KEY, BOARD)));
    write_file(folder + "BCMan.bmp", bmp_bytes(keyed_stone(Stone::black, STONE, STONE_KEY, BOARD)));
    write_file(folder + "WCMan15.bmp",
               bmp_bytes(keyed_stone(Stone::white, STONE_15, STONE_KEY, BOARD)));
    write_file(folder + "BCMan15.bmp",
               bmp_bytes(keyed_stone(Stone::black, STONE_15, STONE_KEY, BOARD)));
    write_file(folder + "vs.bmp", bmp_bytes(vs_picture(VS_KEY, PANEL)));
    write_file(folder + "ico.ico", ico_bytes(alpha_stone(Stone::black, ICON)));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "imagegen: %s\n", e.what());
    return 1;
  }
  return 0;
}
