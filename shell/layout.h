// Where everything sits in the 800 x 620 window. Drawing and hit-testing both read these, so a
// rectangle that is drawn is the rectangle that is clicked.
#pragma once
#include <SDL.h>

namespace Shell::Layout {

inline constexpr int WINDOW_WIDTH = 800;
inline constexpr int WINDOW_HEIGHT = 620;

// The board picture; its first lines lie GRID_ORIGIN pixels inside it, across and down.
inline constexpr SDL_Rect BOARD{15, 15, 590, 590};
inline constexpr int GRID_ORIGIN = 25;

// A press hits a click area when it lies within it or on its right or bottom edge: the areas are
// given by their end points, both of which count.
constexpr bool hits(const SDL_Rect& area, int x, int y) {
  return area.x <= x && x <= area.x + area.w && area.y <= y && y <= area.y + area.h;
}
// A press lies inside a drawn rectangle when it lands on one of its pixels.
constexpr bool inside(const SDL_Rect& drawn, int x, int y) {
  return drawn.x <= x && x < drawn.x + drawn.w && drawn.y <= y && y < drawn.y + drawn.h;
}

// A panel button: its face, which is also its click area, and its label's place on the face.
struct PanelButton {
  SDL_Rect area;
  const char* label;
  int label_size;
  SDL_Point label_at;  // relative to the face
};
inline constexpr PanelButton SURRENDER_BUTTON{{615, 150, 80, 50}, "FF", 28, {27, 10}};
inline constexpr PanelButton DRAW_BUTTON{{710, 150, 80, 50}, "PEACE", 28, {5, 8}};
inline constexpr PanelButton RESTART_BUTTON{{650, 540, 100, 50}, "RESTART", 26, {4, 8}};
// Shown only with the undo option, between the engine's name and RESTART.
inline constexpr PanelButton UNDO_BUTTON{{615, 500, 80, 36}, "UNDO", 22, {18, 5}};

// The start screen's white panel; everything around it is dimmed.
inline constexpr SDL_Rect START_PANEL{150, 155, 500, 350};

// A start-screen option. It is chosen by a press in its click area or inside its drawn outline;
// the two differ, and presses that always chose it keep doing so.
struct Option {
  SDL_Rect click;
  SDL_Rect outline;
  SDL_Point label_at;
  const char* label;
};
// The sides are named by the player's colour.
inline constexpr Option PLAYER_BLACK{{290, 320, 80, 50}, {290, 310, 80, 50}, {295, 320}, "BLACK"};
inline constexpr Option PLAYER_WHITE{{420, 320, 80, 50}, {420, 310, 80, 50}, {425, 320}, "WHITE"};
inline constexpr Option STANDARD_15{
    {180, 410, 120, 50}, {180, 410, 120, 50}, {190, 420}, "15 x 15"};
inline constexpr Option STANDARD_19{
    {340, 410, 120, 50}, {340, 410, 120, 50}, {350, 420}, "19 x 19"};
inline constexpr Option STANDARD_20{
    {510, 410, 120, 50}, {500, 410, 120, 50}, {510, 420}, "20 x 20"};

constexpr bool chooses(const Option& option, int x, int y) {
  return hits(option.click, x, y) || inside(option.outline, x, y);
}

// The name being typed, with its caret, and the band of rows it is drawn in: across the whole
// window, for a long name runs on to its edge, and down to the side outlines, the only thing
// drawn after it.
inline constexpr SDL_Point NAME_LINE{175, 230};
inline constexpr SDL_Rect NAME_BAND{0, NAME_LINE.y, WINDOW_WIDTH,
                                    PLAYER_BLACK.outline.y - NAME_LINE.y};

}  // namespace Shell::Layout
