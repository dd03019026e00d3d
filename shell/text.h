// One line of text in the game's font family "SimHei", drawn onto any surface.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <string_view>

namespace Shell {

inline constexpr SDL_Color TEXT_COLOUR{255, 220, 0, 255};

// Looks up the font file once, after TTF_Init (see font_choice.h for the stand-ins of "SimHei").
// Throws std::runtime_error when fontconfig offers no font file at all.
void open_text();
// Closes the fonts opened so far; call before TTF_Quit.
void close_text();

// Draws text with its top-left corner at (x, y), antialiased, in the given point size and colour.
// An empty text draws nothing. Text that runs past the right edge of the target is cut before it
// is rendered. Throws std::runtime_error when the font cannot be opened or the text not rendered.
void show_font(SDL_Surface* target, int x, int y, std::string_view text, int size = 32,
               SDL_Color colour = TEXT_COLOUR);

// The length in bytes of the leading part of text that can show in `width` pixels at `size`,
// with enough to spare past the edge that kerning and overhang look as in the whole text.
std::size_t visible_length(std::string_view text, int size, int width);

}  // namespace Shell
