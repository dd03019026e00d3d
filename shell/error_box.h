// A failure to start, shown in a small window of the game's own: started from a desktop menu
// there is no terminal to read the line on. It is drawn with the game's font through the same
// window machinery as the game, so it shows wherever the game itself could have; SDL's own
// message box needs zenity or the X server's core fonts, which many desktops lack.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/paths.h"

namespace Shell {

// The message broken into lines no wider than `width` as `measure` reports them: at spaces
// where it can, and at every line break of the message. A word too wide on its own is broken
// after a '/' (a path at a folder's end), and only where no '/' helps between characters. Spaces
// at a break are dropped.
std::vector<std::string> wrap_lines(std::string_view message, int width,
                                    const std::function<int(std::string_view)>& measure);

// Shows the message in a window titled "gobang" with an OK button, and returns when the player
// has closed it (OK, Return, Escape or the window's close button). Throws std::runtime_error
// when no display, font or window can be had.
void show_error_box(const std::string& message, const Paths& paths);

}  // namespace Shell
