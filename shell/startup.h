// Start-up in its fixed order: model and tables before SDL, the icon before the window, the
// images after it, then the controller and the buttons. Each step throws on failure with one
// line naming the file or facility and the reason.
#pragma once
#include <stdexcept>

namespace Shell {

struct StartupError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The key file, the neighbourhood tables, the frontier flags and the line tables. Throws
// Board::DataFolderError or Board::KeyFileError.
void prepare_model();
// SDL video, its text rendering and the font lookup.
void start_graphics();
// The icon, the caption and the 800 x 620 window; sets screen.
void open_window();
// The four stone images and the VS picture, with their colour keys.
void load_images();
// The controller gobang and the three buttons.
void create_controls();

// All of the above, in order.
void start_up();
// Releases what start-up made, in reverse order, and shuts SDL down; also after a start-up that
// stopped part way.
void shut_down();

}  // namespace Shell
