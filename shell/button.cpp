#include "shell/button.h"

namespace Shell {

Button::Button(const Layout::ButtonSpec& spec, SDL_Color face_colour, SDL_Color label_colour,
               Text& text)
    : area_(spec.area), face_(make_surface(spec.area.w, spec.area.h)) {
  fill(face_.get(), face_colour);
  text.draw_text(face_.get(), spec.label_at.x, spec.label_at.y, spec.label, spec.label_size,
                 label_colour);
}

void Button::show(SDL_Surface* target) const { blit(face_.get(), target, area_.x, area_.y); }

}  // namespace Shell
