// gobang: five in a row against the built-in engine, in one 800 x 620 window.
#include <cstdio>
#include <exception>

#include "shell/app_state.h"
#include "shell/main_loop.h"
#include "shell/startup.h"

int main() {
  try {
    Shell::start_up();
    while (Shell::run_batch()) Shell::clock.tick();
    Shell::shut_down();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gobang: %s\n", e.what());
    Shell::shut_down();
    return 1;
  }
}
