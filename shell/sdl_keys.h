// SDL's key codes as the match reads them.
#pragma once
#include <cstdint>

#include "shell/key_press.h"

namespace Shell {

// The press of SDL key code `keycode` with modifier state `modifiers`.
KeyPress key_press(int32_t keycode, uint16_t modifiers = 0);

}  // namespace Shell
