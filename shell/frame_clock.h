// Keeps presents at most 60 a second by sleeping, never by spinning.
#pragma once
#include <SDL.h>

namespace Shell {

class FrameClock {
 public:
  static constexpr int FPS = 60;
  // Sleeps for what is left of the current 1/60 s since the previous tick.
  void tick();

 private:
  Uint64 deadline_ = 0;  // performance-counter time at which the next frame may start
};

}  // namespace Shell
