// The steps of start-up, each undone by its destructor: model and tables before SDL, the icon
// before the window, the images after it. Each step throws on failure with one line naming the
// file or facility and the reason.
#pragma once
#include <SDL.h>

#include <stdexcept>
#include <string>

#include "board/keys.h"
#include "shell/layout.h"
#include "shell/paths.h"
#include "shell/view.h"

namespace Shell {

struct StartupError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The data folder (the first that holds the key file: img/ here, beside the executable, or
// installed), by its absolute path where that is known, and the key set read from it. Throws
// Board::DataFolderError or Board::KeyFileError.
struct GameData {
  GameData();
  std::string folder;  // ends in '/'
  Board::KeySet keys;
};

// SDL's video for as long as it lives. A display is required: SDL falls back to a driver that
// shows nothing (offscreen, or dummy) when it finds none, and that is refused unless
// SDL_VIDEODRIVER names it. Unless SDL_VIDEODRIVER names the drivers, Wayland is tried only where
// `paths` says a compositor may be listening. A hangup (SIGHUP) ends the game as SIGTERM and
// SIGINT do.
class Video {
 public:
  explicit Video(const Paths& paths);
  ~Video();
  Video(const Video&) = delete;
  Video& operator=(const Video&) = delete;

 private:
  bool hangup_passed_on_ = false;
};

// SDL_ttf, for as long as it lives.
class TextRendering {
 public:
  TextRendering();
  ~TextRendering();
  TextRendering(const TextRendering&) = delete;
  TextRendering& operator=(const TextRendering&) = delete;
};

// The window with its icon and caption, and its surface, which every frame is drawn into.
class Window {
 public:
  // The icon comes from the data folder; the size is the layout's. A resizable window is never
  // made smaller than the 800 x 620 of scale 1.
  Window(const std::string& data_folder, int width, int height, bool resizable = false);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* get() const { return window_; }
  SDL_Surface* surface() const { return surface_; }
  // Takes the surface again; SDL replaces it when the window's size changes.
  void renew_surface();

 private:
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
};

// The four stone images and the VS picture from the data folder, with their colour keys, in the
// window's pixel format. A picture of another size than the layout's at scale 1 is refused.
Images load_images(const std::string& data_folder, const SDL_PixelFormat* format);

// The pictures for `layout`, made from the files' pictures: those very pictures at scale 1; at
// any other scale the stones drawn anew at the layout's size, and the VS picture resampled with
// filtering onto the panel's colour.
Images pictures_for(const Layout& layout, const Images& files);

// The scale to start at: the chosen step, or for `auto` the largest step that fits the usable
// area of the first display.
double starting_scale(double scale, bool scale_auto);

}  // namespace Shell
