// Where everything sits in the window: every coordinate, size, spacing and line width of the
// frame, and the hit tests that take a press back to what is drawn there. Drawing and
// hit-testing both read one Layout, so a rectangle that is drawn is the rectangle that is
// clicked. A layout is built from a scale; at scale 1 it is the 800 x 620 window as it has always
// been drawn, and every other scale reaches each of its numbers through the same rounding.
#pragma once
#include <array>
#include <optional>

#include "board/grid.h"

namespace Shell {

class Layout {
 public:
  struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
  };
  struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
  };
  // A text: its top-left corner and its point size.
  struct Label {
    Point at;
    int size = 0;
  };
  // A panel button: its face, which is also its click area, and its label on the face.
  struct PanelButton {
    Rect area;
    const char* text;
    Label label;  // relative to the face
  };
  // A start-screen option. It is chosen by a press in its click area or inside its drawn outline;
  // the two differ, and presses that always chose it keep doing so.
  struct Option {
    Rect click;
    Rect outline;
    const char* text;
    Label label;
  };
  enum class Control { none, surrender, draw, restart, undo, hint };
  // The buttons of a record's replay, which stand where FF, PEACE and RESTART stand in a game.
  enum class ReplayControl { none, first, back, forward, last, play };
  enum class Answer { none, yes, no };
  enum class Choice { none, player_black, player_white, standard_15, standard_19, standard_20 };

  // The layout at `scale` (1 is the 800 x 620 window), in a window of just its size.
  explicit Layout(double scale = 1);
  // The largest layout of the 800 : 620 shape that fits a window of the given size, centred in
  // it; never smaller than scale 1, which a window below its minimum size shows only in part.
  static Layout fitted(int window_width, int window_height);

  double scale() const { return scale_; }

  // Where the frame sits in the window: every rectangle here is in the frame's own pixels, its
  // top-left corner at `origin` of the window; the rest of the window shows bars.
  Point origin;
  int window_width, window_height;
  // A press at window pixel (x, y) in the frame's pixels, for the hit tests.
  Point in_frame(int x, int y) const { return Point{x - origin.x, y - origin.y}; }

  // The stone pictures' disc on the board of `order`: the picture's side, and the centre (on both
  // axes, in pixel units where pixel i spans [i, i + 1)) and radius of the disc, which lies on
  // the middle of the grid lines through the cell's intersection.
  struct StoneShape {
    int size;
    double centre, radius;
  };
  StoneShape stone_shape(int order) const;

  // ---- the board ----
  // The intersection of `cell` on the board of `order`, in the window.
  Point intersection(int order, Board::Cell cell) const;
  // The top-left corner of the cell's square, one spacing wide: its stone, marker and move number
  // are drawn from there.
  Point cell_corner(int order, Board::Cell cell) const;
  // Pixels between lines, and the side of the stone pictures, on the board of `order`.
  int spacing(int order) const;
  int stone_size(int order) const;
  // The position of line k (0-based) in the board picture, across and down alike.
  int line_in_picture(int order, int k) const { return grid_origin + k * spacing(order); }

  // ---- hit tests ----
  // The cell whose intersection lies nearest window pixel (x, y), or nothing off the board.
  std::optional<Board::Cell> cell_at(int order, int x, int y) const;
  // The panel button a press lands on.
  Control control_at(int x, int y) const;
  // The replay's button a press lands on, while a record is shown.
  ReplayControl replay_control_at(int x, int y) const;
  // The start-screen option a press chooses.
  Choice choice_at(int x, int y) const;
  // The options screen's choice a press lands on: its row and its place in the row, of up to
  // OPTIONS_CHOICES a row.
  struct OptionsChoice {
    int row = -1, index = -1;
    bool operator==(const OptionsChoice&) const = default;
  };
  std::optional<OptionsChoice> options_choice_at(int x, int y) const;
  bool options_done_at(int x, int y) const;
  bool options_button_at(int x, int y) const;
  // A press on "press ENTER to confirm" starts the game as Enter does: a touch screen has no key.
  bool confirm_hint_at(int x, int y) const;
  // The answer a press gives to the question (the confirm option), wherever it is shown.
  Answer answer_at(int x, int y) const;

  // ---- every number of the frame ----
  int width, height;  // the window
  Rect board;         // the board picture, opaque; the background shows around it
  int grid_origin;    // the first lines lie this far inside the board picture, across and down
  int line_width;     // grid lines, and the frame just outside the outermost ones
  // The frame in the board picture: a line's width outside the outermost lines on every side.
  Rect grid_frame(int order) const;
  // The grid's numbers in the board picture: a row's left of its line, a column's above it.
  struct GridNumbers {
    int size;
    int row_x_one_digit, row_x_two_digits, row_above_line;
    int column_left_one_digit, column_left_two_digits, column_y;
  } grid_numbers;
  // The star points of one standard, in the board picture: every pair of the three positions.
  struct StarPoints {
    int order;
    std::array<int, 3> at;
    int radius;
  } star_points;
  int marker_width;    // the last move's outline, along the inside of its cell's square
  Label move_number;   // relative to the cell's corner
  int big_stone_size;  // the stone pictures of the 15 x 15 board, and of the result
  int small_stone_size;

  // The side panel.
  Label author, player_heading, player_name, engine_name, title;
  Rect vs;  // the VS picture
  // The result: the winner's stone and "WIN", or both stones and "PEACE".
  Point winner_stone;
  Label win;
  Point draw_white_stone, draw_black_stone;
  Label peace;
  PanelButton surrender_button, draw_button, restart_button;
  // Shown only with the undo option, between the engine's name and RESTART.
  PanelButton undo_button;
  // While a record is shown: its first, previous, next and last move over the FF and PEACE row,
  // which mean nothing then, and PLAY, which continues the game from the move shown, in RESTART's
  // place.
  PanelButton first_button, back_button, forward_button, last_button, play_button;
  // A note of up to two lines under the buttons' row: the move a record shows, a replay that
  // differs from it, a game record that could not be written.
  Label note;
  int note_line_height;
  // A note is wrapped this far short of the window's edge, and drawn no smaller than this.
  int note_margin, note_smallest;
  // Shown only with the hint option, beside UNDO.
  PanelButton hint_button;
  // While a hint is searched the panel says so here, between the buttons and "Player:".
  Label hint_note;
  // The hint's marker: a disc on the cell's intersection, its radius a third of a spacing.
  int hint_marker_radius(int order) const { return spacing(order) / 3; }

  // The player's name may take the side panel's line up to as far short of the window's edge as
  // it starts from the board (the text_input option stops a name there).
  int name_room;

  // The status option: the state of the game in the panel's result line until the result takes
  // it over, a stone of the side it speaks of and the words beside it. Then the result in words:
  // beside the winner's stone, or beside both stones of a draw.
  Point status_stone;
  Label status, result_words, draw_words;
  int five_width;  // the winning five's outline, along the inside of each of its cells' squares

  // The confirm option: a declined draw offer, below the result line and above the buttons; the
  // question asked before resigning or offering a draw in a box over the middle of the board,
  // centred across it, with its two answers.
  Label declined;
  Rect question_box;
  int question_border;
  Label question;  // at.x is the box's middle
  PanelButton yes_button, no_button;

  // The start screen: its white panel, everything around it dimmed.
  Rect start_panel;
  Label name_prompt;
  Rect name_rule;
  Label side_heading, standard_heading, confirm_hint;
  Rect confirm_area;  // the hint's click area, round its words
  Label name_line;  // the name being typed, with its caret
  // The band of rows the name is drawn in: across the whole window, for a long name runs on to its
  // edge, and down to the side outlines, the only thing drawn after it.
  Rect name_band;
  int outline_width;  // the chosen options' outlines
  // The sides are named by the player's colour.
  Option player_black, player_white, standard_15, standard_19, standard_20;

  // The `options` option: OPTIONS under the start screen's panel, and the options screen in a
  // panel of its own over the dimmed window: a title, a row a setting with its title and
  // choices (each choice's rectangle is its click area and, when chosen, its outline), a note,
  // a line for a settings file that cannot be written, and DONE.
  static constexpr int OPTIONS_ROWS = 8, OPTIONS_CHOICES = 6;
  PanelButton options_button;
  Rect options_panel;
  Label options_title, options_note, options_error;
  PanelButton options_done;
  Label options_row_title(int row) const;
  Rect options_choice(int row, int index) const;
  int options_choice_text_size;
  // With a play option on: the engine's level beside its name, when it is not the default.
  Label level;

 private:
  double scale_;
  std::array<int, 3> spacings_;  // by Board::order_index
};

// The scale steps a player may choose.
inline constexpr std::array<double, 5> SCALE_STEPS{1, 1.25, 1.5, 2, 3};
// The largest step whose window stays within 85 % of a display area of the given size; 1 when
// none does.
double largest_step_within(int area_width, int area_height);
// `scale` when its window fits within a display area of the given size; else the largest smaller
// step whose window does, and 1 when none does.
double scale_that_fits(double scale, int area_width, int area_height);

}  // namespace Shell
