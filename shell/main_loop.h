// The body of the main loop, kept apart from main() so that tests can push events through it.
#pragma once
#include <SDL.h>

namespace Shell {

enum class EventResult {
  skipped,  // not for the game (other mouse buttons, key repeats): nothing is presented
  handled,  // passed on or not, followed by a present
  quit,
};

EventResult handle_event(const SDL_Event& event);

// Handles every pending event in order, presenting after each one that was not skipped, then
// draws one whole frame and presents it. Returns false at a quit request, at once.
bool run_batch();

}  // namespace Shell
