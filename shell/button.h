// A panel button's face: an opaque rectangle with its label, drawn where the layout takes
// presses for it.
#pragma once
#include <SDL.h>

#include "shell/layout.h"
#include "shell/surface.h"
#include "shell/text.h"

namespace Shell {

class Button {
 public:
  Button(const Layout::PanelButton& button, SDL_Color face_colour, SDL_Color label_colour,
         Text& text);

  void show(SDL_Surface* target) const;

 private:
  Layout::Rect area_;
  Surface face_;
};

}  // namespace Shell
