// Texts drawn only with a play option are legible: a contrast of at least 4.5 : 1 with what lies
// behind them, measured from the palette by the WCAG formula.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "shell/palette.h"

namespace {

double luminance(SDL_Color c) {
  const auto linear = [](Uint8 v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(SDL_Color a, SDL_Color b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Palette, TextsOfThePlayOptionsHaveContrast) {
  namespace P = Shell::Palette;
  struct Case {
    const char* what;
    SDL_Color text, behind;
  };
  const Case cases[] = {
      {"UNDO, HINT, Yes and No, OPTIONS and DONE", P::OPTION_LABEL, P::BUTTON_FACE},
      {"FF and PEACE faded", P::DISABLED_LABEL, P::DISABLED_FACE},
      {"status words, notes, a declined draw", P::INK, P::PANEL},
      {"the question", P::INK, P::PAPER},
      {"the options screen's title", P::PROMPT, P::PAPER},
      {"the options screen's rows and choices", P::INK, P::PAPER},
      {"the options screen's note", P::QUIET, P::PAPER},
      {"settings that cannot be saved", P::WARNING, P::PAPER},
      {"the chosen option's outline", P::OUTLINE, P::PAPER},
  };
  for (const Case& c : cases) EXPECT_GE(contrast(c.text, c.behind), 4.5) << c.what;
  // The formula itself: black on white is 21 : 1, and the plain game's red labels on orange
  // measure 1.85 : 1, well short of what the texts above must reach.
  EXPECT_NEAR(contrast(P::INK, P::PAPER), 21, 1e-9);
  EXPECT_NEAR(contrast(P::BUTTON_LABEL, P::BUTTON_FACE), 1.85, 0.01);
}

}  // namespace
