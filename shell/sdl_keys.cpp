/*
 * Translates an SDL key code and modifier state into the KeyPress the match reads. A key not
 * listed keeps the kind a new KeyPress starts with.
 */
#include "shell/sdl_keys.h"

#include <SDL.h>

namespace Shell {

KeyPress key_press(int32_t keycode, uint16_t modifiers) {
  KeyPress k;
  // KMOD_CTRL covers the left and the right key, so either one sets it.
  k.ctrl = (modifiers & KMOD_CTRL) != 0;
  if (keycode == SDLK_RETURN) {
    k.kind = KeyPress::Kind::enter;
  } else if (keycode == SDLK_KP_ENTER) {
    k.kind = KeyPress::Kind::enter;
    k.keypad = true;
  } else if (keycode == SDLK_BACKSPACE) {
    k.kind = KeyPress::Kind::backspace;
  } else if (keycode == SDLK_ESCAPE) {
    k.kind = KeyPress::Kind::escape;
  } else if (keycode == SDLK_LEFT) {
    k.kind = KeyPress::Kind::left;
  } else if (keycode == SDLK_RIGHT) {
    k.kind = KeyPress::Kind::right;
  } else if (keycode == SDLK_UP) {
    k.kind = KeyPress::Kind::up;
  } else if (keycode == SDLK_DOWN) {
    k.kind = KeyPress::Kind::down;
  } else if (keycode == SDLK_HOME) {
    k.kind = KeyPress::Kind::home;
  } else if (keycode == SDLK_END) {
    k.kind = KeyPress::Kind::end;
  } else if (keycode == SDLK_F2) {
    k.kind = KeyPress::Kind::f2;
  } else if ((keycode >= SDLK_a && keycode <= SDLK_z) || (keycode >= SDLK_0 && keycode <= SDLK_9) ||
             keycode == SDLK_SPACE) {
    k.kind = KeyPress::Kind::character;
    // SDL's codes for these keys equal their ASCII characters, so the cast is exact. Letters come
    // out in lower case even with Shift held.
    k.character = static_cast<char>(keycode);
  }
  return k;
}

}  // namespace Shell
