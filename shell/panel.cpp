// One whole frame: background, board, stones, side panel, result, buttons and the start overlay.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "board/grid.h"
#include "shell/layout.h"
#include "shell/view.h"

namespace Shell {

namespace {

constexpr SDL_Color BACKGROUND{214, 132, 56, 255};
constexpr SDL_Color LABEL{162, 250, 250, 255};
constexpr SDL_Color BLACK{0, 0, 0, 255};
constexpr SDL_Color GREY{96, 96, 96, 255};
constexpr SDL_Color WHITE{255, 255, 255, 255};
constexpr SDL_Color BLUE{0, 0, 255, 255};
constexpr SDL_Color PURPLE{128, 0, 128, 255};
constexpr SDL_Color BUTTON_FACE{253, 151, 87, 255};
constexpr SDL_Color BUTTON_LABEL{255, 0, 0, 255};
constexpr Uint8 DIM_OPACITY = 160;

// An outline of w x h, 5 pixels wide along its inside edge, on a transparent surface.
Surface make_outline(int w, int h) {
  Surface s = make_surface(w, h);
  fill(s.get(), BLACK);
  set_colour_key(s.get(), BLACK);
  draw_rect_outline(s.get(), 0, 0, w, h, 5, PURPLE);
  return s;
}

void draw_outline(SDL_Surface* target, const SDL_Rect& r) {
  blit(make_outline(r.w, r.h).get(), target, r.x, r.y);
}

}  // namespace

View::View(Text& text, const Images& images)
    : text_(text),
      images_(images),
      board_(make_surface(Layout::BOARD.w, Layout::BOARD.h)),
      surrender_button_(Layout::SURRENDER_BUTTON, BUTTON_FACE, BUTTON_LABEL, text),
      draw_button_(Layout::DRAW_BUTTON, BUTTON_FACE, BUTTON_LABEL, text),
      restart_button_(Layout::RESTART_BUTTON, BUTTON_FACE, BUTTON_LABEL, text),
      undo_button_(Layout::UNDO_BUTTON, BUTTON_FACE, BUTTON_LABEL, text),
      name_band_(make_surface(Layout::NAME_BAND.w, Layout::NAME_BAND.h)) {}

void View::read_inputs(const Match& match, const SDL_Surface* target, FrameInputs& in) {
  in.target = target;
  in.pixels = target->pixels;
  in.setups = match.setups();
  in.grid_generation = match.grid().generation();
  std::copy_n(match.grid().cells(), in.cells.size(), in.cells.begin());
  in.move_numbers = match.move_numbers;
  in.last_move = match.last_move;
  in.player_name.assign(match.player_name);
  in.over = match.over;
  in.caret_shown = match.caret_shown;
  in.order = match.order();
  in.winner = match.winner;
  in.playing = match.playing;
  in.engine_black = match.engine_plays_black();
}

bool View::only_caret_differs(FrameInputs& a, const FrameInputs& b) {
  a.caret_shown = !a.caret_shown;
  const bool same = a == b;
  a.caret_shown = !a.caret_shown;
  return same;
}

bool View::draw(const Match& match, SDL_Surface* target) {
  if (match.setups() != board_setup_ || match.order() != board_order_) draw_board(match);
  read_inputs(match, target, next_frame_);
  if (last_frame_valid_ && next_frame_ == last_frame_) return false;
  if (last_frame_valid_ && name_band_valid_ && only_caret_differs(next_frame_, last_frame_)) {
    blit(name_band_.get(), target, Layout::NAME_BAND.x, Layout::NAME_BAND.y);
    draw_name_line(match, target);
    changed_ = Layout::NAME_BAND;
  } else {
    name_band_valid_ = false;
    draw_playing(match, target);
    draw_buttons(match, target);
    if (!match.playing) draw_start(match, target);
    changed_ = SDL_Rect{0, 0, target->w, target->h};
  }
  std::swap(last_frame_, next_frame_);
  last_frame_valid_ = true;
  return true;
}

void View::draw_buttons(const Match& match, SDL_Surface* target) const {
  surrender_button_.show(target);
  if (match.over) restart_button_.show(target);
  draw_button_.show(target);
  if (match.options().undo) undo_button_.show(target);
}

void View::draw_playing(const Match& match, SDL_Surface* target) {
  if (match.setups() != board_setup_ || match.order() != board_order_) draw_board(match);
  // The background shows only around the board picture, which is opaque.
  const int x0 = Layout::BOARD.x, y0 = Layout::BOARD.y, bw = board_->w, bh = board_->h;
  fill_rect(target, 0, 0, target->w, y0, BACKGROUND);
  fill_rect(target, 0, y0 + bh, target->w, target->h - y0 - bh, BACKGROUND);
  fill_rect(target, 0, y0, x0, bh, BACKGROUND);
  fill_rect(target, x0 + bw, y0, target->w - x0 - bw, bh, BACKGROUND);
  blit(board_.get(), target, x0, y0);
  draw_stones(match, target);

  const int px = Layout::BOARD.x + Layout::BOARD.w;  // 605, the panel's left edge
  const int py = y0 + Layout::GRID_ORIGIN;           // 40, the grid's top
  text_.draw_text(target, px + 10, py + 200, "Player:", 30, LABEL);
  text_.draw_text(target, px + 10, py + 240, match.player_name, 30, BLACK);
  blit(images_.vs.get(), target, px + 45, py + 280);
  text_.draw_text(target, px + 10, py + 380, "AI - 5.7", 26, LABEL);
  text_.draw_text(target, px + 15, py - 20, "By Kem Dorvel", 23, GREY);
  text_.draw_text(target, px + 10, py + 420, "TOLM-MARVENT", 26, BLACK);

  if (!match.over) return;
  // The result names the winning colour, not whether the player or the engine won.
  const bool engine_black = match.engine_plays_black();
  const bool engine_won = match.winner == Winner::engine,
             player_won = match.winner == Winner::player;
  SDL_Surface* black_15 = images_.black_15.get();
  SDL_Surface* white_15 = images_.white_15.get();
  if ((engine_won && engine_black) || (player_won && !engine_black)) {
    blit(black_15, target, px + 15, y0 + 60);
    text_.draw_text(target, px + 65, y0 + 62, "WIN", 35, BLACK);
  } else if ((player_won && engine_black) || (engine_won && !engine_black)) {
    blit(white_15, target, px + 15, y0 + 60);
    text_.draw_text(target, px + 65, y0 + 62, "WIN", 35, BLACK);
  } else if (match.winner == Winner::both) {
    blit(white_15, target, px + 10, y0 + 60);
    blit(black_15, target, px + 50, y0 + 60);
    text_.draw_text(target, px + 90, y0 + 60, "PEACE", 35, BLACK);
  }
}

void View::draw_name_line(const Match& match, SDL_Surface* target) {
  // Kept between frames, so that a long name is not copied into fresh memory every frame.
  name_line_.assign(match.player_name);
  if (match.caret_shown) name_line_ += '|';
  text_.draw_text(target, Layout::NAME_LINE.x, Layout::NAME_LINE.y, name_line_, 32, BLACK);
}

void View::draw_start(const Match& match, SDL_Surface* target) {
  // The dimming layer over the whole window, then the opaque white panel. Nothing of the layer
  // shows under the panel, so it is blended only around it.
  const SDL_Rect panel = Layout::START_PANEL;
  const int width = Layout::WINDOW_WIDTH, height = Layout::WINDOW_HEIGHT;
  blend_rect(target, 0, 0, width, panel.y, GREY, DIM_OPACITY);
  blend_rect(target, 0, panel.y + panel.h, width, height - panel.y - panel.h, GREY, DIM_OPACITY);
  blend_rect(target, 0, panel.y, panel.x, panel.h, GREY, DIM_OPACITY);
  blend_rect(target, panel.x + panel.w, panel.y, width - panel.x - panel.w, panel.h, GREY,
             DIM_OPACITY);
  fill_rect(target, panel.x, panel.y, panel.w, panel.h, WHITE);

  const auto label = [&](const Layout::Option& option) {
    text_.draw_text(target, option.label_at.x, option.label_at.y, option.label, 28, BLACK);
  };
  text_.draw_text(target, 230, 170, "Please Enter Your Name", 32, BLUE);
  fill_rect(target, 170, 264, 620 - 170 + 1, 3, BLACK);
  text_.draw_text(target, 310, 275, "Choose Side", 32, BLUE);
  label(Layout::PLAYER_BLACK);
  label(Layout::PLAYER_WHITE);
  text_.draw_text(target, 280, 370, "Choose Standard", 32, BLUE);
  label(Layout::STANDARD_15);
  label(Layout::STANDARD_19);
  label(Layout::STANDARD_20);
  text_.draw_text(target, 270, 470, "press ENTER to confirm", 24, GREY);

  // Everything in the name band is drawn by now, but the name itself.
  SDL_Rect band = Layout::NAME_BAND;
  if (SDL_BlitSurface(target, &band, name_band_.get(), nullptr) != 0)
    throw std::runtime_error(std::string("cannot keep the name band: ") + SDL_GetError());
  name_band_valid_ = true;
  draw_name_line(match, target);

  draw_outline(target, match.engine_plays_black() ? Layout::PLAYER_WHITE.outline
                                                  : Layout::PLAYER_BLACK.outline);
  const int order = match.order();
  draw_outline(target, order == 15   ? Layout::STANDARD_15.outline
                       : order == 19 ? Layout::STANDARD_19.outline
                                     : Layout::STANDARD_20.outline);
}

}  // namespace Shell
