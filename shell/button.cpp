/*
 * Paints a panel button's face and label once into a surface of its own, so that showing it takes
 * a single blit.
 */
#include "shell/button.h"

namespace Shell {

Button::Button(const Layout::PanelButton& button, SDL_Color face_colour, SDL_Color label_colour,
               Text& text)
    : area_(button.area), face_(make_surface(button.area.w, button.area.h)) {
  fill(face_.get(), face_colour);
  // The label's position counts from the face's corner, not the window's.
  text.draw_text(face_.get(), button.label.at.x, button.label.at.y, button.text, button.label.size,
                 label_colour);
}

void Button::show(SDL_Surface* target) const { blit(face_.get(), target, area_.x, area_.y); }

}  // namespace Shell
