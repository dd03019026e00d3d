// One whole frame: background, board, stones, side panel, result, buttons and the start overlay.
#include <algorithm>

#include "board/grid.h"
#include "shell/app_state.h"
#include "shell/controller.h"
#include "shell/text.h"

namespace Shell {

namespace {

constexpr SDL_Color BACKGROUND{214, 132, 56, 255};
constexpr SDL_Color LABEL{162, 250, 250, 255};
constexpr SDL_Color BLACK{0, 0, 0, 255};
constexpr SDL_Color GREY{96, 96, 96, 255};
constexpr SDL_Color WHITE{255, 255, 255, 255};
constexpr SDL_Color BLUE{0, 0, 255, 255};
constexpr SDL_Color PURPLE{128, 0, 128, 255};
constexpr Uint8 DIM_OPACITY = 160;
constexpr double CARET_PHASE = 0.5;  // seconds shown, then seconds hidden

// An outline of w x h, 5 pixels wide along its inside edge, on a transparent surface.
Surface make_outline(int w, int h) {
  Surface s = make_surface(w, h);
  fill(s.get(), BLACK);
  set_colour_key(s.get(), BLACK);
  draw_rect_outline(s.get(), 0, 0, w, h, 5, PURPLE);
  return s;
}

}  // namespace

Gobang::FrameInputs Gobang::frame_inputs(const SDL_Surface* target) const {
  FrameInputs in;
  in.target = target;
  in.pixels = target->pixels;
  in.board_version = board_version_;
  in.grid_generation = position->grid().generation();
  std::copy_n(position->grid().cells(), in.cells.size(), in.cells.begin());
  in.grid_number = grid_number;
  in.last_move = last_move;
  in.player_name = player_name;
  in.sysStat = sysStat;
  in.is_shinning = is_shinning;
  in.board_order = position->order();
  in.winner = winner;
  in.is_start = is_start;
  in.is_black = position->engine_plays_black();
  return in;
}

void Gobang::draw(SDL_Surface* target) {
  // An idle game draws the same frame sixty times a second: skip it when nothing it shows has
  // changed and the caret is not due to blink (draw_start's blink test runs only when it draws).
  const bool caret_due = !is_start && now_seconds() - first_shinning_time >= CARET_PHASE;
  if (!caret_due && frame_inputs(target) == last_frame_) return;
  draw_playing(target);
  surrunder->show(target);
  if (sysStat == 1) the_restart->show(target);
  peace->show(target);
  if (!is_start) draw_start(target);
  last_frame_ = frame_inputs(target);
}

void Gobang::draw_playing(SDL_Surface* target) {
  // The background shows only around the board picture, which is opaque.
  const int bw = board->w, bh = board->h;
  fill_rect(target, 0, 0, target->w, y0, BACKGROUND);
  fill_rect(target, 0, y0 + bh, target->w, target->h - y0 - bh, BACKGROUND);
  fill_rect(target, 0, y0, x0, bh, BACKGROUND);
  fill_rect(target, x0 + bw, y0, target->w - x0 - bw, bh, BACKGROUND);
  blit(board.get(), target, x0, y0);
  draw_chess(target);

  const int px = board_width + x0;      // 605, the panel's left edge
  const int py = y0 + GRID_ORIGIN_Y;  // 40, the grid's top
  show_font(target, px + 10, py + 200, "Player:", 30, LABEL);
  show_font(target, px + 10, py + 240, player_name, 30, BLACK);
  blit(vs.get(), target, px + 45, py + 280);
  show_font(target, px + 10, py + 380, "AI - 5.7", 26, LABEL);
  show_font(target, px + 15, py - 20, "By Kem Dorvel", 23, GREY);
  show_font(target, px + 10, py + 420, "TOLM-MARVENT", 26, BLACK);

  if (sysStat != 1) return;
  // The result names the winning colour, not whether the player or the engine won.
  const bool engine_won = winner == Winner::engine, player_won = winner == Winner::player;
  const bool engine_black = position->engine_plays_black();
  if ((engine_won && engine_black) || (player_won && !engine_black)) {
    blit(black_pic_15.get(), target, px + 15, y0 + 60);
    show_font(target, px + 65, y0 + 62, "WIN", 35, BLACK);
  } else if ((player_won && engine_black) || (engine_won && !engine_black)) {
    blit(white_pic_15.get(), target, px + 15, y0 + 60);
    show_font(target, px + 65, y0 + 62, "WIN", 35, BLACK);
  } else if (winner == Winner::both) {
    blit(white_pic_15.get(), target, px + 10, y0 + 60);
    blit(black_pic_15.get(), target, px + 50, y0 + 60);
    show_font(target, px + 90, y0 + 60, "PEACE", 35, BLACK);
  }
}

void Gobang::draw_start(SDL_Surface* target) {
  // The dimming layer over the whole window, then the opaque white panel. Nothing of the layer
  // shows under the panel, so it is blended only around it.
  const SDL_Rect panel{150, 155, 500, 350};
  blend_rect(target, 0, 0, SCREEN_WIDTH, panel.y, GREY, DIM_OPACITY);
  blend_rect(target, 0, panel.y + panel.h, SCREEN_WIDTH, SCREEN_HEIGHT - panel.y - panel.h, GREY,
             DIM_OPACITY);
  blend_rect(target, 0, panel.y, panel.x, panel.h, GREY, DIM_OPACITY);
  blend_rect(target, panel.x + panel.w, panel.y, SCREEN_WIDTH - panel.x - panel.w, panel.h, GREY,
             DIM_OPACITY);
  fill_rect(target, panel.x, panel.y, panel.w, panel.h, WHITE);

  show_font(target, 230, 170, "Please Enter Your Name", 32, BLUE);
  fill_rect(target, 170, 264, 620 - 170 + 1, 3, BLACK);
  show_font(target, 310, 275, "Choose Side", 32, BLUE);
  show_font(target, 295, 320, "BLACK", 28, BLACK);
  show_font(target, 425, 320, "WHITE", 28, BLACK);
  show_font(target, 280, 370, "Choose Standard", 32, BLUE);
  show_font(target, 190, 420, "15 x 15", 28, BLACK);
  show_font(target, 350, 420, "19 x 19", 28, BLACK);
  show_font(target, 510, 420, "20 x 20", 28, BLACK);
  show_font(target, 270, 470, "press ENTER to confirm", 24, GREY);

  const double now = now_seconds();
  if (now - first_shinning_time >= CARET_PHASE) {
    is_shinning = 1 - is_shinning;
    first_shinning_time = now;
  }
  show_font(target, 175, 230, is_shinning ? player_name + "|" : player_name, 32, BLACK);

  blit(make_outline(80, 50).get(), target, position->engine_plays_black() ? 420 : 290, 310);
  const int order = position->order();
  const int standard_x = order == 15 ? 180 : order == 19 ? 340 : 500;
  blit(make_outline(120, 50).get(), target, standard_x, 410);
}

}  // namespace Shell
