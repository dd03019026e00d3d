#include "shell/button.h"

#include "shell/text.h"

namespace Shell {

button::button(int x, int y, int width, int height, SDL_Color face_colour, std::string_view label,
               int label_size, int label_x, int label_y, void (*onclick)(), SDL_Color label_colour)
    : x(x),
      y(y),
      width(width),
      height(height),
      face(make_surface(width, height)),
      onclick(onclick) {
  fill(face.get(), face_colour);
  show_font(face.get(), label_x, label_y, label, label_size, label_colour);
}

void button::show(SDL_Surface* target) const { blit(face.get(), target, x, y); }

void button::click(int mx, int my) const {
  const int dx = mx - x, dy = my - y;
  if (0 <= dx && dx <= width && 0 <= dy && dy <= height) onclick();
}

}  // namespace Shell
