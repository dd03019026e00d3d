// Draws what the match holds into a surface: board picture, stones, panel, buttons, the result
// and the start screen. Frames are drawn only when something they show has changed.
#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/grid.h"
#include "shell/button.h"
#include "shell/layout.h"
#include "shell/match.h"
#include "shell/surface.h"
#include "shell/text.h"

namespace Shell {

// The pictures loaded at start-up.
struct Images {
  Surface white, black;        // stones of the 19 x 19 board, and of the 20 x 20 at scale 1
  Surface white_15, black_15;  // stones of the 15 x 15 board and of the result
  Surface vs;
  // Stones of the 20 x 20 board where they differ from the 19 x 19's (at other scales the two
  // spacings put the intersection a pixel apart); empty at scale 1.
  Surface white_20, black_20;
};

class View {
 public:
  // Draws everything where `layout` puts it; the layout outlives the view.
  View(Text& text, const Images& images, const Layout& layout);

  // Draws the match's frame into target, unless target already holds exactly that frame (it
  // was the last one drawn there). Returns whether anything was drawn.
  bool draw(const Match& match, SDL_Surface* target);
  // The part of the target the last draw changed: the whole of it, or only the name band when
  // nothing but the caret changed.
  const SDL_Rect& changed() const { return changed_; }
  // Forgets the last frame drawn, so that the next draw paints every pixel again.
  void invalidate() { last_frame_valid_ = name_band_valid_ = false; }

  // The frame's layers, for tests that look at one of them.
  void draw_playing(const Match& match, SDL_Surface* target);
  void draw_buttons(const Match& match, SDL_Surface* target) const;
  void draw_start(const Match& match, SDL_Surface* target);

  // The stone picture of a colour on the board of `order`.
  SDL_Surface* stone(bool black, int order) const;

 private:
  using MoveNumbers = std::array<std::array<int, Board::MAX_ORDER>, Board::MAX_ORDER>;
  // Everything a frame's pixels depend on besides the fixed images, buttons and fonts. When it
  // has not changed since the last frame drawn into the same target, that target (written only
  // by draw) already holds exactly this frame, and drawing it again would change no pixel.
  struct FrameInputs {
    const SDL_Surface* target = nullptr;
    const void* pixels = nullptr;
    std::uint64_t setups = 0;
    std::uint64_t grid_generation = 0;
    std::array<int8_t, Board::MAX_ORDER * Board::MAX_ORDER> cells{};
    MoveNumbers move_numbers{};
    std::optional<Board::Cell> last_move, hint;
    Mode mode = Mode::start;
    std::string player_name;
    bool over = false, caret_shown = false;
    int order = 0;
    Winner winner = Winner::none;
    bool engine_black = false;
    std::string note;
    // What the play options add.
    bool status = false, confirm = false, draw_declined = false;
    Match::Question question = Match::Question::none;
    std::vector<Board::Cell> five;
    // What the options screen shows, and the level beside the engine's name.
    PlayOptions next_options;
    std::string settings_error;
    int level = 0;
    bool operator==(const FrameInputs&) const = default;
  };
  // Fills `in` in place: a long name is copied into the room the last one left, not anew.
  static void read_inputs(const Match& match, const SDL_Surface* target, FrameInputs& in);

  // The board picture and the last-move marker of the match's standard (board_drawing.cpp).
  void draw_board(const Match& match);
  void draw_stones(const Match& match, SDL_Surface* target);
  // The move number of each cell's stone, 0 for none, from the game's moves.
  static void number_moves(const Engine::Game& game, MoveNumbers& numbers);
  // The play options' parts of the frame (status_drawing.cpp): the status line or the result in
  // words, a declined offer, and the question with its answers.
  void draw_status(const Match& match, SDL_Surface* target);
  void draw_question(const Match& match, SDL_Surface* target);
  // The options screen over the dimmed window (options_drawing.cpp).
  void draw_options(const Match& match, SDL_Surface* target);
  // The dimming layer over the whole window but `panel`, which is filled with paper.
  void dim_around(const Layout::Rect& panel, SDL_Surface* target) const;

  Text& text_;
  const Images& images_;
  const Layout& layout_;
  Surface board_;        // the grid picture, painted anew at every set-up
  Surface marker_;       // the last move's outline, one cell square
  Surface five_marker_;  // the winning five's outline on each of its cells
  // The set-up and standard the board picture and marker were made for.
  std::uint64_t board_setup_ = 0;
  int board_order_ = 0;
  Button surrender_button_, draw_button_, restart_button_, undo_button_;
  // A record's replay: first, previous, next and last move, and PLAY.
  Button first_button_, back_button_, forward_button_, last_button_, play_button_;
  Button hint_button_;  // with the hint option
  // FF and PEACE once the game is over (the confirm option), and the question's answers.
  Button surrender_disabled_, draw_disabled_, yes_button_, no_button_;
  // OPTIONS on the start screen and DONE on the options screen (the `options` option).
  Button options_button_, options_done_;
  // True when a and b differ in the caret alone.
  static bool only_caret_differs(FrameInputs& a, const FrameInputs& b);
  void draw_name_line(const Match& match, SDL_Surface* target);
  // The match's note, line by line, in the panel.
  void draw_note(const Match& match, SDL_Surface* target);
  // Adds `text` to `lines` broken at its blanks into lines no wider than `width` at `size`.
  void wrap(std::string_view text, int width, int size, std::vector<std::string>& lines);

  std::string name_line_;  // the name and its caret
  MoveNumbers move_numbers_{};
  // The start screen's name band as it was before the name was drawn: the caret blinks twice a
  // second at rest, and redrawing only the band costs a small part of a whole frame.
  Surface name_band_;
  bool name_band_valid_ = false;
  FrameInputs last_frame_, next_frame_;
  bool last_frame_valid_ = false;
  SDL_Rect changed_{};
};

}  // namespace Shell
