#include "shell/surface.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Shell {

Surface make_surface(int width, int height) {
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
  if (!s)
    throw std::runtime_error("cannot create a " + std::to_string(width) + " x " +
                             std::to_string(height) + " surface: " + SDL_GetError());
  return s;
}

Uint32 map_rgb(const SDL_Surface* s, SDL_Color c) { return SDL_MapRGB(s->format, c.r, c.g, c.b); }

void fill_rect(SDL_Surface* s, int x, int y, int w, int h, SDL_Color c) {
  if (w <= 0 || h <= 0) return;
  const SDL_Rect r{x, y, w, h};
  SDL_FillRect(s, &r, map_rgb(s, c));
}

void fill(SDL_Surface* s, SDL_Color c) { SDL_FillRect(s, nullptr, map_rgb(s, c)); }

void draw_rect_outline(SDL_Surface* s, int x, int y, int w, int h, int thickness, SDL_Color c) {
  const int t = std::min(thickness, std::min(w, h));
  fill_rect(s, x, y, w, t, c);
  fill_rect(s, x, y + h - t, w, t, c);
  fill_rect(s, x, y + t, t, h - 2 * t, c);
  fill_rect(s, x + w - t, y + t, t, h - 2 * t, c);
}

void draw_disc(SDL_Surface* s, int cx, int cy, int radius, SDL_Color c) {
  for (int dy = -radius; dy <= radius; ++dy) {
    int half = 0;
    while ((half + 1) * (half + 1) + dy * dy <= radius * radius) ++half;
    fill_rect(s, cx - half, cy + dy, 2 * half + 1, 1, c);
  }
}

void blit(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
  SDL_Rect at{x, y, 0, 0};
  if (SDL_BlitSurface(src, nullptr, dst, &at) != 0)
    throw std::runtime_error(std::string("cannot draw a surface: ") + SDL_GetError());
}

void set_colour_key(SDL_Surface* s, SDL_Color c) { SDL_SetColorKey(s, SDL_TRUE, map_rgb(s, c)); }

}  // namespace Shell
