/*
 * Holds the storage for the window's shared objects, with the optionals empty and the pointers
 * null until they are filled elsewhere, and hands finished frames to the window.
 */
#include "shell/app_state.h"

#include <stdexcept>
#include <string>

namespace Shell {

std::optional<Board::KeySet> keys;
std::optional<Engine::Position> position;
std::optional<Engine::Driver> engine;
SDL_Window* window = nullptr;
SDL_Surface* screen = nullptr;
Surface white_pic, black_pic;
Surface white_pic_15, black_pic_15;
Surface vs;
FrameClock clock;
std::optional<Gobang> gobang;
std::optional<button> surrunder, peace, the_restart;
std::uint64_t present_count = 0;

void present() {
  if (SDL_UpdateWindowSurface(window) != 0)
    throw std::runtime_error(std::string("cannot show the frame on the window: ") + SDL_GetError());
  // Counted only once the update has succeeded; the throw above leaves the count as it was.
  ++present_count;
}

}  // namespace Shell
