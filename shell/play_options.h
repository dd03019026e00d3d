// The play options: what a player may add to the game. All are off by default, and with none
// set the game is exactly the plain game. The settings files and the command line fill them in.
#pragma once
#include <optional>
#include <string>

namespace Shell {

struct PlayOptions {
  bool undo = false;                  // Ctrl+Z and an UNDO button take back the last turn
  bool hint = false;                  // H and a HINT button show the engine's choice for the player
  int level = 4;                      // 1..4: the engine searches up to depth 0, 2, 4 or 6
  std::optional<std::string> record;  // keep every game as a .psq file in this folder ("" for
                                      // the default folder)
  double scale = 1;                   // the window's size against 800 x 620 ...
  bool scale_auto = false;            // ... or chosen from the display at start-up
  bool status = false;                // say whose turn it is and who won, mark the five
  bool confirm = false;               // ask before resigning or offering a draw
  bool text_input = false;            // the name typed as written (capitals, any letter)
  bool drop_early_clicks = false;     // clicks made while the engine thinks are dropped
  bool options = false;               // an options screen, opened from the start screen
  bool quiet = false;                 // nothing on standard output
  std::string name{};                 // the name the start screen begins with

  friend bool operator==(const PlayOptions&, const PlayOptions&) = default;

  // Whether anything the window adds to the plain game is on. Standard output and the name the
  // start screen begins with change nothing the window does.
  bool any_play_option() const {
    PlayOptions plain;
    plain.quiet = quiet;
    plain.name = name;
    return !(*this == plain);
  }
};

}  // namespace Shell
