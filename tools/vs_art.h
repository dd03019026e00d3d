// The "VS" picture of the side panel: bold slanted letters drawn as filled outlines.
#pragma once
#include "image_file.h"

namespace Tools {

inline constexpr int VS_WIDTH = 136;
inline constexpr int VS_HEIGHT = 88;

// Every pixel the letters (with their outline and shadow) do not touch is exactly `key`; partly
// covered pixels are mixed with `panel`, the colour the picture is drawn on.
Image vs_picture(Rgba key, Rgba panel);

}  // namespace Tools
