// One line of text in the game's font family "SimHei", drawn onto any surface.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "shell/palette.h"
#include "shell/surface.h"

namespace Shell {

// The fonts of every size drawn so far and the texts rendered with them. Make it after TTF_Init
// and destroy it before TTF_Quit.
class Text {
 public:
  // Looks up the font file (see font_choice.h for the stand-ins of "SimHei"). Throws
  // std::runtime_error when fontconfig offers no font file at all.
  Text();
  ~Text();
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;

  // Draws text with its top-left corner at (x, y), antialiased, in the given point size and
  // colour. An empty text draws nothing. Text that runs past the right edge of the target is cut
  // before it is rendered. Throws std::runtime_error when the font cannot be opened or the text
  // not rendered.
  void draw_text(SDL_Surface* target, int x, int y, std::string_view text, int size = 32,
                 SDL_Color colour = Palette::TEXT);

  // The length in bytes of the leading part of text that can show in `width` pixels at `size`,
  // with enough to spare past the edge that kerning and overhang look as in the whole text.
  std::size_t visible_length(std::string_view text, int size, int width);

  // The width in pixels of text drawn at `size`, and the distance from one line to the next.
  int width_of(std::string_view text, int size);
  int line_height(int size);
  // The height of a rendered line of text at `size`.
  int text_height(int size);

  // Closes every font and drops every rendered text: the sizes of another layout need others.
  void forget_sizes();

  struct FontFile {
    std::string path;
    int index = 0;
  };

 private:
  TTF_Font* font_of_size(int size);

  FontFile font_file_;
  // Opening a font costs far more than rendering a short text with it, so each size is opened
  // once.
  std::map<int, TTF_Font*> fonts_;
  // Rendered texts by size, colour and text. A frame draws the same few dozen texts as the frame
  // before, and rendering them costs several times more than drawing the finished pictures. The
  // cache is emptied whenever it grows past its budget (a name typed letter by letter adds a
  // picture per letter).
  std::unordered_map<std::string, Surface> rendered_;
  std::size_t rendered_pixels_ = 0;
};

}  // namespace Shell
