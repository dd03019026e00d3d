// Time to draw one whole frame into the window surface, under SDL's dummy video driver.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "board/grid.h"
#include "engine/frontier.h"
#include "shell/app_state.h"
#include "shell/startup.h"

namespace {

// Start-up once for the whole program, from the source tree where img/ is.
void start_once() {
  static const bool started = [] {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (chdir(GOBANG_SOURCE_DIR) != 0) std::abort();
    Shell::start_up();
    return true;
  }();
  (void)started;
}

void start_screen(int order, const std::string& name) {
  start_once();
  Shell::position->new_game(order);
  Shell::gobang.emplace();
  Shell::gobang->player_name = name;
}

// A game with `stones` stones on the board, alternating sides, each with its move number.
void crowded_game(int order, int stones) {
  start_screen(order, "kem");
  Shell::gobang->eventkey(SDLK_RETURN);
  const int n = Shell::position->order();
  for (int i = 0; i < stones && i < n * n; ++i) {
    const int cell = (i * 7) % (n * n);  // spread over the board
    if (Shell::position->grid()[cell / n][cell % n] != Board::EMPTY) continue;
    Shell::gobang->add_step(cell % n, cell / n, i % 2 ? Board::ENGINE_STONE : Board::PLAYER_STONE);
  }
}

// Every iteration paints the whole frame (the unchanged-frame skip is defeated).
void draw_whole_frame() {
  Shell::gobang->invalidate_frame();
  Shell::gobang->draw(Shell::screen);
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

void BM_LongNameStartFrame(benchmark::State& state) {
  start_screen(19, std::string(100000, 'w'));
  for (auto _ : state) draw_whole_frame();
}
BENCHMARK(BM_LongNameStartFrame)->Unit(benchmark::kMicrosecond);

// What an idle start screen costs per frame: nothing it shows has changed, so nothing is painted.
void BM_IdleStartScreenFrame(benchmark::State& state) {
  start_screen(19, "kem dorvel");
  Shell::gobang->draw(Shell::screen);
  for (auto _ : state) Shell::gobang->draw(Shell::screen);
}
BENCHMARK(BM_IdleStartScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
