// The stone pictures: shaded, antialiased discs. The asset tool draws the picture files with
// them, and the game the stones of every scale but 1.
#pragma once
#include "art/image.h"

namespace Art {

enum class Stone { black, white };

// A square picture of `size` pixels holding a disc of `radius` centred at (centre, centre),
// in pixel units where pixel i spans [i, i + 1).
struct StoneShape {
  int size;
  double centre;
  double radius;
};

// A stone on a colour-keyed background: every pixel the disc does not touch is exactly `key`;
// the disc's partly covered edge pixels are mixed with `edge` (the colour the stone will sit on),
// so no trace of the key colour shows around the stone.
Image keyed_stone(Stone stone, const StoneShape& shape, Rgba key, Rgba edge);

// A stone with an alpha channel: coverage becomes alpha, outside the disc is fully transparent.
Image alpha_stone(Stone stone, const StoneShape& shape);

}  // namespace Art
