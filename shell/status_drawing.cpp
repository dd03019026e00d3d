// What the status and confirm options add to the side panel and the board: the state of the
// game, the result in words, a declined draw offer and the question before resigning or offering
// a draw.
#include "shell/layout.h"
#include "shell/palette.h"
#include "shell/view.h"

namespace Shell {

void View::draw_status(const Match& match, SDL_Surface* target) {
  // A record being replayed has no turn and no result of its own; under the start and options
  // screens no game is under way.
  if (match.mode() == Mode::start || match.mode() == Mode::options ||
      match.mode() == Mode::viewing)
    return;
  const Engine::Game& game = match.game();
  const Layout& l = layout_;
  const auto words = [&](const Layout::Label& label, const char* s) {
    text_.draw_text(target, label.at.x, label.at.y, s, label.size, Palette::INK);
  };
  if (match.options().status) {
    // The stones are those of the result, whatever the board's standard.
    const bool engine_black = game.engine_plays_black();
    if (!game.over()) {
      // Whose turn it is, by the colour of that side's stones: the side the words speak of.
      const bool thinking = match.mode() == Mode::thinking;
      blit(stone(thinking == engine_black, 15), target, l.status_stone.x, l.status_stone.y);
      words(l.status, thinking ? "Thinking" : "Your move");
    } else if (game.winner() == Winner::both) {
      blit(stone(false, 15), target, l.draw_white_stone.x, l.draw_white_stone.y);
      blit(stone(true, 15), target, l.draw_black_stone.x, l.draw_black_stone.y);
      words(l.draw_words, "Draw");
    } else {
      // The stone is the side the words speak of: the player, who won or lost.
      const bool engine_won = game.winner() == Winner::engine;
      blit(stone(!engine_black, 15), target, l.winner_stone.x, l.winner_stone.y);
      words(l.result_words, engine_won ? "You lose" : "You win");
    }
  }
  if (match.options().confirm && match.draw_declined() && !game.over())
    words(l.declined, "Draw declined");
}

void View::draw_question(const Match& match, SDL_Surface* target) {
  const Layout& l = layout_;
  const Layout::Rect& box = l.question_box;
  fill_rect(target, box.x, box.y, box.w, box.h, Palette::PAPER);
  draw_rect_outline(target, box.x, box.y, box.w, box.h, l.question_border, Palette::OUTLINE);
  const Match::Question asked = match.question();
  const char* question = asked == Match::Question::resign ? "Resign this game?"
                         : asked == Match::Question::draw ? "Offer a draw?"
                                                          : "Leave this game?";
  const int width = text_.width_of(question, l.question.size);
  text_.draw_text(target, l.question.at.x - width / 2, l.question.at.y, question, l.question.size,
                  Palette::INK);
  yes_button_.show(target);
  no_button_.show(target);
}

}  // namespace Shell
