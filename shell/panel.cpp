// One whole frame: background, board, stones, side panel, result, buttons and the start overlay.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "board/grid.h"
#include "engine/driver.h"
#include "shell/layout.h"
#include "shell/palette.h"
#include "shell/view.h"

namespace Shell {

namespace {

// An outline of w x h, `width` pixels wide along its inside edge, on a transparent surface.
Surface make_outline(int w, int h, int width) {
  Surface s = make_surface(w, h);
  // The surface starts filled with the key colour, which a blit skips, so only the frame itself
  // reaches the target. OUTLINE has to differ from OUTLINE_KEY, or the frame would be skipped as
  // well.
  fill(s.get(), Palette::OUTLINE_KEY);
  set_colour_key(s.get(), Palette::OUTLINE_KEY);
  draw_rect_outline(s.get(), 0, 0, w, h, width, Palette::OUTLINE);
  return s;
}

void draw_outline(SDL_Surface* target, const Layout::Rect& r, int width) {
  blit(make_outline(r.w, r.h, width).get(), target, r.x, r.y);
}

void draw_label(Text& text, SDL_Surface* target, const Layout::Label& label, std::string_view s,
                SDL_Color colour) {
  text.draw_text(target, label.at.x, label.at.y, s, label.size, colour);
}

SDL_Rect sdl_rect(const Layout::Rect& r) { return SDL_Rect{r.x, r.y, r.w, r.h}; }

}  // namespace

// The surrender and draw controls each get a second, faded button over the same rectangle;
// draw_buttons shows one or the other.
View::View(Text& text, const Images& images, const Layout& layout)
    : text_(text),
      images_(images),
      layout_(layout),
      board_(make_surface(layout.board.w, layout.board.h)),
      surrender_button_(layout.surrender_button, Palette::BUTTON_FACE, Palette::BUTTON_LABEL, text),
      draw_button_(layout.draw_button, Palette::BUTTON_FACE, Palette::BUTTON_LABEL, text),
      restart_button_(layout.restart_button, Palette::BUTTON_FACE, Palette::BUTTON_LABEL, text),
      undo_button_(layout.undo_button, Palette::BUTTON_FACE, Palette::OPTION_LABEL, text),
      first_button_(layout.first_button, Palette::BUTTON_FACE, Palette::BUTTON_LABEL, text),
      back_button_(layout.back_button, Palette::BUTTON_FACE, Palette::BUTTON_LABEL, text),
      forward_button_(layout.forward_button, Palette::BUTTON_FACE, Palette::BUTTON_LABEL, text),
      last_button_(layout.last_button, Palette::BUTTON_FACE, Palette::BUTTON_LABEL, text),
      play_button_(layout.play_button, Palette::BUTTON_FACE, Palette::BUTTON_LABEL, text),
      hint_button_(layout.hint_button, Palette::BUTTON_FACE, Palette::OPTION_LABEL, text),
      surrender_disabled_(layout.surrender_button, Palette::DISABLED_FACE, Palette::DISABLED_LABEL,
                          text),
      draw_disabled_(layout.draw_button, Palette::DISABLED_FACE, Palette::DISABLED_LABEL, text),
      yes_button_(layout.yes_button, Palette::BUTTON_FACE, Palette::OPTION_LABEL, text),
      no_button_(layout.no_button, Palette::BUTTON_FACE, Palette::OPTION_LABEL, text),
      options_button_(layout.options_button, Palette::BUTTON_FACE, Palette::OPTION_LABEL, text),
      options_done_(layout.options_done, Palette::BUTTON_FACE, Palette::OPTION_LABEL, text),
      name_band_(make_surface(layout.name_band.w, layout.name_band.h)) {}

// Collects what a frame is drawn from into one value that draw() compares with the last frame's. A
// drawing method that comes to depend on something new in the match needs it added here, or a
// change in that alone would leave the old picture standing.
void View::read_inputs(const Match& match, const SDL_Surface* target, FrameInputs& in) {
  // The surface and its pixel memory count as inputs, since a new or reallocated target does not
  // hold the last frame and needs a full draw.
  in.target = target;
  in.pixels = target->pixels;
  in.setups = match.setups();
  const Board::Grid& grid = match.game().position().grid();
  in.grid_generation = grid.generation();
  std::copy_n(grid.cells(), in.cells.size(), in.cells.begin());
  const Engine::Game& game = match.game();
  number_moves(game, in.move_numbers);
  // After the swap in draw(), this value still holds an older frame, so the move is cleared first;
  // a game without moves would otherwise keep a stale one.
  in.last_move.reset();
  if (!game.moves().empty()) in.last_move = game.moves().back().cell;
  in.hint = match.hint();
  in.mode = match.mode();
  in.player_name.assign(match.player_name());
  in.over = game.over();
  in.caret_shown = match.caret_shown();
  in.order = game.order();
  in.winner = game.winner();
  in.engine_black = game.engine_plays_black();
  in.note.assign(match.note());
  in.status = match.options().status;
  in.confirm = match.options().confirm;
  in.draw_declined = match.draw_declined();
  in.question = match.question();
  in.five = game.winning_line();
  in.next_options = match.next_options();
  in.settings_error.assign(match.settings_error());
  in.level = match.options().any_play_option() ? match.options().level : 0;
}

// Turns a's caret over, compares, and turns it back, so a ends as it came. Equality after the turn
// means the caret was the one difference; two wholly equal frames give false.
bool View::only_caret_differs(FrameInputs& a, const FrameInputs& b) {
  a.caret_shown = !a.caret_shown;
  const bool same = a == b;
  a.caret_shown = !a.caret_shown;
  return same;
}

// Returns false when the target already shows this frame, else true with changed_ set to the
// rectangle redrawn. A blinking caret redraws just the name band, any other change the whole
// window. Both short ways rely on the target still holding the last frame, so it must not be drawn
// on between calls.
bool View::draw(const Match& match, SDL_Surface* target) {
  if (match.setups() != board_setup_ || match.game().order() != board_order_) draw_board(match);
  read_inputs(match, target, next_frame_);
  if (last_frame_valid_ && next_frame_ == last_frame_) return false;
  // The kept band covers the old name and caret, and the name line is then drawn over it afresh.
  if (last_frame_valid_ && name_band_valid_ && only_caret_differs(next_frame_, last_frame_)) {
    blit(name_band_.get(), target, layout_.name_band.x, layout_.name_band.y);
    draw_name_line(match, target);
    changed_ = sdl_rect(layout_.name_band);
  } else {
    // draw_start sets this again once it has kept a new band. Until then a caret change takes the
    // full way, rather than paste a band from an older picture.
    name_band_valid_ = false;
    draw_playing(match, target);
    draw_buttons(match, target);
    if (match.mode() == Mode::question) draw_question(match, target);
    if (match.mode() == Mode::start) draw_start(match, target);
    if (match.mode() == Mode::options) draw_options(match, target);
    changed_ = SDL_Rect{0, 0, target->w, target->h};
  }
  // Swapping lets both frames keep their string memory for reuse. It comes after the drawing, so a
  // frame that threw halfway is not taken for one already shown.
  std::swap(last_frame_, next_frame_);
  last_frame_valid_ = true;
  return true;
}

void View::draw_buttons(const Match& match, SDL_Surface* target) const {
  const Controls controls = match.controls();
  if (controls.replay != ControlState::hidden)
    for (const Button* b :
         {&first_button_, &back_button_, &forward_button_, &last_button_, &play_button_})
      b->show(target);
  // A control without a faded button is drawn with its ordinary one even in the faded state, as
  // the first test needs both; just the hidden state draws nothing.
  const auto show = [&](ControlState state, const Button& button, const Button* faded) {
    if (state == ControlState::faded && faded)
      faded->show(target);
    else if (state != ControlState::hidden)
      button.show(target);
  };
  show(controls.surrender, surrender_button_, &surrender_disabled_);
  show(controls.restart, restart_button_, nullptr);
  show(controls.draw, draw_button_, &draw_disabled_);
  show(controls.undo, undo_button_, nullptr);
  show(controls.hint, hint_button_, nullptr);
}

void View::draw_playing(const Match& match, SDL_Surface* target) {
  if (match.setups() != board_setup_ || match.game().order() != board_order_) draw_board(match);
  // The background shows only around the board picture, which is opaque.
  const int x0 = layout_.board.x, y0 = layout_.board.y, bw = board_->w, bh = board_->h;
  // Four strips around the board that do not overlap, so no pixel is filled twice. A 600 x 600
  // board at 10,10 on an 800 x 620 target leaves 800 x 10 above, 800 x 10 below, 10 x 600 on the
  // left and 190 x 600 on the right.
  fill_rect(target, 0, 0, target->w, y0, Palette::PANEL);
  fill_rect(target, 0, y0 + bh, target->w, target->h - y0 - bh, Palette::PANEL);
  fill_rect(target, 0, y0, x0, bh, Palette::PANEL);
  fill_rect(target, x0 + bw, y0, target->w - x0 - bw, bh, Palette::PANEL);
  blit(board_.get(), target, x0, y0);
  draw_stones(match, target);

  const Layout& l = layout_;
  draw_label(text_, target, l.player_heading, "Player:", Palette::PANEL_HEADING);
  draw_label(text_, target, l.player_name, match.player_name(), Palette::INK);
  blit(images_.vs.get(), target, l.vs.x, l.vs.y);
  draw_label(text_, target, l.engine_name, "AI - 5.7", Palette::PANEL_HEADING);
  // With a play option on, a level other than the full default is named.
  if (match.options().any_play_option() && match.options().level != Engine::DEFAULT_LEVEL)
    draw_label(text_, target, l.level, "Level " + std::to_string(match.options().level),
               Palette::INK);
  draw_label(text_, target, l.author, "By Kem Dorvel", Palette::QUIET);
  draw_label(text_, target, l.title, "TOLM-MARVENT", Palette::INK);
  // While a hint is searched its note stands in the note's place.
  if (match.mode() == Mode::hinting)
    draw_label(text_, target, l.hint_note, "HINT: searching", Palette::INK);
  else
    draw_note(match, target);

  if (match.options().status || match.options().confirm) draw_status(match, target);
  const Engine::Game& game = match.game();
  // With the status option on, draw_status has been called above and the stone and word below are
  // left out.
  if (!game.over() || match.options().status) return;
  // The result names the winning colour, not whether the player or the engine won.
  const bool engine_black = game.engine_plays_black();
  const bool engine_won = game.winner() == Winner::engine,
             player_won = game.winner() == Winner::player;
  SDL_Surface* black_15 = images_.black_15.get();
  SDL_Surface* white_15 = images_.white_15.get();
  // The winner is given as player or engine and has to be turned into a colour: the engine winning
  // as black and the player winning against a white engine both show the black stone.
  if ((engine_won && engine_black) || (player_won && !engine_black)) {
    blit(black_15, target, l.winner_stone.x, l.winner_stone.y);
    draw_label(text_, target, l.win, "WIN", Palette::INK);
  } else if ((player_won && engine_black) || (engine_won && !engine_black)) {
    blit(white_15, target, l.winner_stone.x, l.winner_stone.y);
    draw_label(text_, target, l.win, "WIN", Palette::INK);
  } else if (game.winner() == Winner::both) {
    blit(white_15, target, l.draw_white_stone.x, l.draw_white_stone.y);
    blit(black_15, target, l.draw_black_stone.x, l.draw_black_stone.y);
    draw_label(text_, target, l.peace, "PEACE", Palette::INK);
  }
}

void View::draw_note(const Match& match, SDL_Surface* target) {
  // A settings file that could not be written is said where nothing else is.
  const std::string& note = match.note().empty() ? match.settings_error() : match.note();
  const Layout::Label& at = layout_.note;
  // Each line of the note wrapped at its blanks to the panel's width; a note that would take
  // more than two lines is drawn smaller, down to the size where it takes two.
  const int width = layout_.width - at.at.x - layout_.note_margin;
  int size = at.size, line_height = layout_.note_line_height;
  std::vector<std::string> lines;
  // The whole note is wrapped again at each size tried. At the smallest size the loop stops
  // whatever the count, so a long note can still take more than two lines, and they are all drawn.
  for (;;) {
    lines.clear();
    // The <= gives a note that ends in a line break one more, empty line: for "a\n" the second
    // round has start 2, equal to the size, and wraps an empty text. An empty note gives no lines.
    for (size_t start = 0; start <= note.size() && !note.empty();) {
      size_t end = note.find('\n', start);
      if (end == std::string::npos) end = note.size();
      wrap(std::string_view(note).substr(start, end - start), width, size, lines);
      start = end + 1;
    }
    if (lines.size() <= 2 || size <= layout_.note_smallest) break;
    --size;
    line_height = size + 1;
  }
  int y = at.at.y;
  for (const std::string& line : lines) {
    text_.draw_text(target, at.at.x, y, line, size, Palette::INK);
    y += line_height;
  }
}

// Greedy wrapping: a word joins the current line while both together measure no more than width,
// else it starts the next one. A single word wider than width gets a line to itself and is not
// cut. Lines are appended, so draw_note can collect several paragraphs in one list.
void View::wrap(std::string_view text, int width, int size, std::vector<std::string>& lines) {
  std::string line;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find(' ', i);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(i, end - i);
    std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (!line.empty() && text_.width_of(longer, size) > width) {
      lines.push_back(line);
      line = std::string(word);
    } else {
      line = std::move(longer);
    }
    i = end + 1;
  }
  // Empty text still yields one empty line, which keeps a blank line of the note in place.
  if (!line.empty() || text.empty()) lines.push_back(line);
}

// Erases nothing, so the band under it must be free of the old name: draw_start calls it on a
// fresh panel, draw() after putting the kept band back.
void View::draw_name_line(const Match& match, SDL_Surface* target) {
  // Kept between frames, so that a long name is not copied into fresh memory every frame.
  name_line_.assign(match.player_name());
  if (match.caret_shown()) name_line_ += '|';
  draw_label(text_, target, layout_.name_line, name_line_, Palette::INK);
}

// The strips must not overlap, or the shared pixels would be dimmed twice. A 400 x 300 panel at
// 200,150 in an 800 x 620 window gives 800 x 150 above, 800 x 170 below and 200 x 300 on either
// side.
void View::dim_around(const Layout::Rect& panel, SDL_Surface* target) const {
  const int width = layout_.width, height = layout_.height;
  blend_rect(target, 0, 0, width, panel.y, Palette::DIMMING, Palette::DIM_OPACITY);
  blend_rect(target, 0, panel.y + panel.h, width, height - panel.y - panel.h, Palette::DIMMING,
             Palette::DIM_OPACITY);
  blend_rect(target, 0, panel.y, panel.x, panel.h, Palette::DIMMING, Palette::DIM_OPACITY);
  blend_rect(target, panel.x + panel.w, panel.y, width - panel.x - panel.w, panel.h,
             Palette::DIMMING, Palette::DIM_OPACITY);
  fill_rect(target, panel.x, panel.y, panel.w, panel.h, Palette::PAPER);
}

// Blends into the picture already on the target, so it has to follow a fresh draw_playing; run
// over its own result it would dim the surroundings again.
void View::draw_start(const Match& match, SDL_Surface* target) {
  // The dimming layer over the whole window, then the opaque white panel. Nothing of the layer
  // shows under the panel, so it is blended only around it.
  const Layout& l = layout_;
  dim_around(l.start_panel, target);

  const auto label = [&](const Layout::Option& option) {
    draw_label(text_, target, option.label, option.text, Palette::INK);
  };
  draw_label(text_, target, l.name_prompt, "Please Enter Your Name", Palette::PROMPT);
  fill_rect(target, l.name_rule.x, l.name_rule.y, l.name_rule.w, l.name_rule.h, Palette::INK);
  draw_label(text_, target, l.side_heading, "Choose Side", Palette::PROMPT);
  label(l.player_black);
  label(l.player_white);
  draw_label(text_, target, l.standard_heading, "Choose Standard", Palette::PROMPT);
  label(l.standard_15);
  label(l.standard_19);
  label(l.standard_20);
  draw_label(text_, target, l.confirm_hint, "press ENTER to confirm", Palette::QUIET);

  // Everything in the name band is drawn by now, but the name itself.
  SDL_Rect band = sdl_rect(l.name_band);
  // This copy is what draw() puts back when the caret blinks. The outlines and the button drawn
  // after it have to stay outside the band, or the next blink would wipe them off.
  if (SDL_BlitSurface(target, &band, name_band_.get(), nullptr) != 0)
    throw std::runtime_error(std::string("cannot keep the name band: ") + SDL_GetError());
  name_band_valid_ = true;
  draw_name_line(match, target);

  // The outline marks the player's side, which is the opposite of the engine's.
  draw_outline(target,
               match.game().engine_plays_black() ? l.player_white.outline : l.player_black.outline,
               l.outline_width);
  const int order = match.game().order();
  draw_outline(target,
               order == 15   ? l.standard_15.outline
               : order == 19 ? l.standard_19.outline
                             : l.standard_20.outline,
               l.outline_width);
  if (live(match.controls().options)) options_button_.show(target);
}

}  // namespace Shell
