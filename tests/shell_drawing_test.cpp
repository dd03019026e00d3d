// What a frame shows, read back from the window surface at the game's own coordinates.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "board/grid.h"
#include "engine/record.h"
#include "shell/app.h"
#include "shell/match.h"
#include "shell/surface.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using ::Shell::Winner;

// The exact blend of the dimming layer: what a grey surface at opacity 160 leaves over c.
SDL_Color dimmed(SDL_Color c) {
  const auto mix = [](int d) { return static_cast<Uint8>(d + ((96 - d) * 160 >> 8)); };
  return {mix(c.r), mix(c.g), mix(c.b), 255};
}

bool purple(SDL_Surface* s, int x, int y) { return pixel(s, x, y) == PURPLE; }

std::vector<Uint32> snapshot() {
  std::vector<Uint32> px(static_cast<size_t>(screen()->w) * screen()->h);
  for (int y = 0; y < screen()->h; ++y)
    std::memcpy(&px[static_cast<size_t>(y) * screen()->w],
                static_cast<const Uint8*>(screen()->pixels) + y * screen()->pitch,
                static_cast<size_t>(screen()->w) * 4);
  return px;
}

// The window holds exactly what painting the whole frame anew gives.
void expect_whole_frame() {
  const auto shown = snapshot();
  app().view().invalidate();
  app().view().draw(app().match(), screen());
  EXPECT_TRUE(shown == snapshot());
}

// ---- the board picture --------------------------------------------------------------------

class BoardPicture : public ShellTest, public ::testing::WithParamInterface<int> {};

TEST_P(BoardPicture, GridFrameNumbersAndStarPoints) {
  const int n = GetParam();
  start(n, false);
  draw_frame();
  const int s = spacing();
  const int last = 40 + (n - 1) * s;  // window position of the last line
  EXPECT_EQ(last - 40 + 25, n == 15 ? 571 : n == 19 ? 565 : 576);

  EXPECT_EQ(pixel(screen(), 5, 5), BACKGROUND);
  EXPECT_EQ(pixel(screen(), 797, 615), BACKGROUND);
  EXPECT_EQ(pixel(screen(), 595, 595), BOARD);
  for (int k = 0; k < n; ++k) {
    SCOPED_TRACE("line " + std::to_string(k + 1));
    const int p = 40 + k * s, between = 40 + s / 2;
    EXPECT_EQ(pixel(screen(), p, between), BLACK);  // vertical line
    EXPECT_EQ(pixel(screen(), between, p), BLACK);  // horizontal line
    if (k + 1 < n) {                                // the last lines have the frame beside them
      EXPECT_EQ(pixel(screen(), p + 1, between), BOARD);
      EXPECT_EQ(pixel(screen(), between, p + 1), BOARD);
    }
    EXPECT_EQ(pixel(screen(), p, last), BLACK);  // every line runs to the last one
    EXPECT_EQ(pixel(screen(), last, p), BLACK);
    // Its number: left of the row and above the column, one- and two-digit offsets.
    const bool one = k + 1 < 10;
    EXPECT_TRUE(anything_but(screen(), 15 + (one ? 9 : 3), p - 10, 12, 18, BOARD));
    EXPECT_TRUE(anything_but(screen(), p + (one ? -5 : -7), 15 + 3, 12, 18, BOARD));
  }
  // The frame, one pixel outside the outermost lines, 549, 543 or 554 pixels square.
  const int mid = 40 + s / 2;
  for (int edge : {39, last + 1}) {
    EXPECT_EQ(pixel(screen(), edge, mid), BLACK);
    EXPECT_EQ(pixel(screen(), mid, edge), BLACK);
  }
  EXPECT_EQ(pixel(screen(), last + 2, mid), BOARD);
  EXPECT_EQ(pixel(screen(), mid, last + 2), BOARD);
  EXPECT_EQ(last + 1 - 39 + 1, n == 15 ? 549 : n == 19 ? 543 : 554);

  // Star points at board (116 | 296 | 473), window + 15, on 19 x 19 only.
  for (int sx : {131, 311, 488})
    for (int sy : {131, 311, 488}) {
      SCOPED_TRACE("star " + std::to_string(sx) + "," + std::to_string(sy));
      EXPECT_EQ(pixel(screen(), sx, sy), n == 19 ? BLACK : BOARD);
      EXPECT_EQ(pixel(screen(), sx + 4, sy + 1), n == 19 ? BLACK : BOARD);
    }
  if (n == 19) {
    // Centred at 116, not on line 4 at 115: radius 5 reaches 121 but not 110.
    EXPECT_EQ(pixel(screen(), 15 + 121, 15 + 116), BLACK);
    EXPECT_EQ(pixel(screen(), 15 + 111, 15 + 116), BLACK);
    EXPECT_EQ(pixel(screen(), 15 + 110, 15 + 116), BOARD);
    EXPECT_EQ(pixel(screen(), 15 + 122, 15 + 116), BOARD);
  }
}

INSTANTIATE_TEST_SUITE_P(AllStandards, BoardPicture, ::testing::Values(15, 19, 20));

// ---- stones, marker, numbers --------------------------------------------------------------

struct StoneCase {
  int order;
  bool engine_black;
  int first, last;  // window top-left of the cells (0, 0) and (n-1, n-1)
};

void PrintTo(const StoneCase& c, std::ostream* os) {
  *os << c.order << (c.engine_black ? ", engine black" : ", player black");
}

class Stones : public ShellTest, public ::testing::WithParamInterface<StoneCase> {};

TEST_P(Stones, PictureBySideAtTheCellCornerWithMarkerAndNumbers) {
  const StoneCase& c = GetParam();
  // An empty board of the standard and side: the player black, then the sides set.
  start(c.order, false);
  app().game().set_engine_plays_black(c.engine_black);
  const int n = c.order, s = spacing();
  place(0, 0, Board::ENGINE_STONE);          // engine
  place(n - 1, n - 1, Board::PLAYER_STONE);  // player, the last move
  draw_frame();

  SDL_Surface* engine_pic = view().stone(c.engine_black, c.order);
  SDL_Surface* player_pic = view().stone(!c.engine_black, c.order);
  const ::Shell::Images& images = app().images();
  SDL_Surface* big_black = c.order == 15 ? images.black_15.get() : images.black.get();
  EXPECT_EQ(view().stone(true, c.order), big_black);
  const SDL_Rect number_box{4, 4, 22, 24};
  EXPECT_EQ(picture_mismatches(screen(), engine_pic, c.first, c.first, number_box), 0);
  // The player's stone shows inside the marker's 3-pixel edge.
  EXPECT_EQ(
      picture_mismatches(screen(), player_pic, c.last, c.last, number_box, {3, 3, s - 6, s - 6}),
      0);
  // The marker: a 3-pixel purple square outline of one spacing, on the last move only.
  for (int t = 0; t < 3; ++t) {
    EXPECT_TRUE(purple(screen(), c.last + t, c.last + s / 2));
    EXPECT_TRUE(purple(screen(), c.last + s - 1 - t, c.last + s / 2));
    EXPECT_TRUE(purple(screen(), c.last + s / 2, c.last + t));
    EXPECT_TRUE(purple(screen(), c.last + s / 2, c.last + s - 1 - t));
  }
  EXPECT_FALSE(purple(screen(), c.last + 3, c.last + s / 2));
  EXPECT_FALSE(purple(screen(), c.last + s, c.last + s / 2));
  EXPECT_FALSE(purple(screen(), c.first, c.first + s / 2));
  // Move numbers 1 and 2, in pink, at the cell corner plus 5.
  for (int corner : {c.first, c.last}) {
    bool pink = false;
    for (int j = corner + 5; j < corner + 25; ++j)
      for (int i = corner + 5; i < corner + 20; ++i) {
        const SDL_Color p = pixel(screen(), i, j);
        pink |= std::abs(p.r - 241) < 30 && std::abs(p.g - 148) < 30 && std::abs(p.b - 194) < 30;
      }
    EXPECT_TRUE(pink) << corner;
  }
}

INSTANTIATE_TEST_SUITE_P(
    BothSides, Stones,
    ::testing::Values(StoneCase{15, true, 20, 566}, StoneCase{15, false, 20, 566},
                      StoneCase{19, true, 25, 565}, StoneCase{19, false, 25, 565},
                      StoneCase{20, true, 25, 576}, StoneCase{20, false, 25, 576}));

TEST_F(Stones, NoMarkerAfterSetUpAndTheOpeningStoneShowsNumberOne) {
  start(19, true);
  draw_frame();
  // The engine's opening stone at the centre carries the marker and the number 1.
  const int corner = 25 + 30 * 9;
  EXPECT_TRUE(purple(screen(), corner, corner + 15));
  SDL_Surface* black_pic = view().stone(true, 19);
  EXPECT_EQ(picture_mismatches(screen(), black_pic, corner, corner, {0, 0, 30, 30}), 0);
  EXPECT_TRUE(anything_but(screen(), corner + 5, corner + 5, 12, 18, pixel(black_pic, 10, 12)));
  end_with(Winner::both);
  click(700, 560);  // RESTART
  start(19, false);
  draw_frame();
  EXPECT_FALSE(purple(screen(), corner, corner + 15));
}

// ---- side panel, buttons, result ----------------------------------------------------------

TEST_F(ShellTest, PanelTextsPictureAndButtons) {
  for (SDL_Keycode k : {SDLK_k, SDLK_e, SDLK_m}) game().key(::Shell::key_press(k));
  start(19, false);
  draw_frame();
  struct Box {
    const char* what;
    int x, y, w, h;
  };
  for (const Box& b : {Box{"Player:", 615, 240, 80, 30}, Box{"name", 615, 280, 50, 30},
                       Box{"AI - 5.7", 615, 420, 80, 26}, Box{"By Kem Dorvel", 620, 20, 140, 23},
                       Box{"TOLM-MARVENT", 615, 460, 150, 26}})
    EXPECT_TRUE(anything_but(screen(), b.x, b.y, b.w, b.h, BACKGROUND)) << b.what;
  EXPECT_EQ(picture_mismatches(screen(), app().images().vs.get(), 650, 320), 0);
  EXPECT_EQ(pixel(screen(), 616, 151), FACE);                          // FF
  EXPECT_EQ(pixel(screen(), 711, 151), FACE);                          // PEACE
  EXPECT_EQ(pixel(screen(), 651, 541), BACKGROUND);                    // no RESTART while playing
  EXPECT_FALSE(anything_but(screen(), 615, 70, 180, 70, BACKGROUND));  // no result
  // Labels in red on the faces.
  EXPECT_TRUE(anything_but(screen(), 615 + 27, 150 + 10, 30, 30, FACE));
  EXPECT_TRUE(anything_but(screen(), 710 + 5, 150 + 8, 70, 30, FACE));

  end_with(Winner::both);
  click(700, 560);  // RESTART, which empties the name
  game().key(::Shell::key_press(SDLK_RETURN));
  draw_frame();
  EXPECT_FALSE(anything_but(screen(), 615, 280, 60, 30, BACKGROUND));
}

struct ResultCase {
  const char* name;
  Winner winner;
  bool engine_black;
  enum { black, white, both } shows;
};

void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class Result : public ShellTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(Result, ShowsTheWinningColourWithTheSmallStonesAndRestart) {
  const ResultCase& c = GetParam();
  start(19, c.engine_black);
  end_with(c.winner);
  draw_frame();
  SDL_Surface* black15 = app().images().black_15.get();
  SDL_Surface* white15 = app().images().white_15.get();
  switch (c.shows) {
    case ResultCase::black:
      EXPECT_EQ(picture_mismatches(screen(), black15, 620, 75), 0);
      EXPECT_TRUE(anything_but(screen(), 670, 77, 60, 35, BACKGROUND));
      break;
    case ResultCase::white:
      EXPECT_EQ(picture_mismatches(screen(), white15, 620, 75), 0);
      EXPECT_TRUE(anything_but(screen(), 670, 77, 60, 35, BACKGROUND));
      break;
    case ResultCase::both:
      EXPECT_EQ(picture_mismatches(screen(), white15, 615, 75), 0);
      EXPECT_EQ(picture_mismatches(screen(), black15, 655, 75), 0);
      EXPECT_TRUE(anything_but(screen(), 695, 75, 90, 35, BACKGROUND));
      break;
  }
  EXPECT_EQ(pixel(screen(), 651, 541), FACE);  // RESTART
  EXPECT_TRUE(anything_but(screen(), 650 + 4, 540 + 8, 90, 30, FACE));
}

INSTANTIATE_TEST_SUITE_P(
    Winners, Result,
    ::testing::Values(ResultCase{"engine_black_fives", Winner::engine, true, ResultCase::black},
                      ResultCase{"player_white_fives", Winner::player, true, ResultCase::white},
                      ResultCase{"player_black_surrenders", Winner::engine, false,
                                 ResultCase::white},
                      ResultCase{"player_black_fives", Winner::player, false, ResultCase::black},
                      ResultCase{"draw", Winner::both, false, ResultCase::both}),
    [](const auto& info) { return std::string(info.param.name); });

// Through the application: the press, then the frame it changed.
TEST_F(ShellTest, SurrenderDrawsTheResultFrameAtOnce) {
  start(20, false);
  const auto press_ff = [] {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 650;
    e.button.y = 170;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    EXPECT_TRUE(app().step(0));
  };
  draw_frame();
  ::Shell::fill(screen(), {1, 2, 3, 255});
  press_ff();  // the engine, white, wins
  EXPECT_EQ(picture_mismatches(screen(), app().images().white_15.get(), 620, 75), 0);
  ::Shell::fill(screen(), {1, 2, 3, 255});
  press_ff();  // nothing happens, nothing is drawn
  EXPECT_EQ(pixel(screen(), 620 + 19, 75 + 19), (SDL_Color{1, 2, 3, 255}));
}

// ---- the start overlay --------------------------------------------------------------------

TEST_F(ShellTest, OverlayDimsEverythingBelowExactlyOutsideTheWhitePanel) {
  type_name("kem");
  view().draw_playing(game(), screen());
  view().draw_buttons(game(), screen());
  ::Shell::Surface below(SDL_ConvertSurface(screen(), screen()->format, 0));
  // The same dimming done by SDL's own blitter, as a second opinion.
  ::Shell::Surface by_sdl(SDL_ConvertSurface(screen(), screen()->format, 0));
  ::Shell::Surface layer = ::Shell::make_surface(800, 620);
  ::Shell::fill(layer.get(), {96, 96, 96, 255});
  SDL_SetSurfaceBlendMode(layer.get(), SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceAlphaMod(layer.get(), 160);
  ::Shell::blit(layer.get(), by_sdl.get(), 0, 0);

  draw_frame();
  int checked = 0;
  for (int y = 0; y < 620; y += 3)
    for (int x = 0; x < 800; x += 3) {
      if (x >= 150 && x < 650 && y >= 155 && y < 505) continue;
      ASSERT_EQ(pixel(screen(), x, y), dimmed(pixel(below.get(), x, y))) << x << "," << y;
      ASSERT_EQ(pixel(screen(), x, y), pixel(by_sdl.get(), x, y)) << x << "," << y;
      ++checked;
    }
  EXPECT_GT(checked, 30000);
  // FF and PEACE lie under the layer; RESTART is not drawn.
  EXPECT_EQ(pixel(screen(), 616, 151), dimmed(FACE));
  EXPECT_EQ(pixel(screen(), 651, 541), dimmed(BACKGROUND));
}

TEST_F(ShellTest, OverlayPanelRuleAndTexts) {
  draw_frame();
  EXPECT_EQ(pixel(screen(), 150, 155), WHITE);
  EXPECT_EQ(pixel(screen(), 649, 504), WHITE);
  EXPECT_EQ(pixel(screen(), 160, 495), WHITE);
  EXPECT_NE(pixel(screen(), 149, 300), WHITE);
  EXPECT_NE(pixel(screen(), 650, 300), WHITE);
  EXPECT_NE(pixel(screen(), 400, 505), WHITE);
  for (int x : {170, 400, 620})
    for (int y : {264, 265, 266}) EXPECT_EQ(pixel(screen(), x, y), BLACK) << x << "," << y;
  EXPECT_EQ(pixel(screen(), 400, 263), WHITE);
  EXPECT_EQ(pixel(screen(), 400, 267), WHITE);
  EXPECT_EQ(pixel(screen(), 169, 265), WHITE);
  EXPECT_EQ(pixel(screen(), 621, 265), WHITE);
  struct Box {
    const char* what;
    int x, y, w, h;
  };
  for (const Box& b :
       {Box{"Please Enter Your Name", 230, 170, 300, 32}, Box{"Choose Side", 310, 275, 150, 32},
        Box{"BLACK", 295, 320, 60, 28}, Box{"WHITE", 425, 320, 60, 28},
        Box{"Choose Standard", 280, 370, 200, 32}, Box{"15 x 15", 190, 420, 80, 28},
        Box{"19 x 19", 350, 420, 80, 28}, Box{"20 x 20", 510, 420, 80, 28},
        Box{"press ENTER to confirm", 270, 470, 200, 24}})
    EXPECT_TRUE(anything_but(screen(), b.x, b.y, b.w, b.h, WHITE)) << b.what;
}

struct OutlineCase {
  int order;
  bool engine_black;
};

void PrintTo(const OutlineCase& c, std::ostream* os) {
  *os << c.order << (c.engine_black ? ", engine black" : ", player black");
}

class Outlines : public ShellTest, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(Outlines, FrameTheChosenSideAndStandard) {
  const OutlineCase& c = GetParam();
  start_screen(c.order, c.engine_black);
  draw_frame();
  const int side_x = c.engine_black ? 420 : 290, other_side = c.engine_black ? 290 : 420;
  for (int t = 0; t < 5; ++t) {
    EXPECT_TRUE(purple(screen(), side_x + t, 335));
    EXPECT_TRUE(purple(screen(), side_x + 79 - t, 335));
    EXPECT_TRUE(purple(screen(), side_x + 40, 310 + t));
    EXPECT_TRUE(purple(screen(), side_x + 40, 359 - t));
  }
  EXPECT_FALSE(purple(screen(), side_x + 5, 335));
  EXPECT_FALSE(purple(screen(), side_x + 80, 335));
  EXPECT_FALSE(purple(screen(), other_side, 335));
  for (int x : {180, 340, 500}) {
    const bool chosen = x == (c.order == 15 ? 180 : c.order == 19 ? 340 : 500);
    EXPECT_EQ(purple(screen(), x, 410), chosen) << x;
    EXPECT_EQ(purple(screen(), x + 119, 459), chosen) << x;
    EXPECT_EQ(purple(screen(), x + 4, 435), chosen) << x;
    EXPECT_FALSE(purple(screen(), x + 5, 435)) << x;
    EXPECT_FALSE(purple(screen(), x + 120, 435)) << x;
  }
}

INSTANTIATE_TEST_SUITE_P(SidesAndStandards, Outlines,
                         ::testing::Values(OutlineCase{15, false}, OutlineCase{19, true},
                                           OutlineCase{20, false}, OutlineCase{20, true}));

// The name line: the name, and the caret right after it while shown.
struct CaretCase {
  const char* name;
  std::string player_name;
};

void PrintTo(const CaretCase& c, std::ostream* os) { *os << c.name; }

class Caret : public ShellTest, public ::testing::WithParamInterface<CaretCase> {
 protected:
  // The right end of what the name line shows, or 0 for nothing.
  static int name_line_end() {
    int end = 0;
    for (int y = 230; y < 262; ++y)
      for (int x = 175; x < 650; ++x)
        if (!(pixel(screen(), x, y) == WHITE)) end = std::max(end, x);
    return end;
  }
};

TEST_P(Caret, BlinksEveryHalfSecondAfterTheName) {
  type_name(GetParam().player_name);
  draw_frame();  // shown
  EXPECT_TRUE(game().caret_shown());
  const int with_caret = name_line_end();
  EXPECT_GT(with_caret, 0);

  test_now += 0.6;
  draw_frame();  // hidden now, by redrawing the name's band alone
  EXPECT_FALSE(game().caret_shown());
  EXPECT_EQ(*game().caret_due_in(), ::Shell::Match::CARET_PHASE);
  const SDL_Rect band = view().changed();
  EXPECT_EQ(band.y, 230);
  EXPECT_EQ(band.h, 80);
  EXPECT_EQ(band.w, 800);
  expect_whole_frame();
  const int without = name_line_end();
  if (GetParam().player_name.empty())
    EXPECT_EQ(without, 0);  // nothing at all
  else
    EXPECT_LT(without, with_caret);

  test_now += 0.3;
  draw_frame();  // too soon: stays hidden
  EXPECT_FALSE(game().caret_shown());
  test_now += 0.3;
  draw_frame();
  EXPECT_TRUE(game().caret_shown());
  EXPECT_EQ(view().changed().h, 80);
  EXPECT_EQ(name_line_end(), with_caret);
  // Any other change paints the whole frame.
  game().key(::Shell::key_press(SDLK_q));
  draw_frame();
  EXPECT_EQ(view().changed().h, 620);

  // Any click on the start screen shows the caret at once.
  test_now += 0.5;
  game().update_caret();
  ASSERT_FALSE(game().caret_shown());
  click(20, 600);
  EXPECT_TRUE(game().caret_shown());
}

INSTANTIATE_TEST_SUITE_P(Names, Caret,
                         ::testing::Values(CaretCase{"empty", ""}, CaretCase{"three", "abc"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, CaretOfAnEmptyNameStandsAtTheLineStart) {
  draw_frame();
  EXPECT_TRUE(anything_but(screen(), 175, 230, 14, 33, WHITE));
  EXPECT_FALSE(anything_but(screen(), 195, 230, 300, 33, WHITE));
}

TEST_F(ShellTest, LongNameRunsOnOverTheDimmedAreaToTheEdge) {
  type_name(std::string(80, 'w'));
  draw_frame();
  // The caret's blinks redraw the band over the dimmed area as well.
  for (int blink = 0; blink < 2; ++blink) {
    test_now += 0.5;
    draw_frame();
    EXPECT_EQ(view().changed().h, 80);
    expect_whole_frame();
  }
  bool dark_near_edge = false;
  for (int y = 235; y < 262; ++y)
    for (int x = 760; x < 800; ++x) dark_near_edge |= pixel(screen(), x, y).r < 40;
  EXPECT_TRUE(dark_near_edge);
}

// An idle frame is not painted again, yet the window holds exactly what a full repaint gives,
// in every state; a change shows in the next frame.
TEST_F(ShellTest, UnchangedFramesAreSkippedWithoutChangingAPixel) {
  auto check_idle_frame_is_whole = [&](const char* state) {
    SCOPED_TRACE(state);
    draw_frame();
    EXPECT_FALSE(draw_frame());  // skipped: nothing changed
    const auto idle = snapshot();
    view().invalidate();
    EXPECT_TRUE(draw_frame());
    EXPECT_TRUE(idle == snapshot());
  };
  type_name("abc");
  check_idle_frame_is_whole("start screen");
  game().key(::Shell::key_press(SDLK_RETURN));
  check_idle_frame_is_whole("game");
  place(3, 4, Board::PLAYER_STONE);
  const auto before = snapshot();
  EXPECT_TRUE(draw_frame());
  EXPECT_FALSE(before == snapshot());  // the new stone shows at once
  check_idle_frame_is_whole("stone placed");
  game().surrender();
  check_idle_frame_is_whole("over");
}

// A record shown: the four step buttons over FF and PEACE, PLAY in RESTART's place, the note.
TEST_F(ShellTest, ReplayFrameShowsTheStepButtonsAndTheNote) {
  game().open_record(Engine::read_record(GOBANG_SOURCE_DIR "/tests/records/own_15x15.psq"));
  draw_frame();
  const ::Shell::Layout& l = app().layout();
  for (const auto* b :
       {&l.first_button, &l.back_button, &l.forward_button, &l.last_button, &l.play_button})
    EXPECT_EQ(pixel(screen(), b->area.x + 1, b->area.y + 1), FACE);
  EXPECT_NE(pixel(screen(), l.surrender_button.area.x + 42, l.surrender_button.area.y + 1),
            FACE);  // the gap between FIRST and BACK
  EXPECT_TRUE(anything_but(screen(), l.note.at.x, l.note.at.y, 100, 16, BACKGROUND));
}

}  // namespace
}  // namespace shell_test
