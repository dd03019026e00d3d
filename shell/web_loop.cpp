#include "shell/web_loop.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "engine/record.h"
#include "shell/app.h"
#include "shell/record_keeper.h"

namespace Shell {

namespace {

// Writes what changed in the player's folders to the browser's storage (pre.js mounted them
// from there). A closing tab gives the game no time to save, so this runs after every change;
// a sync asked for while one runs follows it.
EM_JS(void, keep_files, (), {
  if (Module.gobangSyncing) {
    Module.gobangSyncAgain = true;
    return;
  }
  Module.gobangSyncing = true;
  FS.syncfs(false, function synced(e) {
    if (e) err("gobang: cannot keep the settings and records in the browser's storage: " + e);
    if (Module.gobangSyncAgain) {
      Module.gobangSyncAgain = false;
      FS.syncfs(false, synced);
    } else {
      Module.gobangSyncing = false;
    }
  });
});

EM_JS(int, viewport_width, (), { return window.innerWidth; });
EM_JS(int, viewport_height, (), { return window.innerHeight; });

// The canvas shown at w x h CSS pixels (the page centres it).
EM_JS(void, show_canvas_at, (int w, int h), {
  var style = Module.canvas.style;
  style.width = w + "px";
  style.height = h + "px";
});

// Tells the page where the records are, which loop to hand a record to, and when the first
// frame was drawn.
EM_JS(void, announce, (void* loop, const char* records), {
  Module.gobangLoop = loop;
  Module.gobangRecords = UTF8ToString(records);
  Module.gobangFirstFrame = performance.now();
});

// Whether the loop is at rest: nothing due but the caret's blink or the next event. For the page's
// tests, which wait for it after each input.
EM_JS(void, say_at_rest, (int at_rest), { Module.gobangAtRest = !!at_rest; });

// How long the last search took, in milliseconds, and the longest time it held the page at
// once (the page answers nothing meanwhile), with the longest of those so far; how often it gave
// the browser the thread, and for how long in all.
EM_JS(void, say_search_took, (double ms, double held_ms, int breaks, double away_ms), {
  Module.gobangSearchMs = ms;
  Module.gobangSearchHeldMs = held_ms;
  Module.gobangSearchBreaks = breaks;
  Module.gobangSearchAwayMs = away_ms;
  Module.gobangLongestHeldMs = Math.max(Module.gobangLongestHeldMs || 0, held_ms);
});

// While a search runs, the browser has the thread between its stretches: what the page hands
// the game (a record opened) waits for the search's end, and runs after it in the order given.
EM_JS(void, say_searching, (int searching), {
  Module.gobangSearching = !!searching;
  if (searching) return;
  var waiting = Module.gobangAfterSearch || [];
  Module.gobangAfterSearch = [];
  waiting.forEach(function (f) { setTimeout(f, 0); });
});

// The search runs from the browser's own task, not inside the loop's turn, so that it can give
// the thread back in the middle (Asyncify unwinds the stack up to the exported function).
EM_JS(void, start_search, (void* loop), {
  setTimeout(function () {
    Module.ccall('gobang_search', null, ['number'], [loop], { async: true });
  }, 0);
});

struct Loop {
  explicit Loop(App& a) : app(a) {}
  App& app;
  // Nothing to do until an event comes: the browser calls nothing meanwhile.
  bool paused = false;
  // Frames painted since the frame announcing a search (thinking, a hint, a replayed move) was
  // drawn, or -1 when none is due.
  int frames_waited = -1;
  // Presses that queued in the browser while the engine thought.
  bool drop_presses = false;
  // A search under way: the loop is paused, and nothing may wake it until the reply is in.
  bool searching = false;
  // When the search last gave the browser the thread, or began, and the longest it held it.
  double breathed = 0, held = 0;
  // How often it gave the thread away, and for how long in all.
  int breaks = 0;
  double away = 0;
  // How long a search may hold the page at once (hold_ms()).
  double hold_limit = 0;
  int width = 0, height = 0, shown_width = 0, shown_height = 0;
  // The records' folder, which also holds the name of the record of a game under way.
  std::string records;
  // The record that file names now, and the record a reload continued (replaced by the
  // continued game's own once that is written).
  std::string marked, resumed_from;
};

// A tab closed or reloaded sends nothing: the page keeps the name of the record of the game under
// way, and continues that game when it is opened again.
constexpr const char* UNDER_WAY_FILE = ".under-way";

std::string under_way_file(const Loop& loop) { return loop.records + "/" + UNDER_WAY_FILE; }

bool under_way(Mode mode) {
  return mode == Mode::playing || mode == Mode::thinking || mode == Mode::hinting ||
         mode == Mode::question;
}
bool left(Mode mode) {
  return mode == Mode::start || mode == Mode::over || mode == Mode::options ||
         mode == Mode::viewing;
}

void forget_under_way(Loop& loop) {
  std::remove(under_way_file(loop).c_str());
  loop.marked.clear();
}

// After the record is written: which record holds the game under way, if any.
void note_game(Loop& loop) {
  const Mode mode = loop.app.match().mode();
  const std::string& record = loop.app.match().record_path();
  if (!record.empty() && !loop.resumed_from.empty() && record != loop.resumed_from) {
    std::remove(loop.resumed_from.c_str());
    loop.resumed_from.clear();
  }
  if (under_way(mode) && !record.empty() && record != loop.marked) {
    std::ofstream out(under_way_file(loop), std::ios::trunc);
    out << record << '\n';
    if (out.flush()) loop.marked = record;
  } else if (left(mode) && !loop.marked.empty()) {
    forget_under_way(loop);
  }
}

// The game under way when the page was last left, continued at its last move.
void resume(Loop& loop) {
  std::ifstream in(under_way_file(loop));
  std::string record;
  if (!std::getline(in, record) || record.empty()) return;
  loop.marked = record;
  try {
    Match& match = loop.app.match();
    match.open_record(Engine::read_record(record));
    match.continue_game();
    loop.resumed_from = record;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gobang: the game under way cannot be continued: %s\n", e.what());
    forget_under_way(loop);
  }
}

bool search_due(Mode mode) {
  return mode == Mode::thinking || mode == Mode::hinting || mode == Mode::catching_up;
}

// The window is the browser's where it may be resized (any scale but the plain 1), and never
// smaller than the frame of scale 1; the canvas is shown scaled down where the browser's window
// is smaller than that. A new size reaches the app as an event.
void fit_canvas(Loop& loop) {
  SDL_Window* window = loop.app.window();
  const int vw = std::max(1, viewport_width()), vh = std::max(1, viewport_height());
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE) {
    const Layout plain;
    const int want_w = std::max(vw, plain.width), want_h = std::max(vh, plain.height);
    if (want_w != w || want_h != h) {
      SDL_SetWindowSize(window, want_w, want_h);
      w = want_w;
      h = want_h;
    }
  }
  const double shrink = std::min({1.0, double(vw) / w, double(vh) / h});
  const int sw = int(w * shrink), sh = int(h * shrink);
  if (w != loop.width || h != loop.height || sw != loop.shown_width || sh != loop.shown_height) {
    show_canvas_at(sw, sh);
    loop.width = w;
    loop.height = h;
    loop.shown_width = sw;
    loop.shown_height = sh;
  }
}

// Until the next event when nothing is due, until the caret's blink on the start screen, and
// frame by frame while a search waits for the frame that announces it to be painted.
void schedule(Loop& loop) {
  if (search_due(loop.app.match().mode())) {
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    say_at_rest(false);
    return;
  }
  const int wait = loop.app.wait_ms();
  if (wait < 0) {
    loop.paused = true;
    emscripten_pause_main_loop();
  } else {
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, wait);
  }
  say_at_rest(true);
}

void stop(const std::exception& e) {
  std::fprintf(stderr, "gobang: %s\n", e.what());
  emscripten_cancel_main_loop();
}

// The frame as the turn left it: drawn, and what changed kept in the browser's storage.
void settle(Loop& loop, bool changed) {
  App& app = loop.app;
  app.refresh();
  if (changed) {
    // The record of a game in progress too: a closing tab sends no quit.
    app.match().close();
    note_game(loop);
    keep_files();
  }
}

// A search that held the page this long gives the browser the thread for a moment: a frame at
// 60 Hz is 17 ms, and the browser counts a task of 50 ms as a long one. A page's tests may set
// Module.gobangHoldMs lower, down to 0 (at every call of the hook), to see the searches give it
// up whatever the machine's speed.
EM_JS(double, hold_ms, (), { return Module.gobangHoldMs === undefined ? 25 : Module.gobangHoldMs; });

// A hidden page paints nothing and takes no input, and the browser runs its timers a second or
// more apart: there the search keeps the thread.
EM_JS(int, page_hidden, (), { return document.hidden ? 1 : 0; });

// The engines' progress hook: between nodes of a search.
void breathe(void* arg) {
  Loop& loop = *static_cast<Loop*>(arg);
  const double now = emscripten_get_now();
  if (now - loop.breathed < loop.hold_limit) return;
  if (page_hidden()) {
    loop.breathed = now;
    return;
  }
  loop.held = std::max(loop.held, now - loop.breathed);
  // Back here once the browser has run its waiting tasks: events (which SDL only queues while
  // the loop is paused), timers and a paint.
  emscripten_sleep(0);
  loop.breathed = emscripten_get_now();
  ++loop.breaks;
  loop.away += loop.breathed - now;
}

void turn(void* arg) {
  Loop& loop = *static_cast<Loop*>(arg);
  App& app = loop.app;
  try {
    bool changed = false;
    if (loop.drop_presses) {
      SDL_FlushEvents(SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP);
      loop.drop_presses = false;
    }
    // First, so that a new size reaches the app with the events.
    fit_canvas(loop);
    SDL_Event event;
    while (SDL_PollEvent(&event))
      // A page has no quit: Ctrl+Q, and a tab closing, leave the game as it is, saved.
      changed |= app.handle_event(event) != EventResult::skipped;
    // A search blocks the page: it starts only once the frame that says so has been painted,
    // which the browser does after the turn that drew it, before the second turn after it.
    if (!search_due(app.match().mode())) {
      loop.frames_waited = -1;
    } else if (loop.frames_waited < 0) {
      loop.frames_waited = 0;
    } else if (++loop.frames_waited >= 2) {
      // The loop waits for the search, which gobang_search() runs.
      loop.frames_waited = -1;
      settle(loop, changed);
      loop.searching = true;
      say_searching(true);
      emscripten_pause_main_loop();
      start_search(&loop);
      return;
    }
    settle(loop, changed);
    schedule(loop);
  } catch (const std::exception& e) {
    stop(e);
  }
}

// Any event wakes a loop at rest.
int wake(void* arg, SDL_Event*) {
  Loop& loop = *static_cast<Loop*>(arg);
  say_at_rest(false);
  if (loop.paused && !loop.searching) {
    loop.paused = false;
    emscripten_resume_main_loop();
  }
  return 1;
}

EM_BOOL on_resize(int, const EmscriptenUiEvent*, void* arg) {
  wake(arg, nullptr);
  return EM_FALSE;
}

}  // namespace

void run_in_browser(App& app) {
  // Emscripten's C library starts with a umask of 0777, which makes every new file one that no
  // one may read; a desktop's usual mask instead.
  ::umask(022);
  Loop* loop = new Loop(app);  // lives with the page
  // Where the records are written, or would be with the option on.
  loop->records = record_folder(app.match().next_options().record.value_or(""), app.paths());
  if (app.match().mode() == Mode::start) resume(*loop);
  fit_canvas(*loop);
  SDL_Event event;
  while (SDL_PollEvent(&event)) app.handle_event(event);
  app.refresh();
  SDL_AddEventWatch(wake, loop);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, loop, EM_FALSE, on_resize);
  app.set_progress_hook({breathe, loop});
  announce(loop, loop->records.c_str());
  emscripten_set_main_loop_arg(turn, loop, 0, EM_FALSE);
  schedule(*loop);
}

}  // namespace Shell

// A record the page was handed (a file picked or dropped, written to `path`), opened in place of
// the game, which is saved first. 0 when opened; otherwise the reason is on standard error.
extern "C" EMSCRIPTEN_KEEPALIVE int gobang_open_record(void* loop_ptr, const char* path) {
  auto& loop = *static_cast<Shell::Loop*>(loop_ptr);
  Shell::App& app = loop.app;
  try {
    Engine::Record record = Engine::read_record(path);
    app.match().close();
    app.new_match(app.match().next_options());
    app.match().open_record(std::move(record));
    Shell::note_game(loop);
    Shell::keep_files();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gobang: %s\n", e.what());
    return 1;
  }
  Shell::wake(loop_ptr, nullptr);
  return 0;
}

// The search the loop waits for, called from the browser's task queue; it may hand the browser
// the thread in the middle (breathe()), and the loop goes on once it is done.
extern "C" EMSCRIPTEN_KEEPALIVE void gobang_search(void* loop_ptr) {
  auto& loop = *static_cast<Shell::Loop*>(loop_ptr);
  Shell::App& app = loop.app;
  try {
    const double began = emscripten_get_now();
    loop.breathed = began;
    loop.held = 0;
    loop.breaks = 0;
    loop.away = 0;
    loop.hold_limit = Shell::hold_ms();
    app.run_search();
    const double now = emscripten_get_now();
    Shell::say_search_took(now - began, std::max(loop.held, now - loop.breathed), loop.breaks,
                           loop.away);
    loop.drop_presses = app.match().options().drop_early_clicks;
    loop.searching = false;
    loop.paused = false;
    emscripten_resume_main_loop();
    Shell::settle(loop, true);
    Shell::schedule(loop);
  } catch (const std::exception& e) {
    Shell::stop(e);
  }
  Shell::say_searching(false);
}
