// The match controller: start screen, turns, end of game and restart, and the drawing state that
// the board and panel drawing read.
#pragma once
#include <SDL.h>

#include <array>
#include <optional>
#include <string>

#include "board/grid.h"
#include "shell/surface.h"

namespace Shell {

// Who ended the game. The two stone codes keep their cell-code values.
enum class Winner { none = 0, engine = Board::ENGINE_STONE, player = Board::PLAYER_STONE, both };

// The line written after every engine stone: 34 em dashes, then four empty lines.
inline constexpr const char* SEPARATOR =
    "\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014"
    "\u2014"
    "\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014"
    "\u2014"
    "\u2014\u2014\n\n\n\n\n";

class Gobang {
 public:
  Gobang();

  // Prepares the tables, images, marker, caret, grid and board picture of the current standard.
  void draw_init();
  void grid_init();
  // Places a stone of cell code `color` at column x, row y, with the next move number.
  void add_step(int x, int y, int color);
  // A left-button press at window pixel (mx, my).
  void mouse_down(int mx, int my);
  // A key press, by key code.
  void eventkey(SDL_Keycode key);

  // Drawing (board_drawing.cpp, panel.cpp).
  void draw_board();
  void draw_chess(SDL_Surface* target);
  void draw(SDL_Surface* target);
  void draw_playing(SDL_Surface* target);
  void draw_start(SDL_Surface* target);

  Surface board;  // the grid picture, redrawn by draw_init
  int x0 = 15, y0 = 15;
  int sysStat = 0;  // 1 once the game is over
  Winner winner = Winner::none;
  SDL_Surface* black_pic = nullptr;  // stones of the current standard (program-wide images)
  SDL_Surface* white_pic = nullptr;
  Surface last_move_box;
  double first_shinning_time = 0;  // seconds; the caret's last change
  int is_shinning = 1;
  std::optional<Board::Cell> last_move;
  std::array<std::array<int, Board::MAX_ORDER>, Board::MAX_ORDER> grid_number{};
  std::string player_name;
  bool is_start = false;  // false while the start screen shows

  // Forgets the last frame drawn, so that the next draw() paints every pixel again (benchmarks).
  void invalidate_frame() { last_frame_ = FrameInputs{}; }

 private:
  // Everything a frame's pixels depend on besides the fixed images, buttons and fonts. When it
  // has not changed since the last frame drawn into the same target, that target (written only
  // by draw) already holds exactly this frame, and drawing it again would change no pixel.
  struct FrameInputs {
    const SDL_Surface* target = nullptr;
    const void* pixels = nullptr;
    uint64_t board_version = 0;
    uint64_t grid_generation = 0;
    std::array<int8_t, Board::MAX_ORDER * Board::MAX_ORDER> cells{};
    std::array<std::array<int, Board::MAX_ORDER>, Board::MAX_ORDER> grid_number{};
    std::optional<Board::Cell> last_move;
    std::string player_name;
    int sysStat = 0, is_shinning = 0, board_order = 0;
    Winner winner = Winner::none;
    bool is_start = false, is_black = false;
    bool operator==(const FrameInputs&) const = default;
  };
  FrameInputs frame_inputs(const SDL_Surface* target) const;
  FrameInputs last_frame_;
  uint64_t board_version_ = 0;  // counts the repaints of `board`

  // The player's stone at (col, row) and the engine's answer.
  void play_turn(int col, int row);
  void end_game(Winner w);
};

// Button actions.
void surrunder_click();
void peace_click();
void restart();

// Seconds on a steady clock.
double steady_seconds();
// The wall clock of the caret: steady_seconds, or a test's own clock.
extern double (*now_seconds)();


}  // namespace Shell
