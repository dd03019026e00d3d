// SDL's key codes as the match reads them.
#include <SDL.h>
#include <gtest/gtest.h>

#include "shell/key_press.h"
#include "shell/sdl_keys.h"

namespace {

using ::Shell::KeyPress;
using Kind = KeyPress::Kind;

struct KeyCase {
  SDL_Keycode code;
  Uint16 modifiers;
  KeyPress expected;
};

TEST(SdlKeys, MapToWhatTheMatchReads) {
  const KeyCase cases[] = {
      {SDLK_RETURN, 0, {Kind::enter}},
      {SDLK_KP_ENTER, 0, {Kind::enter, 0, false, true}},
      {SDLK_BACKSPACE, 0, {Kind::backspace}},
      {SDLK_ESCAPE, 0, {Kind::escape}},
      {SDLK_LEFT, 0, {Kind::left}},
      {SDLK_RIGHT, 0, {Kind::right}},
      {SDLK_UP, 0, {Kind::up}},
      {SDLK_DOWN, 0, {Kind::down}},
      {SDLK_HOME, 0, {Kind::home}},
      {SDLK_END, 0, {Kind::end}},
      // What a key types into the name, shift or not.
      {SDLK_a, 0, {Kind::character, 'a'}},
      {SDLK_z, KMOD_LSHIFT, {Kind::character, 'z'}},
      {SDLK_0, 0, {Kind::character, '0'}},
      {SDLK_9, 0, {Kind::character, '9'}},
      {SDLK_SPACE, 0, {Kind::character, ' '}},
      {SDLK_z, KMOD_LCTRL, {Kind::character, 'z', true}},
      {SDLK_h, KMOD_RCTRL, {Kind::character, 'h', true}},
      // Nothing of the keypad's digits and letters, punctuation, function and modifier keys.
      {SDLK_KP_1, 0, {}},
      {SDLK_KP_A, 0, {}},
      {SDLK_MINUS, 0, {}},
      {SDLK_F1, 0, {}},
      {SDLK_LSHIFT, 0, {}},
      {SDLK_TAB, 0, {}},
      {'A', 0, {}},
      {SDLK_RETURN2, 0, {}},
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(::Shell::key_press(c.code, c.modifiers), c.expected)
        << SDL_GetKeyName(c.code) << " " << c.modifiers;
}

}  // namespace
