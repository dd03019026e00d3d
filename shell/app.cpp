#include "shell/app.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

#include "shell/palette.h"
#include "shell/sdl_keys.h"
#ifdef __EMSCRIPTEN__
#include "shell/web_loop.h"
#endif

namespace Shell {

// Any scale but the plain 1 makes the window resizable, `auto` too where it chooses 1.
App::App(const Paths& paths, Match::Clock clock, PlayOptions options,
         std::optional<std::filesystem::path> settings_file)
    : paths_(paths),
      settings_file_(std::move(settings_file)),
      match_clock_(std::move(clock)),
      options_(std::move(options)),
      video_(paths),
      layout_(starting_scale(options_.scale, options_.scale_auto)),
      window_(data_.folder, layout_.width, layout_.height,
              options_.scale != 1 || options_.scale_auto),
      files_(load_images(data_.folder, window_.surface()->format)),
      images_(pictures_for(layout_, files_)) {
  view_.emplace(text_, images_, layout_);
  fit_window();
  new_match(options_);
}

void App::new_match(PlayOptions options) {
  options_ = std::move(options);
  match_.reset();
  game_ = std::make_unique<Engine::Game>(data_.keys);
  match_ = std::make_unique<Match>(*game_, match_clock_, options_, paths_, settings_file_);
  window_scale_ = options_.scale;
  window_scale_auto_ = options_.scale_auto;
  match_->set_name_fits([this](std::string_view name) { return name_fits(name); });
  match_->set_progress_hook(progress_hook_);
  view_->invalidate();
}

void App::set_progress_hook(Engine::ProgressHook hook) {
  progress_hook_ = hook;
  match_->set_progress_hook(hook);
}

bool App::name_fits(std::string_view name) {
  return text_.width_of(name, layout_.player_name.size) <= layout_.name_room;
}

void App::fit_window() {
  window_.renew_surface();
  SDL_Surface* s = window_.surface();
  if (s->w != layout_.window_width || s->h != layout_.window_height) {
    const double scale = layout_.scale();
    layout_ = Layout::fitted(s->w, s->h);
    if (layout_.scale() != scale) {
      // The view goes first: it holds the pictures.
      view_.reset();
      text_.forget_sizes();
      images_ = pictures_for(layout_, files_);
      view_.emplace(text_, images_, layout_);
    }
  }
  take_canvas();
}

void App::take_canvas() {
  SDL_Surface* s = window_.surface();
  canvas_owned_ = layout_.width > s->w || layout_.height > s->h;
  if (canvas_owned_) {
    canvas_store_ = make_surface(layout_.width, layout_.height);
  } else if (layout_.width == s->w && layout_.height == s->h) {
    canvas_store_.reset();
    canvas_ = s;
    view_->invalidate();
    return;
  } else {
    Uint8* corner = static_cast<Uint8*>(s->pixels) + layout_.origin.y * s->pitch +
                    layout_.origin.x * s->format->BytesPerPixel;
    canvas_store_.reset(SDL_CreateRGBSurfaceWithFormatFrom(corner, layout_.width, layout_.height,
                                                           s->format->BitsPerPixel, s->pitch,
                                                           s->format->format));
    if (!canvas_store_)
      throw std::runtime_error(std::string("cannot draw into the window: ") + SDL_GetError());
  }
  canvas_ = canvas_store_.get();
  // The bars: the whole surface, which the next frame covers but for them. (A frame that fills
  // the window has none, and is drawn into the window surface itself.)
  fill(s, Palette::PANEL);
  view_->invalidate();
}

void App::run() {
#ifdef __EMSCRIPTEN__
  // A page's loop is the browser's: it calls the loop back, once this has returned.
  run_in_browser(*this);
  return;
#endif
  refresh();
  while (step(wait_ms())) {
  }
  // Closing the window (SIGTERM and SIGINT reach the loop as a quit too) ends a game in progress.
  match_->close();
}

bool App::step(int wait_ms) {
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, wait_ms)) {
    do {
      if (handle_event(event) == EventResult::quit) return false;
    } while (SDL_PollEvent(&event));
  }
  if (match_->mode() == Mode::catching_up) {
    // One engine search of a replay at a time, so that the window stays answered meanwhile.
    refresh();
    match_->catch_up();
    if (match_->mode() == Mode::thinking) {
      refresh();
      match_->engine_move();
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
      {
        const Layout::Point at = layout_.in_frame(event.button.x, event.button.y);
        match_->click(layout_, at.x, at.y);
      }
      search_if_due();
      return EventResult::handled;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return EventResult::skipped;
      {
        const Layout::Point at = layout_.in_frame(event.button.x, event.button.y);
        match_->release(layout_, at.x, at.y);
      }
      return EventResult::handled;
    case SDL_TEXTINPUT:
      match_->text(event.text.text);
      return EventResult::handled;
    case SDL_KEYDOWN:
      // SDL repeats a held key; the game takes one press per key stroke.
      if (event.key.repeat) return EventResult::skipped;
      match_->key(key_press(event.key.keysym.sym, event.key.keysym.mod));
      // Ctrl+Q with a play option on: as the window's close button.
      if (match_->quit_asked()) return EventResult::quit;
      search_if_due();
      return EventResult::handled;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          fit_window();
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
#ifdef __EMSCRIPTEN__
  // A page paints only once the script returns: the browser's loop runs the search later.
  refresh();
  return;
#endif
  if (match_->mode() == Mode::thinking) {
    // The player's stone shows before the engine starts thinking; nothing is drawn until it
    // answers.
    refresh();
    match_->engine_move();
    // Clicks made while the engine thought were aimed at a board the player had not seen yet:
    // with the option they are dropped rather than played blind.
    if (match_->options().drop_early_clicks) {
      SDL_PumpEvents();
      SDL_FlushEvents(SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP);
    }
  }
  if (match_->mode() == Mode::hinting) {
    refresh();
    match_->find_hint();
  }
}

void App::run_search() {
  switch (match_->mode()) {
    case Mode::thinking:
      match_->engine_move();
      break;
    case Mode::hinting:
      match_->find_hint();
      break;
    case Mode::catching_up:
      match_->catch_up();
      break;
    default:
      break;
  }
}

void App::follow_scale() {
  const PlayOptions& next = match_->next_options();
  if (next.scale == window_scale_ && next.scale_auto == window_scale_auto_) return;
  window_scale_ = next.scale;
  window_scale_auto_ = next.scale_auto;
  // Once its scale is chosen in the window, the window may be resized as at any other scale.
  const Layout plain(1), wanted(starting_scale(next.scale, next.scale_auto));
  SDL_SetWindowResizable(window_.get(), SDL_TRUE);
  SDL_SetWindowMinimumSize(window_.get(), plain.width, plain.height);
  SDL_SetWindowSize(window_.get(), wanted.width, wanted.height);
  fit_window();
  repaint_ = true;
}

void App::refresh() {
  follow_scale();
  match_->update_caret();
  if (repaint_) view_->invalidate();
  if (view_->draw(*match_, canvas()) || repaint_) {
    SDL_Rect area = view_->changed();
    if (canvas_owned_) {
      // The window is smaller than the frame: its top-left part shows.
      blit(canvas(), screen(), 0, 0);
      area = SDL_Rect{0, 0, screen()->w, screen()->h};
    } else if (repaint_) {
      area = SDL_Rect{0, 0, screen()->w, screen()->h};
    } else {
      area.x += layout_.origin.x;
      area.y += layout_.origin.y;
    }
    present(area);
  }
  repaint_ = false;
}

int App::wait_ms() const {
  if (match_->mode() == Mode::catching_up) return 0;
  const auto due = match_->caret_due_in();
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
