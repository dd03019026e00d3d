// The options screen: a panel over the dimmed window with a row a setting, the chosen choice
// outlined, what the choices apply to, a settings file that cannot be written, and DONE.
#include <string>
#include <vector>

#include "shell/layout.h"
#include "shell/options_screen.h"
#include "shell/palette.h"
#include "shell/view.h"

namespace Shell {

void View::draw_options(const Match& match, SDL_Surface* target) {
  const Layout& l = layout_;
  dim_around(l.options_panel, target);
  const auto words = [&](const Layout::Label& label, std::string_view s, SDL_Color colour) {
    text_.draw_text(target, label.at.x, label.at.y, s, label.size, colour);
  };
  words(l.options_title, "Options", Palette::PROMPT);
  const PlayOptions& next = match.next_options();
  const int size = l.options_choice_text_size;
  for (size_t row = 0; row < OptionsScreen::ROWS.size(); ++row) {
    const OptionsScreen::Row r = OptionsScreen::ROWS[row];
    words(l.options_row_title(int(row)), OptionsScreen::title(r), Palette::INK);
    const std::vector<std::string> choices = OptionsScreen::choices(r);
    const int chosen = OptionsScreen::chosen(next, r);
    for (size_t i = 0; i < choices.size(); ++i) {
      const Layout::Rect box = l.options_choice(int(row), int(i));
      // Each choice centred in its box.
      const int w = text_.width_of(choices[i], size);
      text_.draw_text(target, box.x + (box.w - w) / 2, box.y + (box.h - size) / 2 - size / 8,
                      choices[i], size, Palette::INK);
      if (int(i) == chosen)
        draw_rect_outline(target, box.x, box.y, box.w, box.h, l.question_border, Palette::OUTLINE);
    }
  }
  words(l.options_note, "The next game plays with these; the scale changes at once.",
        Palette::QUIET);
  // A path and a reason can be long: wrapped short of DONE.
  std::vector<std::string> lines;
  if (!match.settings_error().empty())
    wrap(match.settings_error(), l.options_done.area.x - l.options_error.at.x,
         l.options_error.size, lines);
  int y = l.options_error.at.y;
  for (const std::string& line : lines) {
    text_.draw_text(target, l.options_error.at.x, y, line, l.options_error.size, Palette::WARNING);
    y += l.options_error.size + 1;
  }
  options_done_.show(target);
}

}  // namespace Shell
