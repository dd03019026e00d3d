/*
 * Hands SDL's pending events one by one to the game object `gobang` and shows the outcome; the
 * result of handle_event() tells run_batch() whether to present, to pass over the event or to
 * stop.
 */
#include "shell/main_loop.h"

#include "shell/app_state.h"

namespace Shell {

EventResult handle_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return EventResult::quit;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) return EventResult::skipped;
      gobang->mouse_down(event.button.x, event.button.y);
      return EventResult::handled;
    case SDL_KEYDOWN:
      // SDL repeats a held key; the game takes one press per key stroke.
      if (event.key.repeat) return EventResult::skipped;
      gobang->eventkey(event.key.keysym.sym);
      return EventResult::handled;
    default:
      return EventResult::handled;
  }
}

bool run_batch() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (handle_event(event)) {
      case EventResult::quit:
        // Events queued behind the quit stay unread, and the closing whole frame is not drawn.
        return false;
      case EventResult::skipped:
        break;
      case EventResult::handled:
        present();
        break;
    }
  }
  gobang->draw(screen);
  present();
  return true;
}

}  // namespace Shell
