// The program-wide objects of the game window. Start-up (startup.cpp) makes every one of them
// once; afterwards only restart() replaces the controller's contents, and present() counts.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>

#include "board/keys.h"
#include "engine/driver.h"
#include "engine/position.h"
#include "shell/button.h"
#include "shell/controller.h"
#include "shell/frame_clock.h"
#include "shell/surface.h"

namespace Shell {

inline constexpr int SCREEN_WIDTH = 800;
inline constexpr int SCREEN_HEIGHT = 620;
inline constexpr int board_width = 590;
inline constexpr int board_height = 590;

// Where the grid's first line lies in the board picture.
inline constexpr int GRID_ORIGIN_X = 25;
inline constexpr int GRID_ORIGIN_Y = 25;

extern std::optional<Board::KeySet> keys;
extern std::optional<Engine::Position> position;  // the game's position, also between games
extern std::optional<Engine::Driver> engine;
extern SDL_Window* window;
extern SDL_Surface* screen;           // the window's own surface; every frame is drawn into it
extern Surface white_pic, black_pic;  // stones of the 19 x 19 and 20 x 20 boards
extern Surface white_pic_15, black_pic_15;  // stones of the 15 x 15 board and the result display
extern Surface vs;
extern FrameClock clock;
extern std::optional<Gobang> gobang;
extern std::optional<button> surrunder, peace, the_restart;

// Shows the content of screen on the window. Throws std::runtime_error when SDL cannot.
void present();
// How many times present() has run; lets tests see what reached the window.
extern std::uint64_t present_count;

}  // namespace Shell
