#include "shell/startup.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif
#include <signal.h>
#include <strings.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "art/stone.h"
#include "board/data_folder.h"
#include "board/keys.h"
#include "platform/platform.h"
#include "shell/layout.h"
#include "shell/palette.h"

namespace Shell {

namespace {

constexpr const char* CAPTION = "TOLM\u00B7MARVENT - 5.7 By Kem Dorvel-Velsa";
// The game's files in the data folder, besides the key file.
constexpr const char* ICON_FILE = "ico.ico";
constexpr const char* WHITE_STONE_FILE = "WCMan.bmp";
constexpr const char* WHITE_STONE_15_FILE = "WCMan15.bmp";
constexpr const char* BLACK_STONE_FILE = "BCMan.bmp";
constexpr const char* BLACK_STONE_15_FILE = "BCMan15.bmp";
constexpr const char* VS_FILE = "vs.bmp";

// A file that is not there (or not readable) is named with the system's reason; SDL_image would
// only say that it could not open it.
void check_readable(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) throw StartupError(std::string(path) + ": cannot open: " + std::strerror(errno));
  std::fclose(f);
}

// A picture must have the size the layout draws it at: a stone picture copied over another, say,
// would paint the board with the wrong thing.
StartupError wrong_size(const char* path, long width, long height, Layout::Point expected) {
  return StartupError(std::string(path) + ": picture of " + std::to_string(width) + " x " +
                      std::to_string(height) + " pixels, expected " + std::to_string(expected.x) +
                      " x " + std::to_string(expected.y));
}

// A BMP header may claim any size, and SDL_image allocates whatever it claims before it finds the
// pixels missing: a few bytes could make start-up stall for a minute on gigabytes. So a BMP's size
// is checked before it is loaded.
void check_bmp_size(const char* path, Layout::Point expected) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) throw StartupError(std::string(path) + ": cannot open: " + std::strerror(errno));
  unsigned char h[26] = {};
  const size_t got = std::fread(h, 1, sizeof h, f);
  std::fclose(f);
  if (got < sizeof h || h[0] != 'B' || h[1] != 'M') return;  // not a BMP: SDL_image decides
  auto u16 = [&](int at) { return long(h[at]) | long(h[at + 1]) << 8; };
  auto i32 = [&](int at) { return long(int32_t(uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16)); };
  const bool core = u16(14) == 12;  // the oldest header keeps 16-bit sizes
  const long w = core ? u16(18) : i32(18);
  const long ht = core ? u16(20) : i32(22);
  const long height = ht < 0 ? -ht : ht;  // negative: rows stored top-down
  if (w != expected.x || height != expected.y) throw wrong_size(path, w, height, expected);
}

// Loads a picture of the expected size, keys out one colour and converts it to the window's
// pixel format so that drawing it every frame needs no conversion (the colour key goes along).
Surface load_image(const std::string& file, Layout::Point size, SDL_Color key,
                   const SDL_PixelFormat* format) {
  const char* path = file.c_str();
  check_bmp_size(path, size);
  Surface loaded(IMG_Load(path));
  if (!loaded) throw StartupError(std::string(path) + ": cannot load image: " + IMG_GetError());
  if (loaded->w != size.x || loaded->h != size.y)
    throw wrong_size(path, loaded->w, loaded->h, size);
  set_colour_key(loaded.get(), key);
  Surface converted(SDL_ConvertSurface(loaded.get(), format, 0));
  if (!converted)
    throw StartupError(std::string(path) + ": cannot convert image: " + SDL_GetError());
  return converted;
}

// True when `named`, SDL_VIDEODRIVER's comma-separated list, names the driver.
bool driver_named(const std::string& named, const char* driver) {
  std::size_t from = 0;
  while (from <= named.size()) {
    std::size_t to = named.find(',', from);
    if (to == std::string::npos) to = named.size();
    const std::string item = named.substr(from, to - from);
    if (strcasecmp(item.c_str(), driver) == 0) return true;
    from = to + 1;
  }
  return false;
}

// SDL's drivers in its own order of trial, less Wayland's. SDL tries Wayland when X11 fails, and
// where no compositor can be there, the library's probe writes its complaint to standard error
// ("error: XDG_RUNTIME_DIR is invalid or not set in the environment.") before SDL moves on.
std::string drivers_but_wayland() {
  std::string list;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* driver = SDL_GetVideoDriver(i);
    if (strcasecmp(driver, "wayland") == 0) continue;
    if (!list.empty()) list += ',';
    list += driver;
  }
  return list;
}

#ifndef __EMSCRIPTEN__
// SDL wakes its blocked wait for events by sending a message to the window over a second X
// connection. When the window closes, that message can reach the server after the window is gone,
// and the server's BadWindow answer would make Xlib's standard handler end the game with status
// 1. Only that error is let pass; every other goes to the standard handler as before.
int on_x_error(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  XSetErrorHandler(nullptr);                                    // Xlib's standard handler...
  const XErrorHandler standard = XSetErrorHandler(on_x_error);  // ...as the one replaced
  return standard(display, error);
}
#endif

// SDL's drivers that draw into memory only.
bool shows_nothing(const char* driver) {
  return driver && (strcasecmp(driver, "offscreen") == 0 || strcasecmp(driver, "dummy") == 0);
}

// SDL turns SIGTERM and SIGINT into a quit, and the game then ends as when its window closes,
// writing its record. A closed terminal (SIGHUP) is passed on as SIGTERM so that it ends the game
// the same way.
void on_hangup(int) { ::raise(SIGTERM); }

}  // namespace

GameData::GameData()
    : folder(Board::find_data_folder(
          Board::game_data_folders(Platform::executable_folder(), Platform::working_folder()))),
      keys(Board::KeySet::read(folder + Board::KEY_FILE_NAME)) {}

Video::Video(const Paths& paths) {
  // What the user named, if anything: that is tried as named, Wayland or not.
  const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const std::string named = hint ? hint : "";
  if (!hint && !paths.wayland_may_exist())
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers_but_wayland().c_str());
  // Before SDL_Init: SDL keeps the handler it finds and puts it back before it closes its
  // connections, which is when the late answer is read.
#ifndef __EMSCRIPTEN__  // a page has no X server
  XSetErrorHandler(on_x_error);
#else
  // A page built with Asyncify gives the browser the thread only inside a search (web_loop);
  // SDL would otherwise do it after every frame it shows and in SDL_Delay, in the middle of a
  // turn of the loop.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
#endif
  const int status = SDL_Init(SDL_INIT_VIDEO);
  // The list was for this start only; a later start (the error box's) looks afresh.
  if (!hint) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (status != 0)
    throw StartupError(std::string("SDL: cannot initialise video: ") + SDL_GetError());
  // Without a display SDL settles on a driver that shows nothing, and the game would run unseen
  // until killed. A console driver (KMSDRM) is a display.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (shows_nothing(driver) && !driver_named(named, driver)) {
    SDL_Quit();
    throw StartupError(std::string("cannot open a display (DISPLAY=") +
                       paths.display.value_or("unset") + ")");
  }
  // A game started with nohup keeps ignoring the hangup.
  struct sigaction hangup {};
  if (::sigaction(SIGHUP, nullptr, &hangup) == 0 && hangup.sa_handler == SIG_DFL) {
    hangup.sa_handler = on_hangup;
    sigemptyset(&hangup.sa_mask);
    hangup.sa_flags = 0;
    hangup_passed_on_ = ::sigaction(SIGHUP, &hangup, nullptr) == 0;
  }
}

Video::~Video() {
  if (hangup_passed_on_) ::signal(SIGHUP, SIG_DFL);
  SDL_Quit();
}

TextRendering::TextRendering() {
  if (TTF_Init() != 0)
    throw StartupError(std::string("SDL_ttf: cannot initialise text rendering: ") + TTF_GetError());
}

TextRendering::~TextRendering() { TTF_Quit(); }

Window::Window(const std::string& data_folder, int width, int height, bool resizable) {
  const std::string icon_file = data_folder + ICON_FILE;
  check_readable(icon_file.c_str());
  Surface icon(IMG_Load(icon_file.c_str()));
  if (!icon) throw StartupError(icon_file + ": cannot load icon: " + IMG_GetError());
  // Hidden until the icon is on it, so that the window never shows without it.
  window_ = SDL_CreateWindow(CAPTION, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                             height, SDL_WINDOW_HIDDEN | (resizable ? SDL_WINDOW_RESIZABLE : 0));
  if (!window_) throw StartupError(std::string("SDL: cannot open the window: ") + SDL_GetError());
  if (resizable) {
    const Layout smallest;
    SDL_SetWindowMinimumSize(window_, smallest.width, smallest.height);
  }
  SDL_SetWindowIcon(window_, icon.get());
  SDL_ShowWindow(window_);
  // SDL presents a window surface through OpenGL when it can; without a GPU that is a software
  // renderer with threads of its own, costing far more than the plain image copy of a frame
  // that changes only on input. The hint must precede the first surface; a user who sets
  // SDL_FRAMEBUFFER_ACCELERATION himself keeps his choice (SDL_SetHint gives way to it).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  try {
    renew_surface();
  } catch (...) {
    SDL_DestroyWindow(window_);
    throw;
  }
}

Window::~Window() { SDL_DestroyWindow(window_); }

void Window::renew_surface() {
  surface_ = SDL_GetWindowSurface(window_);
  if (!surface_)
    throw StartupError(std::string("SDL: cannot get the window surface: ") + SDL_GetError());
}

Images load_images(const std::string& data_folder, const SDL_PixelFormat* format) {
  // The files hold the pictures of the window at scale 1.
  const Layout files;
  const Layout::Point small{files.small_stone_size, files.small_stone_size};
  const Layout::Point big{files.big_stone_size, files.big_stone_size};
  Images images;
  images.white = load_image(data_folder + WHITE_STONE_FILE, small, Palette::STONE_KEY, format);
  images.white_15 = load_image(data_folder + WHITE_STONE_15_FILE, big, Palette::STONE_KEY, format);
  images.black = load_image(data_folder + BLACK_STONE_FILE, small, Palette::STONE_KEY, format);
  images.black_15 = load_image(data_folder + BLACK_STONE_15_FILE, big, Palette::STONE_KEY, format);
  images.vs = load_image(data_folder + VS_FILE, {files.vs.w, files.vs.h}, Palette::VS_KEY, format);
  return images;
}

namespace {

Surface duplicate(SDL_Surface* picture) {
  Surface copy(SDL_DuplicateSurface(picture));
  if (!copy) throw std::runtime_error(std::string("cannot copy a picture: ") + SDL_GetError());
  Uint32 key = 0;
  if (SDL_GetColorKey(picture, &key) == 0) SDL_SetColorKey(copy.get(), SDL_TRUE, key);
  return copy;
}

// A stone drawn as the asset tool draws the files, at the layout's size, its edge mixed with the
// board's colour and the rest keyed out.
Surface drawn_stone(Art::Stone stone, const Layout::StoneShape& shape) {
  const Art::Image image =
      Art::keyed_stone(stone, Art::StoneShape{shape.size, shape.centre, shape.radius},
                       {Palette::STONE_KEY.r, Palette::STONE_KEY.g, Palette::STONE_KEY.b},
                       {Palette::BOARD.r, Palette::BOARD.g, Palette::BOARD.b});
  Surface s = make_surface(image.width, image.height);
  for (int y = 0; y < image.height; ++y) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < image.width; ++x) {
      const Art::Rgba p = image.at(x, y);
      row[x] = SDL_MapRGB(s->format, p.r, p.g, p.b);
    }
  }
  set_colour_key(s.get(), Palette::STONE_KEY);
  return s;
}

// The VS picture on the panel's colour, resampled to w x h: its keyed pixels become the panel's
// colour first, so that filtering mixes the letters' edges with what they are drawn on.
Surface resampled_vs(SDL_Surface* vs, int w, int h) {
  Surface opaque = make_surface(vs->w, vs->h);
  fill(opaque.get(), Palette::PANEL);
  blit(vs, opaque.get(), 0, 0);
  Surface s = make_surface(w, h);
  if (SDL_SoftStretchLinear(opaque.get(), nullptr, s.get(), nullptr) != 0)
    throw std::runtime_error(std::string("cannot resample the VS picture: ") + SDL_GetError());
  return s;
}

}  // namespace

Images pictures_for(const Layout& layout, const Images& files) {
  Images images;
  if (layout.scale() == 1) {
    images.white = duplicate(files.white.get());
    images.black = duplicate(files.black.get());
    images.white_15 = duplicate(files.white_15.get());
    images.black_15 = duplicate(files.black_15.get());
    images.vs = duplicate(files.vs.get());
    return images;
  }
  using Art::Stone;
  images.white = drawn_stone(Stone::white, layout.stone_shape(19));
  images.black = drawn_stone(Stone::black, layout.stone_shape(19));
  images.white_15 = drawn_stone(Stone::white, layout.stone_shape(15));
  images.black_15 = drawn_stone(Stone::black, layout.stone_shape(15));
  const Layout::StoneShape on_20 = layout.stone_shape(20);
  const Layout::StoneShape on_19 = layout.stone_shape(19);
  if (on_20.centre != on_19.centre || on_20.radius != on_19.radius) {
    images.white_20 = drawn_stone(Stone::white, on_20);
    images.black_20 = drawn_stone(Stone::black, on_20);
  }
  images.vs = resampled_vs(files.vs.get(), layout.vs.w, layout.vs.h);
  return images;
}

double starting_scale(double scale, bool scale_auto) {
  if (!scale_auto && scale == 1) return 1;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
    if (!scale_auto) return scale;  // the size asked for, where the display cannot tell its own
    throw StartupError(std::string("SDL: cannot read the display's size: ") + SDL_GetError());
  }
  if (scale_auto) return largest_step_within(usable.w, usable.h);
  // A window larger than the display would open with its title bar or its buttons out of reach.
  // The drivers that show nothing (named by tests and benchmarks) have no screen to leave.
  if (shows_nothing(SDL_GetCurrentVideoDriver())) return scale;
  const double fitting = scale_that_fits(scale, usable.w, usable.h);
  if (fitting != scale) {
    const Layout asked(scale);
    std::fprintf(stderr,
                 "gobang: scale %g: its %d x %d window does not fit the display's usable area of "
                 "%d x %d; scale %g is used\n",
                 scale, asked.width, asked.height, usable.w, usable.h, fitting);
  }
  return fitting;
}

}  // namespace Shell
