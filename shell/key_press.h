// A key press as the match reads it, so that the match needs no SDL type (the window maps SDL's
// key codes to it in sdl_keys.h).
#pragma once

namespace Shell {

struct KeyPress {
  enum class Kind {
    character, enter, backspace, escape, left, right, up, down, home, end, f2, other
  };
  Kind kind = Kind::other;
  char character = 0;   // a-z, 0-9 or space: what a key types into the name, shift or not
  bool ctrl = false;    // a Ctrl key was held
  bool keypad = false;  // the keypad's Enter rather than Return
  bool operator==(const KeyPress&) const = default;
};

}  // namespace Shell
