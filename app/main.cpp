// gobang: five in a row against the built-in engine, in one 800 x 620 window.
#include <SDL.h>

#include <cstdio>
#include <exception>
#include <string>

#include "shell/app.h"
#include "shell/command_line.h"
#include "shell/error_box.h"

int main(int argc, char** argv) {
  Shell::CommandLine options;
  try {
    options = Shell::parse_command_line(argc, argv);
  } catch (const Shell::UsageError& e) {
    std::fprintf(stderr, "gobang: %s (see gobang --help)\n", e.what());
    return 2;
  }
  if (options.action == Shell::CommandLine::Action::help) {
    std::fputs(Shell::usage().c_str(), stdout);
    return 0;
  }
  if (options.action == Shell::CommandLine::Action::version) {
    std::puts("gobang " GOBANG_VERSION);
    return 0;
  }
  try {
    Shell::App app;
    app.run();
    return 0;
  } catch (const std::exception& e) {
    const std::string line = std::string("gobang: ") + e.what();
    std::fprintf(stderr, "%s\n", line.c_str());
    // Started from a desktop menu there is no terminal to read. SDL's own box stands in when
    // ours cannot show (no usable font, say); it needs zenity or the X server's core fonts.
    if (options.error_dialog) {
      try {
        Shell::show_error_box(line);
      } catch (const std::exception& box_error) {
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "gobang", line.c_str(), nullptr) != 0)
          std::fprintf(stderr, "gobang: cannot show the error in a message box: %s\n",
                       box_error.what());
      }
    }
    return 1;
  }
}
