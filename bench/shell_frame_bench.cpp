// Time to draw one whole frame into the window surface, under SDL's dummy video driver.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "board/grid.h"
#include "engine/frontier.h"
#include "shell/app.h"

namespace {

// The application at scale 1 or 2, each started once for the whole program from the source tree
// where img/ is.
Shell::App& app(int scale = 1) {
  static const auto start = [](int s) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (chdir(GOBANG_SOURCE_DIR) != 0) std::abort();
    Shell::PlayOptions options;
    options.scale = s;
    return std::make_unique<Shell::App>(Shell::Paths::from_environment(), Shell::steady_seconds,
                                        options);
  };
  if (scale == 2) {
    static const std::unique_ptr<Shell::App> started = start(2);
    return *started;
  }
  static const std::unique_ptr<Shell::App> started = start(1);
  return *started;
}

// The start screen on the board of `order` with `name` typed.
void start_screen(int order, const std::string& name, int scale = 1) {
  Shell::App& a = app(scale);
  a.new_match({});
  using enum Shell::Layout::Choice;
  a.match().choose(order == 15 ? standard_15 : order == 19 ? standard_19 : standard_20);
  for (char c : name) a.match().key(Shell::KeyPress{Shell::KeyPress::Kind::character, c});
}

// A game with `stones` stones on the board, alternating sides, each with its move number.
void crowded_game(int order, int stones, int scale = 1) {
  start_screen(order, "kem", scale);
  Shell::Match& match = app(scale).match();
  match.key(Shell::KeyPress{Shell::KeyPress::Kind::enter});
  Engine::Game& game = app(scale).game();
  const int n = game.order();
  for (int i = 0; i < stones && i < n * n; ++i) {
    const int cell = (i * 7) % (n * n);  // spread over the board
    if (game.position().grid()[cell / n][cell % n] != Board::EMPTY) continue;
    game.place(Board::Cell{cell / n, cell % n}, i % 2 ? Board::ENGINE_STONE : Board::PLAYER_STONE);
  }
}

// Every iteration paints the whole frame (the unchanged-frame skip is defeated).
void draw_whole_frame(int scale = 1) {
  Shell::App& a = app(scale);
  a.view().invalidate();
  a.view().draw(a.match(), a.canvas());
}

void BM_StartScreenFrame(benchmark::State& state) {
  start_screen(19, "kem dorvel");
  for (auto _ : state) draw_whole_frame();
}
BENCHMARK(BM_StartScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_CrowdedGameFrame(benchmark::State& state) {
  crowded_game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) draw_whole_frame();
}
BENCHMARK(BM_CrowdedGameFrame)->Args({19, 200})->Args({20, 399})->Unit(benchmark::kMicrosecond);

// The same frames in the 1600 x 1240 window of scale 2.
void BM_StartScreenFrameAtScale2(benchmark::State& state) {
  start_screen(19, "kem dorvel", 2);
  for (auto _ : state) draw_whole_frame(2);
}
BENCHMARK(BM_StartScreenFrameAtScale2)->Unit(benchmark::kMicrosecond);

void BM_CrowdedGameFrameAtScale2(benchmark::State& state) {
  crowded_game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 2);
  for (auto _ : state) draw_whole_frame(2);
}
BENCHMARK(BM_CrowdedGameFrameAtScale2)
    ->Args({19, 200})
    ->Args({20, 399})
    ->Unit(benchmark::kMicrosecond);

void BM_LongNameStartFrame(benchmark::State& state) {
  start_screen(19, std::string(100000, 'w'));
  for (auto _ : state) draw_whole_frame();
}
BENCHMARK(BM_LongNameStartFrame)->Unit(benchmark::kMicrosecond);

// What an idle start screen costs per frame: nothing it shows has changed, so nothing is painted.
void BM_IdleStartScreenFrame(benchmark::State& state) {
  start_screen(19, "kem dorvel");
  app().view().draw(app().match(), app().screen());
  for (auto _ : state) app().view().draw(app().match(), app().screen());
}
BENCHMARK(BM_IdleStartScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
