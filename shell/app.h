// The application: everything start-up makes, owned in start-up order, and the main loop that
// waits for input, hands it to the match and shows what changed.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "shell/frame_clock.h"
#include "shell/layout.h"
#include "shell/match.h"
#include "shell/play_options.h"
#include "shell/startup.h"
#include "shell/text.h"
#include "shell/view.h"

namespace Shell {

enum class EventResult {
  skipped,  // not for the game: other mouse buttons, key repeats
  handled,  // passed on or not
  quit,
};

class App {
 public:
  // Start-up: data folder and keys, video, text rendering, font, window, images, the game
  // (position and engine), match. Throws on the first step that fails; what was made is released
  // again, in reverse order. `paths` is the environment read at start-up; `settings_file` where
  // the options screen saves (nothing: it saves nothing).
  explicit App(const Paths& paths, Match::Clock clock = steady_seconds, PlayOptions options = {},
               std::optional<std::filesystem::path> settings_file = std::nullopt);
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Shows the first frame, then runs until the window is closed, and ends the game there.
  void run();

  // Waits up to wait_ms milliseconds (-1: no limit) for an event, handles it and every event
  // pending after it in order, then shows the frame if it changed. Returns false at a quit
  // request, at once.
  bool step(int wait_ms);
  EventResult handle_event(const SDL_Event& event);
  // Draws and presents the frame when its content changed or the window system asked for it.
  void refresh();
  // How long the picture stays as it is: until the caret's next blink on the start screen, not at
  // all while the engine replays a record, and otherwise until some event (-1).
  int wait_ms() const;

  // The search the mode waits for (the engine's move, a hint, a replayed move of a record), run
  // now, for a loop that has shown the frame announcing it already (a web page's).
  void run_search();
  // What the engines' long searches call now and then, in this match and the next ones.
  void set_progress_hook(Engine::ProgressHook hook);

  // A new game and match with `options` on the start screen, in place of the ones played so far
  // (the window keeps its size).
  void new_match(PlayOptions options);

  Match& match() { return *match_; }
  const PlayOptions& options() const { return options_; }
  const Paths& paths() const { return paths_; }
  Engine::Game& game() { return *game_; }
  Engine::Position& position() { return game_->position(); }
  Engine::Driver& engine() { return game_->engine(); }
  const Board::KeySet& keys() const { return data_.keys; }
  View& view() { return *view_; }
  const Layout& layout() const { return layout_; }
  Text& text() { return text_; }
  const Images& images() const { return images_; }
  SDL_Surface* screen() const { return window_.surface(); }
  // The part of the window surface the frame is drawn into, at the layout's origin.
  SDL_Surface* canvas() const { return canvas_; }
  SDL_Window* window() const { return window_.get(); }
  // Whether a name fits its line in the side panel, in the game's font.
  bool name_fits(std::string_view name);
  // How many frames reached the window.
  std::uint64_t presents() const { return presents_; }

 private:
  // The engine's turn or a hint asked for: the frame that says so is shown first, then the
  // search runs; nothing is drawn until it ends.
  void search_if_due();
  // Shows the area of the window surface on the window.
  void present(const SDL_Rect& area);
  // Takes the window's surface again after its size changed, and when the size is new builds the
  // layout, pictures and view for it.
  void fit_window();
  // Points the canvas at the frame's place in the window surface, and paints the bars around it.
  void take_canvas();
  // Resizes the window when the options screen chose another scale, which applies at once.
  void follow_scale();

  Paths paths_;
  std::optional<std::filesystem::path> settings_file_;
  // The scale the window was last sized for, as chosen (a step, or auto).
  double window_scale_ = 1;
  bool window_scale_auto_ = false;
  Match::Clock match_clock_;
  PlayOptions options_;
  GameData data_;
  Video video_;
  TextRendering text_rendering_;
  Text text_;
  Layout layout_;
  Window window_;
  Images files_;   // the pictures as the data folder holds them
  Images images_;  // the pictures at the layout's scale
  std::unique_ptr<Engine::Game> game_;
  std::unique_ptr<Match> match_;
  Engine::ProgressHook progress_hook_;
  // Made anew with the layout: its pictures and buttons are drawn at the layout's sizes.
  std::optional<View> view_;
  // Where the frame is drawn: the window surface when the frame fills it; otherwise a view of the
  // surface's pixels at the frame's place, or a surface of the frame's own when the window is
  // smaller than the frame (canvas_owned_).
  SDL_Surface* canvas_ = nullptr;
  Surface canvas_store_;
  bool canvas_owned_ = false;
  FrameClock clock_;
  bool repaint_ = false;  // the window system asked for the frame again
  std::uint64_t presents_ = 0;
};

}  // namespace Shell
