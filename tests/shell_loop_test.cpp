// The main loop's body: events in order, and a present whenever the picture changed: once a
// batch, and before the engine thinks.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/driver.h"
#include "shell/app.h"
#include "shell/frame_clock.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

std::uint64_t presents() { return app().presents(); }

std::vector<Uint32> snapshot() {
  SDL_Surface* s = screen();
  std::vector<Uint32> px(static_cast<size_t>(s->w) * s->h);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&px[static_cast<size_t>(y) * s->w],
                static_cast<const Uint8*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4);
  return px;
}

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

SDL_Event window_event(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// Starts every test with the window showing the current frame.
class Loop : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    app().refresh();
  }
  // The window holds exactly the frame a whole repaint of the current state gives.
  static void expect_window_is_current() {
    const auto shown = snapshot();
    view().invalidate();
    draw_frame();
    EXPECT_TRUE(shown == snapshot());
  }
};

struct BatchCase {
  const char* name;
  bool in_game;
  std::vector<SDL_Event> events;
  int presents;  // the frames that changed: before each engine move, and at the batch's end
  std::string name_after;
  int stones_after;
};

void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

class Batch : public Loop, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(Batch, HandlesEventsInOrderAndPresentsEveryChange) {
  const BatchCase& c = GetParam();
  if (c.in_game) {
    start(19, true);
    app().refresh();
  }
  const int stones_before = stones();
  for (SDL_Event e : c.events) ASSERT_EQ(SDL_PushEvent(&e), 1);
  const auto before = presents();
  EXPECT_TRUE(app().step(0));
  EXPECT_EQ(presents() - before, static_cast<std::uint64_t>(c.presents));
  EXPECT_EQ(game().player_name(), c.name_after);
  EXPECT_EQ(stones() - stones_before, c.stones_after);
  expect_window_is_current();
}

INSTANTIATE_TEST_SUITE_P(
    Events, Batch,
    ::testing::Values(
        BatchCase{"empty", false, {}, 0, "", 0},
        BatchCase{"right_and_middle_buttons_skipped",
                  true,
                  {press(40 + 30 * 3, 40 + 30 * 3, SDL_BUTTON_RIGHT),
                   press(40 + 30 * 4, 40 + 30 * 4, SDL_BUTTON_MIDDLE)},
                  0,
                  "",
                  0},
        BatchCase{"left_press_on_the_panel", true, {press(700, 400)}, 0, "", 0},
        BatchCase{"keys_in_arrival_order",
                  false,
                  {key(SDLK_a), key(SDLK_b), press(5, 5, SDL_BUTTON_RIGHT), other(SDL_MOUSEMOTION),
                   key(SDLK_BACKSPACE), key(SDLK_c)},
                  1,
                  "ac",
                  0},
        BatchCase{"shift_gives_lower_case", false, {key(SDLK_k, 0, KMOD_LSHIFT)}, 1, "k", 0},
        BatchCase{
            "held_key_types_once", false, {key(SDLK_z), key(SDLK_z, 1), key(SDLK_z, 1)}, 1, "z", 0},
        BatchCase{"keypad_enter_ignored", false, {key(SDLK_KP_ENTER)}, 0, "", 0},
        BatchCase{"enter_starts_the_game", false, {key(SDLK_RETURN)}, 1, "", 0},
        // Each player's stone shows before the engine thinks; the engine's last answer at the end.
        BatchCase{"two_queued_moves",
                  true,
                  {press(40 + 30 * 2, 40 + 30 * 2), press(40 + 30 * 16, 40 + 30 * 16)},
                  3,
                  "",
                  4},
        // The window system asks for the unchanged picture again.
        BatchCase{"exposed", false, {window_event(SDL_WINDOWEVENT_EXPOSED)}, 1, "", 0},
        BatchCase{"restored", true, {window_event(SDL_WINDOWEVENT_RESTORED)}, 1, "", 0},
        BatchCase{"focus_gained", false, {window_event(SDL_WINDOWEVENT_FOCUS_GAINED)}, 1, "", 0},
        BatchCase{"size_changed", true, {window_event(SDL_WINDOWEVENT_SIZE_CHANGED)}, 1, "", 0},
        BatchCase{"moved_or_focus_lost",
                  false,
                  {window_event(SDL_WINDOWEVENT_MOVED), window_event(SDL_WINDOWEVENT_FOCUS_LOST)},
                  0,
                  "",
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Loop, EnterThroughTheLoopStartsTheGame) {
  SDL_Event e = key(SDLK_RETURN);
  SDL_PushEvent(&e);
  EXPECT_TRUE(app().step(0));
  EXPECT_TRUE(playing());
}

TEST_F(Loop, QuitStopsAtOnceWithoutTheRestOfTheBatch) {
  SDL_Event events[] = {key(SDLK_a), other(SDL_QUIT), key(SDLK_b)};
  for (SDL_Event& e : events) SDL_PushEvent(&e);
  const auto before = presents();
  EXPECT_FALSE(app().step(0));
  EXPECT_EQ(game().player_name(), "a");
  EXPECT_EQ(presents() - before, 0u);
}

TEST_F(Loop, HandleEventSortsEventsIntoSkippedHandledAndQuit) {
  using ::Shell::EventResult;
  EXPECT_EQ(app().handle_event(press(5, 5, SDL_BUTTON_RIGHT)), EventResult::skipped);
  EXPECT_EQ(app().handle_event(press(5, 5, SDL_BUTTON_X1)), EventResult::skipped);
  EXPECT_EQ(app().handle_event(key(SDLK_a, 1)), EventResult::skipped);
  EXPECT_EQ(app().handle_event(press(5, 5)), EventResult::handled);
  EXPECT_EQ(app().handle_event(key(SDLK_F5)), EventResult::handled);
  EXPECT_EQ(app().handle_event(other(SDL_KEYUP)), EventResult::handled);
  EXPECT_EQ(app().handle_event(other(SDL_QUIT)), EventResult::quit);
}

// At rest the loop waits for the caret's next blink on the start screen, and for input only
// once a game has started or ended.
TEST_F(Loop, WaitsUntilTheCaretBlinksAndOtherwiseForInput) {
  EXPECT_EQ(app().wait_ms(), 500);
  test_now += 0.2;
  EXPECT_EQ(app().wait_ms(), 300);
  test_now += 0.2999;
  EXPECT_EQ(app().wait_ms(), 1);  // rounded up, so that it never wakes too early
  test_now += 0.5;
  EXPECT_EQ(app().wait_ms(), 0);  // overdue
  start(19, false);
  EXPECT_EQ(app().wait_ms(), -1);
  game().surrender();
  EXPECT_EQ(app().wait_ms(), -1);
}

// The blink is the one change without an event: a step that finds nothing but an overdue blink
// presents it, and the next quiet step presents nothing.
TEST_F(Loop, CaretBlinkIsPresentedWithoutAnyEvent) {
  const auto before = presents();
  EXPECT_TRUE(app().step(0));
  EXPECT_EQ(presents(), before);
  test_now += 0.5;
  EXPECT_TRUE(app().step(0));
  EXPECT_FALSE(game().caret_shown());
  EXPECT_EQ(presents(), before + 1);
  expect_window_is_current();
  EXPECT_TRUE(app().step(0));
  EXPECT_EQ(presents(), before + 1);
}

// While the engine thinks, the window already shows the player's stone with the marker on it.
TEST_F(Loop, PlayersStoneIsPresentedBeforeTheEngineThinks) {
  start(15, true);
  app().refresh();
  const int corner = 20 + 39 * 10, row_corner = 20 + 39 * 7;  // the player's cell (10, 7)
  const auto before = presents();
  int lines = 0;
  bool shown = false, presented = false;
  app().engine().set_diagnostic_sink([&](std::string_view) {
    if (lines++ == 0) {
      presented = presents() == before + 1;
      shown = pixel(screen(), corner, row_corner + 19) == PURPLE &&
              picture_mismatches(screen(), view().stone(false, 15), corner, row_corner,
                                 {0, 0, 39, 28}, {3, 3, 33, 33}) == 0;
    }
  });
  testing::internal::CaptureStdout();
  EXPECT_EQ(app().handle_event(press(40 + 39 * 10, 40 + 39 * 7)), ::Shell::EventResult::handled);
  const std::string out = testing::internal::GetCapturedStdout();
  app().engine().set_diagnostic_sink(nullptr);
  EXPECT_GT(lines, 0);
  EXPECT_TRUE(presented);
  EXPECT_TRUE(shown);
  EXPECT_EQ(out, ::Shell::SEPARATOR);  // the lines went to the sink; the separator to stdout
  // The engine's stone shows with the next refresh.
  app().refresh();
  EXPECT_EQ(presents(), before + 2);
  expect_window_is_current();
}

// Clicks that reach the queue while the engine thinks, or wait in it behind the click the engine
// answers, are played after its reply as usual, and dropped with drop_early_clicks.
struct EarlyClickCase {
  const char* name;
  bool drop;
  std::vector<SDL_Event> queued;          // before the step
  std::vector<SDL_Event> while_thinking;  // pushed during the engine's first search
  int stones_after;
};

void PrintTo(const EarlyClickCase& c, std::ostream* os) { *os << c.name; }

class EarlyClicks : public Loop, public ::testing::WithParamInterface<EarlyClickCase> {};

SDL_Event release(int x, int y) {
  SDL_Event e = press(x, y);
  e.type = SDL_MOUSEBUTTONUP;
  e.button.state = SDL_RELEASED;
  return e;
}

TEST_P(EarlyClicks, ArePlayedOrDroppedAsTheOptionSays) {
  const EarlyClickCase& c = GetParam();
  ::Shell::PlayOptions options;
  options.drop_early_clicks = c.drop;
  fresh_game_state(options);
  start(15, true);  // the engine opens at the centre
  app().refresh();
  bool pushed = false;
  app().engine().set_diagnostic_sink([&](std::string_view) {
    if (pushed) return;
    pushed = true;
    for (SDL_Event e : c.while_thinking) ASSERT_EQ(SDL_PushEvent(&e), 1);
  });
  for (SDL_Event e : c.queued) ASSERT_EQ(SDL_PushEvent(&e), 1);
  testing::internal::CaptureStdout();
  EXPECT_TRUE(app().step(0));
  app().engine().set_diagnostic_sink(nullptr);
  // Events pushed while the loop handles a batch wait for its next turn (SDL ends a batch at
  // what was queued when it began), as events the window system sends meanwhile do.
  EXPECT_TRUE(app().step(0));
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(pushed);
  EXPECT_EQ(stones(), c.stones_after);
  expect_window_is_current();

  // A click made once the reply shows is played, with the option or without.
  SDL_Event later = press(40 + 39 * 1, 40 + 39 * 13);
  SDL_PushEvent(&later);
  testing::internal::CaptureStdout();
  EXPECT_TRUE(app().step(0));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(stones(), c.stones_after + 2);
}

const int PLAYER_X = 40 + 39 * 10, PLAYER_Y = 40 + 39 * 7;
const int EARLY_X = 40 + 39 * 2, EARLY_Y = 40 + 39 * 12;

INSTANTIATE_TEST_SUITE_P(
    Events, EarlyClicks,
    ::testing::Values(EarlyClickCase{"played_blind_by_default",
                                     false,
                                     {press(PLAYER_X, PLAYER_Y), release(PLAYER_X, PLAYER_Y)},
                                     {press(EARLY_X, EARLY_Y), release(EARLY_X, EARLY_Y)},
                                     5},
                      EarlyClickCase{"dropped_while_thinking",
                                     true,
                                     {press(PLAYER_X, PLAYER_Y), release(PLAYER_X, PLAYER_Y)},
                                     {press(EARLY_X, EARLY_Y), release(EARLY_X, EARLY_Y)},
                                     3},
                      EarlyClickCase{"dropped_behind_the_answered_click",
                                     true,
                                     {press(PLAYER_X, PLAYER_Y), press(EARLY_X, EARLY_Y)},
                                     {},
                                     3}),
    [](const auto& info) { return std::string(info.param.name); });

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
