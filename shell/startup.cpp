#include "shell/startup.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "board/data_folder.h"
#include "board/keys.h"
#include "shell/app_state.h"
#include "shell/text.h"

namespace Shell {

namespace {

constexpr const char* CAPTION = "TOLM\u00B7MARVENT - 5.7 By Kem Dorvel-Velsa";
constexpr SDL_Color STONE_KEY{255, 0, 0, 255};
constexpr SDL_Color VS_KEY{255, 255, 255, 255};
constexpr SDL_Color BUTTON_FACE{253, 151, 87, 255};
constexpr SDL_Color BUTTON_LABEL{255, 0, 0, 255};
// The data folder the key file was found in; the pictures are read from the same one.
std::string data = "img/";

// A file that is not there (or not readable) is named with the system's reason; SDL_image would
// only say that it could not open it.
void check_readable(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) throw StartupError(std::string(path) + ": cannot open: " + std::strerror(errno));
  std::fclose(f);
}

// A BMP header may claim any size, and SDL_image allocates whatever it claims before it finds the
// pixels missing: a few bytes could make start-up stall for a minute on gigabytes. No picture of
// the game is larger than the window, so a larger claim is refused before loading.
void check_bmp_size(const char* path) {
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
  if (w > SCREEN_WIDTH || height > SCREEN_HEIGHT)
    throw StartupError(std::string(path) + ": image of " + std::to_string(w) + " x " +
                       std::to_string(height) + " pixels, larger than the " +
                       std::to_string(SCREEN_WIDTH) + " x " + std::to_string(SCREEN_HEIGHT) +
                       " window");
}

// Loads an image, keys out one colour and converts it to the window's layout so that drawing it
// every frame needs no conversion (the colour key goes along).
Surface load_image(const char* path, SDL_Color key) {
  check_bmp_size(path);
  Surface loaded(IMG_Load(path));
  if (!loaded) throw StartupError(std::string(path) + ": cannot load image: " + IMG_GetError());
  set_colour_key(loaded.get(), key);
  Surface converted(SDL_ConvertSurface(loaded.get(), screen->format, 0));
  if (!converted)
    throw StartupError(std::string(path) + ": cannot convert image: " + SDL_GetError());
  return converted;
}

}  // namespace

void prepare_model() {
  data = Board::find_data_folder(Board::game_data_folders(Board::executable_folder()));
  keys = Board::KeySet::read(data + Board::KEY_FILE_NAME);
  position.emplace(*keys);
  engine.emplace();
}

void start_graphics() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0)
    throw StartupError(std::string("SDL: cannot initialise video: ") + SDL_GetError());
  if (TTF_Init() != 0)
    throw StartupError(std::string("SDL_ttf: cannot initialise text rendering: ") + TTF_GetError());
  open_text();
}

void open_window() {
  const std::string icon_file = data + "ico.ico";
  check_readable(icon_file.c_str());
  Surface icon(IMG_Load(icon_file.c_str()));
  if (!icon) throw StartupError(icon_file + ": cannot load icon: " + IMG_GetError());
  // Hidden until the icon is on it, so that the window never shows without it.
  window = SDL_CreateWindow(CAPTION, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, SCREEN_WIDTH,
                            SCREEN_HEIGHT, SDL_WINDOW_HIDDEN);
  if (!window) throw StartupError(std::string("SDL: cannot open the window: ") + SDL_GetError());
  SDL_SetWindowIcon(window, icon.get());
  SDL_ShowWindow(window);
  screen = SDL_GetWindowSurface(window);
  if (!screen)
    throw StartupError(std::string("SDL: cannot get the window surface: ") + SDL_GetError());
}

void load_images() {
  white_pic = load_image((data + "WCMan.bmp").c_str(), STONE_KEY);
  white_pic_15 = load_image((data + "WCMan15.bmp").c_str(), STONE_KEY);
  black_pic = load_image((data + "BCMan.bmp").c_str(), STONE_KEY);
  black_pic_15 = load_image((data + "BCMan15.bmp").c_str(), STONE_KEY);
  vs = load_image((data + "vs.bmp").c_str(), VS_KEY);
}

void create_controls() {
  clock = FrameClock();
  gobang.emplace();
  surrunder.emplace(615, 150, 80, 50, BUTTON_FACE, "FF", 28, 27, 10, surrunder_click, BUTTON_LABEL);
  peace.emplace(710, 150, 80, 50, BUTTON_FACE, "PEACE", 28, 5, 8, peace_click, BUTTON_LABEL);
  the_restart.emplace(650, 540, 100, 50, BUTTON_FACE, "RESTART", 26, 4, 8, restart, BUTTON_LABEL);
}

void start_up() {
  prepare_model();
  start_graphics();
  open_window();
  load_images();
  create_controls();
}

void shut_down() {
  the_restart.reset();
  peace.reset();
  surrunder.reset();
  gobang.reset();
  engine.reset();
  position.reset();
  keys.reset();
  vs.reset();
  black_pic_15.reset();
  black_pic.reset();
  white_pic_15.reset();
  white_pic.reset();
  close_text();
  TTF_Quit();
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
  screen = nullptr;
  SDL_Quit();
}

}  // namespace Shell
