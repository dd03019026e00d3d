#include "shell/surface.h"

#include <algorithm>
#include <cstring>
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

namespace {

// d + floor((c - d) * alpha / 256) == (d * (256 - alpha) + c * alpha) >> 8, which stays within
// 16 bits, so the compiler can vectorise the loop: several times faster than SDL's blitter. The
// fourth byte of a pixel is padding and is blended along with the others.
#ifdef __EMSCRIPTEN__
#define BLEND_CLONES  // WebAssembly has one instruction set
#else
#define BLEND_CLONES __attribute__((target_clones("avx2", "default")))
#endif
BLEND_CLONES void blend_rows(Uint8* pixels, int pitch, int w, int h, const Uint16* mix,
                             Uint16 keep) {
  const Uint16 m0 = mix[0], m1 = mix[1], m2 = mix[2], m3 = mix[3];
  for (int y = 0; y < h; ++y) {
    Uint8* p = pixels + y * pitch;
    for (int x = 0; x < w; ++x, p += 4) {
      p[0] = static_cast<Uint8>((p[0] * keep + m0) >> 8);
      p[1] = static_cast<Uint8>((p[1] * keep + m1) >> 8);
      p[2] = static_cast<Uint8>((p[2] * keep + m2) >> 8);
      p[3] = static_cast<Uint8>((p[3] * keep + m3) >> 8);
    }
  }
}

}  // namespace

void blend_rect(SDL_Surface* s, int x, int y, int w, int h, SDL_Color c, Uint8 alpha) {
  SDL_Rect area{x, y, w, h};
  const SDL_Rect whole{0, 0, s->w, s->h};
  if (!SDL_IntersectRect(&area, &whole, &area)) return;
  const SDL_PixelFormat* f = s->format;
  const bool packed =
      f->BytesPerPixel == 4 && f->Gmask == 0xff00 && (f->Rmask | f->Bmask) == 0xff00ff;
  if (!packed) {
    // Other window layouts (a 16-bit display, say) go through SDL's general blitter.
    Surface layer = make_surface(area.w, area.h);
    fill(layer.get(), c);
    SDL_SetSurfaceBlendMode(layer.get(), SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(layer.get(), alpha);
    blit(layer.get(), s, area.x, area.y);
    return;
  }
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0)
    throw std::runtime_error(std::string("cannot lock a surface: ") + SDL_GetError());
  const Uint32 source = map_rgb(s, c);
  Uint16 mix[4];
  for (int i = 0; i < 4; ++i) {
    const int channel = SDL_BYTEORDER == SDL_LIL_ENDIAN ? i : 3 - i;
    mix[i] = static_cast<Uint16>(((source >> (8 * channel)) & 0xff) * alpha);
  }
  blend_rows(static_cast<Uint8*>(s->pixels) + area.y * s->pitch + area.x * 4, s->pitch, area.w,
             area.h, mix, static_cast<Uint16>(256 - alpha));
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

void blit(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
  // An opaque picture in the target's own layout is copied row by row: SDL's plain copy moves
  // eight bytes at a time when rows are not 16-byte aligned, and the board picture is copied
  // every frame.
  Uint32 key = 0;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetSurfaceBlendMode(src, &mode);
  SDL_GetSurfaceColorMod(src, &r, &g, &b);
  if (src->format->format == dst->format->format && src->format->BytesPerPixel == 4 &&
      mode == SDL_BLENDMODE_NONE && SDL_GetColorKey(src, &key) != 0 && r == 255 && g == 255 &&
      b == 255 && !SDL_MUSTLOCK(src) && !SDL_MUSTLOCK(dst)) {
    SDL_Rect area{x, y, src->w, src->h};
    SDL_Rect clip;
    SDL_GetClipRect(dst, &clip);
    if (!SDL_IntersectRect(&area, &clip, &area)) return;
    const Uint8* from =
        static_cast<const Uint8*>(src->pixels) + (area.y - y) * src->pitch + (area.x - x) * 4;
    Uint8* to = static_cast<Uint8*>(dst->pixels) + area.y * dst->pitch + area.x * 4;
    for (int row = 0; row < area.h; ++row, from += src->pitch, to += dst->pitch)
      std::memcpy(to, from, std::size_t(area.w) * 4);
    return;
  }
  SDL_Rect at{x, y, 0, 0};
  if (SDL_BlitSurface(src, nullptr, dst, &at) != 0)
    throw std::runtime_error(std::string("cannot draw a surface: ") + SDL_GetError());
}

void set_colour_key(SDL_Surface* s, SDL_Color c) { SDL_SetColorKey(s, SDL_TRUE, map_rgb(s, c)); }

}  // namespace Shell
