// Every colour the game draws with, by what it colours. The frame's pixels are fixed by the frame
// tests, so a colour changes here or nowhere.
#pragma once
#include <SDL.h>

namespace Shell::Palette {

// The window around the board and the side panel; also the bars beside a frame that does not
// fill its window, and what the VS picture is resampled onto.
inline constexpr SDL_Color PANEL{214, 132, 56, 255};
// The board picture, its lines and star points, and the row and column numbers.
inline constexpr SDL_Color BOARD{241, 178, 75, 255};
inline constexpr SDL_Color GRID_LINE{0, 0, 0, 255};
inline constexpr SDL_Color GRID_NUMBER{220, 20, 60, 255};

// On the board: the move numbers beside the stones, and with the status option centred on them
// (each with a contrast of more than 4.5 : 1 with the flat centre of the stone it is drawn on;
// shell_status_drawing_test.cpp measures it). The last move's outline, the hint's disc, the
// winning five's outlines.
inline constexpr SDL_Color MOVE_NUMBER{241, 148, 194, 255};
inline constexpr SDL_Color NUMBER_ON_BLACK{255, 255, 255, 255};
inline constexpr SDL_Color NUMBER_ON_WHITE{0, 0, 0, 255};
inline constexpr SDL_Color LAST_MOVE{128, 0, 128, 255};
inline constexpr SDL_Color HINT{0, 160, 60, 255};
inline constexpr SDL_Color FIVE{230, 0, 0, 255};

// Texts of the panel and the start screen.
inline constexpr SDL_Color INK{0, 0, 0, 255};                  // names, notes, results, options
inline constexpr SDL_Color PANEL_HEADING{162, 250, 250, 255};  // "Player:", the engine's name
inline constexpr SDL_Color QUIET{96, 96, 96, 255};             // the author, "press ENTER..."
inline constexpr SDL_Color PROMPT{0, 0, 255, 255};             // the start screen's headings
inline constexpr SDL_Color PAPER{255, 255, 255, 255};          // the start panel, the question box
// The outlines of the chosen start-screen options, and of the question box.
inline constexpr SDL_Color OUTLINE{128, 0, 128, 255};
// What the start screen dims the rest of the window with, and how strongly (of 255).
inline constexpr SDL_Color DIMMING{96, 96, 96, 255};
inline constexpr Uint8 DIM_OPACITY = 160;

// The panel's buttons; FF and PEACE faded once they can no longer be pressed (the confirm
// option). The plain game's labels are as they have always been (1.85 : 1 on their face); a
// label drawn only with a play option (UNDO, HINT, Yes, No, the faded ones) has a contrast of
// at least 4.5 : 1 with its face, as the palette test measures.
inline constexpr SDL_Color BUTTON_FACE{253, 151, 87, 255};
inline constexpr SDL_Color BUTTON_LABEL{255, 0, 0, 255};
inline constexpr SDL_Color OPTION_LABEL{128, 0, 0, 255};
inline constexpr SDL_Color DISABLED_FACE{222, 196, 178, 255};
inline constexpr SDL_Color DISABLED_LABEL{90, 72, 64, 255};

// The colour keys: what the picture files hold where they are transparent, and what a surface
// drawn for keying out is filled with first.
inline constexpr SDL_Color STONE_KEY{255, 0, 0, 255};
inline constexpr SDL_Color VS_KEY{255, 255, 255, 255};
inline constexpr SDL_Color OUTLINE_KEY{0, 0, 0, 255};

// The options screen: its panel and texts are PAPER, PROMPT, INK and QUIET as the start
// screen's; a settings file that cannot be written is said in this.
inline constexpr SDL_Color WARNING{160, 0, 0, 255};

// Text drawn without a colour of its own.
inline constexpr SDL_Color TEXT{255, 220, 0, 255};

// The error box: light text on a dark ground.
inline constexpr SDL_Color ERROR_BOX{48, 48, 48, 255};
inline constexpr SDL_Color ERROR_TEXT{235, 235, 235, 255};

}  // namespace Shell::Palette
