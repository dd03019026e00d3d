// gobang: five in a row against the built-in engine, in one 800 x 620 window.
#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/record.h"
#include "shell/app.h"
#include "shell/command_line.h"
#include "shell/error_box.h"

namespace {

// Started from a desktop menu there is no terminal to read. SDL's own box stands in when ours
// cannot show (no usable font, say); it needs zenity or the X server's core fonts.
void show_in_box(const std::string& text, const Shell::Paths& paths) {
  try {
    Shell::show_error_box(text, paths);
  } catch (const std::exception& box_error) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "gobang", text.c_str(), nullptr) != 0)
      std::fprintf(stderr, "gobang: cannot show the error in a message box: %s\n",
                   box_error.what());
  }
}

// Each problem with the settings file on a line of its own; in the box too, when asked for,
// before the game starts without the lines it could not use.
void report_settings_problems(const std::vector<std::string>& problems, bool in_box,
                              const Shell::Paths& paths) {
  constexpr std::size_t BOX_LINES = 6;  // a broken file can hold any number of bad lines
  std::string box;
  for (std::size_t i = 0; i < problems.size(); ++i) {
    const std::string line = "gobang: " + problems[i];
    std::fprintf(stderr, "%s\n", line.c_str());
    if (i < BOX_LINES) box += line + "\n";
  }
  if (problems.size() > BOX_LINES)
    box += "and " + std::to_string(problems.size() - BOX_LINES) + " more\n";
  if (in_box && !problems.empty())
    show_in_box(box + "The game starts without these settings.", paths);
}

}  // namespace

int main(int argc, char** argv) {
  const Shell::Paths paths = Shell::Paths::from_environment();
  Shell::CommandLine options;
  try {
    options = Shell::parse_command_line(argc, argv, paths.home);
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
  std::vector<std::string> problems;
  Shell::PlayOptions play = Shell::resolve_play_options(options, paths, problems);
  report_settings_problems(problems, options.error_dialog, paths);
  // All the game writes to standard output is diagnostics: the engine's thinking and the line
  // after each of its stones. Quiet sends them nowhere at the one place they all pass.
  if (play.quiet && !std::freopen("/dev/null", "w", stdout))
    std::fprintf(stderr, "gobang: cannot quiet standard output: %s\n", std::strerror(errno));
  try {
    // A bad record stops the game before any window opens.
    std::optional<Engine::Record> record;
    if (!options.record_file.empty()) record = Engine::read_record(options.record_file);
    // The options screen saves to the player's file, but nothing after --classic.
    std::optional<std::filesystem::path> settings_file;
    if (options.read_settings_file) settings_file = paths.settings_file();
    auto app = std::make_unique<Shell::App>(paths, Shell::steady_seconds, std::move(play),
                                            settings_file);
    if (record) app->match().open_record(std::move(*record));
#ifdef __EMSCRIPTEN__
    // A page's loop runs after main() has returned, for as long as the page is open.
    app.release()->run();
#else
    app->run();
#endif
    return 0;
  } catch (const std::exception& e) {
    const std::string line = std::string("gobang: ") + e.what();
    std::fprintf(stderr, "%s\n", line.c_str());
    if (options.error_dialog) show_in_box(line, paths);
    return 1;
  }
}
