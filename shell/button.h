// A clickable panel button: an opaque face with its label, and an action.
#pragma once
#include <SDL.h>

#include <string_view>

#include "shell/surface.h"

namespace Shell {

class button {
 public:
  button(int x, int y, int width, int height, SDL_Color face_colour, std::string_view label,
         int label_size, int label_x, int label_y, void (*onclick)(), SDL_Color label_colour);

  void show(SDL_Surface* target) const;
  // Runs the action when (mx, my) lies on the button, edges included.
  void click(int mx, int my) const;

  int x, y, width, height;
  Surface face;
  void (*onclick)();
};

}  // namespace Shell
