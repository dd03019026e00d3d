#include "shell/app.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Shell {

App::App(Match::Clock clock, PlayOptions options)
    : options_(std::move(options)),
      window_(data_.folder, layout_.width, layout_.height),
      images_(load_images(data_.folder, window_.surface()->format)),
      game_(data_.keys),
      match_(game_, std::move(clock), options_),
      view_(text_, images_, layout_) {}

void App::run() {
  refresh();
  while (step(wait_ms())) {
  }
  // Closing the window (SIGTERM and SIGINT reach the loop as a quit too) ends a game in progress.
  match_.close();
}

bool App::step(int wait_ms) {
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, wait_ms)) {
    do {
      if (handle_event(event) == EventResult::quit) return false;
    } while (SDL_PollEvent(&event));
  }
  if (match_.catching_up()) {
    // One engine search of a replay at a time, so that the window stays answered meanwhile.
    refresh();
    match_.catch_up();
    if (match_.engine_to_move()) {
      refresh();
      match_.engine_move();
    }
  }
  refresh();
  return true;
}

EventResult App::handle_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return EventResult::quit;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) return EventResult::skipped;
      match_.click(layout_, event.button.x, event.button.y);
      search_if_due();
      return EventResult::handled;
    case SDL_KEYDOWN:
      // SDL repeats a held key; the game takes one press per key stroke.
      if (event.key.repeat) return EventResult::skipped;
      match_.key(key_press(event.key.keysym.sym, event.key.keysym.mod));
      search_if_due();
      return EventResult::handled;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          window_.renew_surface();
          repaint_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          repaint_ = true;
          break;
      }
      return EventResult::handled;
    default:
      return EventResult::handled;
  }
}

void App::search_if_due() {
  if (match_.engine_to_move()) {
    // The player's stone shows before the engine starts thinking; nothing is drawn until it
    // answers.
    refresh();
    match_.engine_move();
    // Clicks made while the engine thought were aimed at a board the player had not seen yet:
    // with the option they are dropped rather than played blind.
    if (match_.options().drop_early_clicks) {
      SDL_PumpEvents();
      SDL_FlushEvents(SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP);
    }
  }
  if (match_.hint_due()) {
    refresh();
    match_.find_hint();
  }
}

void App::refresh() {
  match_.update_caret();
  if (repaint_) view_.invalidate();
  if (view_.draw(match_, screen()) || repaint_) present(view_.changed());
  repaint_ = false;
}

int App::wait_ms() const {
  if (match_.catching_up()) return 0;
  const auto due = match_.caret_due_in();
  if (!due) return -1;
  if (*due <= 0) return 0;
  // Rounded up, so that the wait does not end just before the blink and spin on to it; the
  // tolerance keeps rounding errors of the clock's sums from adding a millisecond.
  return std::max(1, static_cast<int>(std::ceil(*due * 1000 - 1e-6)));
}

void App::present(const SDL_Rect& area) {
  clock_.tick();
  SDL_Surface* s = screen();
  const bool whole = area.x == 0 && area.y == 0 && area.w == s->w && area.h == s->h;
  if ((whole ? SDL_UpdateWindowSurface(window_.get())
             : SDL_UpdateWindowSurfaceRects(window_.get(), &area, 1)) != 0)
    throw std::runtime_error(std::string("cannot show the frame on the window: ") + SDL_GetError());
  ++presents_;
}

}  // namespace Shell
