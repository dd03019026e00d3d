// The game in a web page: the browser runs the loop and calls it back, the page's canvas follows
// the browser's window, and what the game writes in the player's folders is kept in the
// browser's storage. Built only for the web.
#pragma once

namespace Shell {

class App;

// Starts the page's loop with `app`, which lives as long as the page, and returns at once: the
// first frame is shown on the loop's first turn.
void run_in_browser(App& app);

}  // namespace Shell
