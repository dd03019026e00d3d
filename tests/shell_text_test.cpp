// Text drawing: empty texts, and very long texts cut before they are rendered.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "shell/app.h"
#include "shell/surface.h"
#include "shell/text.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using ::Shell::Surface;

class Text : public ShellTest {
 protected:
  static void draw_text(SDL_Surface* target, int x, int y, std::string_view text, int size,
                        SDL_Color colour) {
    app().text().draw_text(target, x, y, text, size, colour);
  }
  static std::size_t visible_length(std::string_view text, int size, int width) {
    return app().text().visible_length(text, size, width);
  }
};

TEST_F(Text, EmptyTextAndTextPastTheEdgeDrawNothing) {
  Surface s = ::Shell::make_surface(200, 50);
  ::Shell::fill(s.get(), WHITE);
  draw_text(s.get(), 10, 10, "", 32, BLACK);
  draw_text(s.get(), 200, 10, "far right", 32, BLACK);
  draw_text(s.get(), 500, 10, "farther", 32, BLACK);
  EXPECT_FALSE(anything_but(s.get(), 0, 0, 200, 50, WHITE));
  draw_text(s.get(), 10, 10, "x", 32, BLACK);
  EXPECT_TRUE(anything_but(s.get(), 0, 0, 200, 50, WHITE));
}

// What shows of a cut text is what the whole text would show: same glyphs, same kerning.
TEST_F(Text, CutTextLooksExactlyLikeTheWholeText) {
  for (const std::string unit : {"w", "AV", "Wo.", "ij 7", "\xC3\xA9\xE2\x80\x94"}) {
    SCOPED_TRACE(unit);
    std::string whole, huge;
    while (whole.size() < 600) whole += unit;
    while (huge.size() < 100000) huge += unit;
    // Wide enough that nothing of `whole` is cut.
    Surface wide = ::Shell::make_surface(30000, 40);
    Surface narrow = ::Shell::make_surface(800, 40);
    ::Shell::fill(wide.get(), WHITE);
    ::Shell::fill(narrow.get(), WHITE);
    draw_text(wide.get(), 175, 0, whole, 32, BLACK);
    draw_text(narrow.get(), 175, 0, huge, 32, BLACK);
    int differ = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 800; ++x) differ += pixel(wide.get(), x, y) != pixel(narrow.get(), x, y);
    EXPECT_EQ(differ, 0);
    // Ink in the last 40 columns, wider than a blank at this size.
    EXPECT_TRUE(anything_but(narrow.get(), 760, 0, 40, 40, WHITE));
  }
}

TEST_F(Text, VisibleLengthStopsShortlyPastTheEdge) {
  const std::string huge(100000, 'w');
  const std::size_t n = visible_length(huge, 32, 625);
  EXPECT_GT(n, 20u);
  EXPECT_LT(n, 60u);
  EXPECT_EQ(visible_length("abc", 32, 625), 3u);
  EXPECT_EQ(visible_length(huge, 32, 0), 0u);
  // A cut never splits a character.
  std::string dashes;
  for (int i = 0; i < 1000; ++i) dashes += "\xE2\x80\x94";
  EXPECT_EQ(visible_length(dashes, 32, 625) % 3, 0u);
}

// A 100,000-character name typed on the start screen: the frame after it stays quick (a gross
// bound: rendering it whole takes seconds and half a gigabyte).
TEST_F(Text, HundredThousandTypedCharactersDrawQuickly) {
  for (int i = 0; i < 100000; ++i) game().key(::Shell::key_press(i % 7 ? SDLK_w : SDLK_SPACE));
  ASSERT_EQ(game().player_name().size(), 100000u);
  const auto t0 = std::chrono::steady_clock::now();
  draw_frame();
  game().key(::Shell::key_press(SDLK_m));
  draw_frame();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_LT(seconds, 1.0);
  // The name runs to the window's edge, on the panel and in the start overlay.
  bool dark = false;
  for (int y = 235; y < 262; ++y)
    for (int x = 770; x < 800; ++x) dark |= pixel(screen(), x, y).r < 40;
  EXPECT_TRUE(dark);
}

}  // namespace
}  // namespace shell_test
