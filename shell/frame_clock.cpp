#include "shell/frame_clock.h"

namespace Shell {

void FrameClock::tick() {
  const Uint64 freq = SDL_GetPerformanceFrequency();
  const Uint64 period = freq / FPS;
  Uint64 now = SDL_GetPerformanceCounter();
  if (deadline_ > now) {
    // Round the wait up to whole milliseconds: waking early would mean a frame too many.
    const Uint64 ms = ((deadline_ - now) * 1000 + freq - 1) / freq;
    SDL_Delay(static_cast<Uint32>(ms));
    now = SDL_GetPerformanceCounter();
  }
  // A late frame (the engine thought, or drawing was slow) starts a new schedule instead of
  // rushing to catch up.
  deadline_ = deadline_ + period > now ? deadline_ + period : now + period;
}

}  // namespace Shell
