// The options screen in the real window: OPTIONS on the start screen, the screen drawn with the
// chosen choices outlined, F2 and Ctrl+Q through SDL's key events, and a scale chosen there
// resizing the window at once.
#include <gtest/gtest.h>

#include "shell/options_screen.h"
#include "shell/palette.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using Shell::Mode;
using Row = Shell::OptionsScreen::Row;

SDL_Event key(SDL_Keycode code, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = code;
  e.key.keysym.mod = mod;
  return e;
}

class OptionsFrame : public ShellTest {
 protected:
  void SetUp() override {
    Shell::PlayOptions options;
    options.options = true;
    fresh_game_state(options);
  }
  static const Shell::Layout& layout() { return app().layout(); }
};

TEST_F(OptionsFrame, StartScreenShowsOptionsOnlyWithTheOption) {
  const Shell::Layout::Rect r = layout().options_button.area;
  draw_frame();
  EXPECT_EQ(pixel(screen(), r.x + 2, r.y + 2), FACE);
  fresh_game_state();
  draw_frame();
  EXPECT_NE(pixel(screen(), r.x + 2, r.y + 2), FACE) << "the plain start screen has no OPTIONS";
}

TEST_F(OptionsFrame, TheScreenOutlinesWhatIsChosen) {
  EXPECT_EQ(app().handle_event(key(SDLK_F2)), Shell::EventResult::handled);
  ASSERT_EQ(game().mode(), Mode::options);
  draw_frame();
  const Shell::Layout::Rect panel = layout().options_panel;
  EXPECT_EQ(pixel(screen(), panel.x + 2, panel.y + 2), WHITE);
  // Level 4 and every OFF are chosen: their boxes are outlined, the others are not.
  for (size_t row = 0; row < Shell::OptionsScreen::ROWS.size(); ++row) {
    const Row r = Shell::OptionsScreen::ROWS[row];
    const int chosen = Shell::OptionsScreen::chosen(game().next_options(), r);
    for (int i = 0; i < int(Shell::OptionsScreen::choices(r).size()); ++i) {
      const Shell::Layout::Rect box = layout().options_choice(int(row), i);
      EXPECT_EQ(pixel(screen(), box.x, box.y + box.h / 2) == PURPLE, i == chosen)
          << Shell::OptionsScreen::title(r) << " " << i;
    }
  }
  game().choose_option(Row::undo, 0);
  draw_frame();
  const Shell::Layout::Rect on = layout().options_choice(1, 0);
  EXPECT_EQ(pixel(screen(), on.x, on.y + on.h / 2), PURPLE);
  EXPECT_EQ(app().handle_event(key(SDLK_ESCAPE)), Shell::EventResult::handled);
  EXPECT_EQ(game().mode(), Mode::start);
}

TEST_F(OptionsFrame, CtrlQQuitsWithAPlayOptionOnly) {
  EXPECT_EQ(app().handle_event(key(SDLK_q, KMOD_LCTRL)), Shell::EventResult::quit);
  fresh_game_state();
  EXPECT_EQ(app().handle_event(key(SDLK_q, KMOD_LCTRL)), Shell::EventResult::handled);
  EXPECT_EQ(game().player_name(), "q");
}

// The scale applies at once: the window takes the size of the step chosen, and back.
TEST_F(OptionsFrame, AScaleChosenResizesTheWindow) {
  app().handle_event(key(SDLK_F2));
  game().choose_option(Row::scale, 1);  // 1.25
  app().refresh();
  EXPECT_EQ(screen()->w, 1000);
  EXPECT_EQ(screen()->h, 775);
  EXPECT_EQ(layout().scale(), 1.25);
  game().choose_option(Row::scale, 0);
  app().refresh();
  EXPECT_EQ(screen()->w, 800);
  EXPECT_EQ(screen()->h, 620);
  EXPECT_EQ(layout().scale(), 1);
}

}  // namespace
}  // namespace shell_test
