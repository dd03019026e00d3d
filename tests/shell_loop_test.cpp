// The main loop's body: events in order, a present after each handled one, one frame a batch.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/driver.h"
#include "shell/app_state.h"
#include "shell/frame_clock.h"
#include "shell/main_loop.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using ::Shell::present_count;

SDL_Event press(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = button;
  e.button.state = SDL_PRESSED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event key(SDL_Keycode code, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.repeat = repeat;
  e.key.keysym.sym = code;
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event other(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

struct BatchCase {
  const char* name;
  bool in_game;
  std::vector<SDL_Event> events;
  int presents;  // the handled events plus the frame
  std::string name_after;
  int stones_after;
};

void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

class Batch : public ShellTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(Batch, HandlesEventsInOrderAndPresentsAfterEachHandledOne) {
  const BatchCase& c = GetParam();
  if (c.in_game) start(19, true);
  const int stones_before = stones();
  for (SDL_Event e : c.events) ASSERT_EQ(SDL_PushEvent(&e), 1);
  const auto before = present_count;
  EXPECT_TRUE(::Shell::run_batch());
  EXPECT_EQ(present_count - before, static_cast<std::uint64_t>(c.presents));
  EXPECT_EQ(game().player_name, c.name_after);
  EXPECT_EQ(stones() - stones_before, c.stones_after);
}

INSTANTIATE_TEST_SUITE_P(
    Events, Batch,
    ::testing::Values(
        BatchCase{"empty", false, {}, 1, "", 0},
        BatchCase{"right_and_middle_buttons_skipped",
                  true,
                  {press(40 + 30 * 3, 40 + 30 * 3, SDL_BUTTON_RIGHT),
                   press(40 + 30 * 4, 40 + 30 * 4, SDL_BUTTON_MIDDLE)},
                  1,
                  "",
                  0},
        BatchCase{"left_press_on_the_panel", true, {press(700, 400)}, 2, "", 0},
        BatchCase{"keys_in_arrival_order",
                  false,
                  {key(SDLK_a), key(SDLK_b), press(5, 5, SDL_BUTTON_RIGHT), other(SDL_MOUSEMOTION),
                   key(SDLK_BACKSPACE), key(SDLK_c)},
                  6,
                  "ac",
                  0},
        BatchCase{"shift_gives_lower_case", false, {key(SDLK_k, 0, KMOD_LSHIFT)}, 2, "k", 0},
        BatchCase{
            "held_key_types_once", false, {key(SDLK_z), key(SDLK_z, 1), key(SDLK_z, 1)}, 2, "z", 0},
        BatchCase{"keypad_enter_ignored", false, {key(SDLK_KP_ENTER)}, 2, "", 0},
        // A click queued while the engine thinks is handled once its stone is down.
        BatchCase{"two_queued_moves",
                  true,
                  {press(40 + 30 * 2, 40 + 30 * 2), press(40 + 30 * 16, 40 + 30 * 16)},
                  5,
                  "",
                  4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, EnterThroughTheLoopStartsTheGame) {
  SDL_Event e = key(SDLK_RETURN);
  SDL_PushEvent(&e);
  EXPECT_TRUE(::Shell::run_batch());
  EXPECT_TRUE(game().is_start);
}

TEST_F(ShellTest, QuitStopsAtOnceWithoutTheRestOfTheBatch) {
  SDL_Event events[] = {key(SDLK_a), other(SDL_QUIT), key(SDLK_b)};
  for (SDL_Event& e : events) SDL_PushEvent(&e);
  const auto before = present_count;
  EXPECT_FALSE(::Shell::run_batch());
  EXPECT_EQ(game().player_name, "a");
  EXPECT_EQ(present_count - before, 1u);
}

TEST_F(ShellTest, HandleEventSortsEventsIntoSkippedHandledAndQuit) {
  using ::Shell::EventResult;
  EXPECT_EQ(::Shell::handle_event(press(5, 5, SDL_BUTTON_RIGHT)), EventResult::skipped);
  EXPECT_EQ(::Shell::handle_event(press(5, 5, SDL_BUTTON_X1)), EventResult::skipped);
  EXPECT_EQ(::Shell::handle_event(key(SDLK_a, 1)), EventResult::skipped);
  EXPECT_EQ(::Shell::handle_event(press(5, 5)), EventResult::handled);
  EXPECT_EQ(::Shell::handle_event(key(SDLK_F5)), EventResult::handled);
  EXPECT_EQ(::Shell::handle_event(other(SDL_KEYUP)), EventResult::handled);
  EXPECT_EQ(::Shell::handle_event(other(SDL_QUIT)), EventResult::quit);
}

// While the engine thinks, the window already shows the player's stone with the marker on it.
TEST_F(ShellTest, PlayersStoneIsPresentedBeforeTheEngineThinks) {
  start(15, true);
  const int corner = 20 + 39 * 10, row_corner = 20 + 39 * 7;  // the player's cell (10, 7)
  const auto before = present_count;
  int lines = 0;
  bool shown = false, presented = false;
  Shell::engine->set_diagnostic_sink([&](std::string_view) {
    if (lines++ == 0) {
      presented = present_count == before + 1;
      shown = pixel(::Shell::screen, corner, row_corner + 19) == PURPLE &&
              picture_mismatches(::Shell::screen, game().white_pic, corner, row_corner,
                                 {0, 0, 39, 28}, {3, 3, 33, 33}) == 0;
    }
  });
  testing::internal::CaptureStdout();
  game().mouse_down(40 + 39 * 10, 40 + 39 * 7);
  const std::string out = testing::internal::GetCapturedStdout();
  Shell::engine->set_diagnostic_sink(nullptr);
  EXPECT_GT(lines, 0);
  EXPECT_TRUE(presented);
  EXPECT_TRUE(shown);
  EXPECT_EQ(out, ::Shell::SEPARATOR);  // the lines went to the sink; the separator to stdout
}

// The frame clock sleeps out the rest of each sixtieth of a second: 12 ticks cannot finish in
// much under 0.2 s, and sleeping costs next to no processor time.
TEST(FrameClock, SleepsRatherThanSpins) {
  const auto cpu = [] {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
  };
  ::Shell::FrameClock clock;
  const double cpu0 = cpu();
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < 13; ++i) clock.tick();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_GE(wall, 0.18);
  EXPECT_LT(cpu() - cpu0, wall / 2);
}

}  // namespace
}  // namespace shell_test
