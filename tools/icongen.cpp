// Draws the desktop icon, a black stone, at the sizes of the icon theme: gobang-SIZE.png in a
// folder. The same art as the window icon in img/, so the files are reproducible byte for byte.
#include <cstdio>
#include <exception>
#include <string>

#include "art/stone.h"
#include "image_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: icongen <output folder>\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  using namespace Tools;
  using namespace Art;
  try {
    for (int size : {48, 64, 128, 256}) {
      // The window icon's proportions: a disc of radius 22.5 in 48 pixels, centred.
      const StoneShape shape{size, size / 2.0, size * 22.5 / 48.0};
      write_file(folder + "gobang-" + std::to_string(size) + ".png",
                 png_bytes(alpha_stone(Stone::black, shape)));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "icongen: %s\n", e.what());
    return 1;
  }
  return 0;
}
