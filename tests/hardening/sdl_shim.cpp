// A library preloaded into the real gobang (LD_PRELOAD) so that scripts can drive and watch it
// under SDL's dummy video driver, where no input can reach it from outside:
// - GOBANG_EVENT_SCRIPT names a script of input events. Each main-loop batch gets the next
//   scripted event ahead of SDL's own; when the script runs out a quit request follows. A batch
//   starts with the game's wait for events, which then never blocks.
//     key NAME        a key press: a to z, 0 to 9, space, return, backspace, kp_enter
//     click X Y       a left-button press at window pixel (X, Y)
//     press B X Y     a press of mouse button B (2 middle, 3 right)
//     frames N        N batches without a scripted event
//     quit            a quit request
//   Blank lines and lines starting with # are skipped.
// - GOBANG_SDL_TRACE names a file that gets one line per start-up step the game reaches
//   (SDL_Init, TTF_Init, IMG_Load PATH, SDL_CreateWindow) and "present" for its first frame, so
//   that a test can tell where a failing start-up stopped.
// Without either variable every call goes straight through.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>

namespace {

template <typename F>
F real(const char* name) {
  void* p = dlsym(RTLD_NEXT, name);
  if (!p) {
    std::fprintf(stderr, "sdl_shim: %s not found\n", name);
    std::abort();
  }
  return reinterpret_cast<F>(p);
}

void trace(const std::string& line) {
  static const char* path = std::getenv("GOBANG_SDL_TRACE");
  if (!path) return;
  if (std::FILE* f = std::fopen(path, "a")) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
}

struct Step {
  SDL_Event event;
  int idle = 0;  // batches without an event, instead of the event
  // Every field zero (key repeat, window id, ...): a union's {} need not clear them all.
  Step() { std::memset(&event, 0, sizeof event); }
};

[[noreturn]] void bad_script(const std::string& line) {
  std::fprintf(stderr, "sdl_shim: bad script line: %s\n", line.c_str());
  std::exit(3);
}

SDL_Keycode key_code(const std::string& name) {
  if (name.size() == 1 &&
      ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
    return name[0];
  if (name == "space") return SDLK_SPACE;
  if (name == "return") return SDLK_RETURN;
  if (name == "backspace") return SDLK_BACKSPACE;
  if (name == "kp_enter") return SDLK_KP_ENTER;
  bad_script("key " + name);
}

std::deque<Step> load_script(const char* path) {
  std::ifstream in(path);
  if (!in) bad_script(std::string("cannot open ") + path);
  std::deque<Step> steps;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb) || verb[0] == '#') continue;
    Step s;
    SDL_Event& e = s.event;
    if (verb == "key") {
      std::string name;
      if (!(words >> name)) bad_script(line);
      e.type = SDL_KEYDOWN;
      e.key.state = SDL_PRESSED;
      e.key.keysym.sym = key_code(name);
    } else if (verb == "click" || verb == "press") {
      int b = SDL_BUTTON_LEFT, x = 0, y = 0;
      if (verb == "press" && !(words >> b)) bad_script(line);
      if (!(words >> x >> y)) bad_script(line);
      e.type = SDL_MOUSEBUTTONDOWN;
      e.button.button = static_cast<Uint8>(b);
      e.button.state = SDL_PRESSED;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
    } else if (verb == "frames") {
      if (!(words >> s.idle) || s.idle < 1) bad_script(line);
    } else if (verb == "quit") {
      e.type = SDL_QUIT;
    } else {
      bad_script(line);
    }
    steps.push_back(s);
  }
  return steps;
}

struct Script {
  bool active = false;
  std::deque<Step> steps;
  bool given_this_batch = false;
  bool quit_sent = false;
};

Script& script() {
  static Script s = [] {
    Script made;
    if (const char* path = std::getenv("GOBANG_EVENT_SCRIPT")) {
      made.active = true;
      made.steps = load_script(path);
    }
    return made;
  }();
  return s;
}

int scripted_poll(SDL_Event* event) {
  static const auto next = real<int (*)(SDL_Event*)>("SDL_PollEvent");
  Script& s = script();
  if (s.active && !s.given_this_batch && event) {
    s.given_this_batch = true;
    if (s.steps.empty() && !s.quit_sent) {
      s.quit_sent = true;
      event->type = SDL_QUIT;
      event->common.timestamp = SDL_GetTicks();
      return 1;
    }
    if (!s.steps.empty()) {
      Step& step = s.steps.front();
      if (step.idle > 0) {
        if (--step.idle == 0) s.steps.pop_front();
      } else {
        *event = step.event;
        event->common.timestamp = SDL_GetTicks();
        s.steps.pop_front();
        return 1;
      }
    }
  }
  const int got = next(event);
  if (!got) s.given_this_batch = false;
  return got;
}

}  // namespace

extern "C" {

int SDL_PollEvent(SDL_Event* event) { return scripted_poll(event); }

// A batch without a scripted event ends at once, as a wait that timed out: the script, not the
// clock, decides what happens next.
int SDL_WaitEventTimeout(SDL_Event* event, int timeout) {
  if (!script().active)
    return real<int (*)(SDL_Event*, int)>("SDL_WaitEventTimeout")(event, timeout);
  script().given_this_batch = false;
  return scripted_poll(event);
}

int SDL_Init(Uint32 flags) {
  trace("SDL_Init");
  return real<int (*)(Uint32)>("SDL_Init")(flags);
}

int TTF_Init() {
  trace("TTF_Init");
  return real<int (*)()>("TTF_Init")();
}

SDL_Surface* IMG_Load(const char* file) {
  trace(std::string("IMG_Load ") + file);
  return real<SDL_Surface* (*)(const char*)>("IMG_Load")(file);
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
  trace("SDL_CreateWindow");
  return real<SDL_Window* (*)(const char*, int, int, int, int, Uint32)>("SDL_CreateWindow")(
      title, x, y, w, h, flags);
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
  static bool first = true;
  if (first) trace("present");
  first = false;
  return real<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface")(window);
}

}  // extern "C"
