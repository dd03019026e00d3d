// Owned SDL surfaces and the few primitives the shell draws with: filled rectangles (one pixel
// high or wide, they are the straight lines), rectangle outlines, discs and a dimming blend. SDL
// draws lines only through a renderer, and the game draws into plain surfaces.
#pragma once
#include <SDL.h>

#include <memory>

namespace Shell {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A new surface in the window's pixel layout (32-bit RGB888), so that blits onto the window
// need no conversion. Throws std::runtime_error when SDL cannot make it.
Surface make_surface(int width, int height);

Uint32 map_rgb(const SDL_Surface* s, SDL_Color c);

// Fills the rectangle (x, y, w, h), clipped to the surface.
void fill_rect(SDL_Surface* s, int x, int y, int w, int h, SDL_Color c);
void fill(SDL_Surface* s, SDL_Color c);
// Outline of the rectangle (x, y, w, h), `thickness` pixels wide along its inside edge.
void draw_rect_outline(SDL_Surface* s, int x, int y, int w, int h, int thickness, SDL_Color c);
// A filled disc: every pixel whose centre lies within `radius` of (cx, cy).
void draw_disc(SDL_Surface* s, int cx, int cy, int radius, SDL_Color c);
// Covers the rectangle (x, y, w, h) of s, clipped to it, with colour c at opacity alpha (of 255),
// exactly as drawing a surface of that colour with that opacity would: each channel d becomes
// d + floor((c - d) * alpha / 256).
void blend_rect(SDL_Surface* s, int x, int y, int w, int h, SDL_Color c, Uint8 alpha);
// Draws src with its top-left corner at (x, y); throws std::runtime_error when SDL fails.
void blit(SDL_Surface* src, SDL_Surface* dst, int x, int y);
// Makes every pixel of exactly colour c transparent when s is drawn.
void set_colour_key(SDL_Surface* s, SDL_Color c);

}  // namespace Shell
