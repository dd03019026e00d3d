/*
 * Turns the program's arguments into a CommandLine and, together with the settings files, into the
 * play options to start with. Play options are checked as they are read but kept as changes to
 * apply later, because the files' values have to go in first. The parser tries its own switches,
 * then the play options, and takes what is left as the record file. Parsing and the help text
 * share the table from option_names(), so both use the same flags.
 */
#include "shell/command_line.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "shell/settings.h"

namespace Shell {

namespace {

// Settings keys use underscores and flags use hyphens: text_input becomes --text-input.
std::string flag_of(std::string_view key) {
  std::string flag("--");
  flag.append(key);
  for (char& c : flag)
    if (c == '_') c = '-';
  return flag;
}

// The play option named by `arg` (--undo, --level=3, --level 3, ...), read into `line`; false
// when `arg` names none.
bool read_play_option(CommandLine& line, int argc, const char* const* argv, int& i,
                      std::string_view home) {
  const std::string_view arg = argv[i];
  if (arg == "--assist") {
    // Applied in its place among the other changes, so an option given after --assist still
    // overrides what it set.
    line.play.push_back([](PlayOptions& o) { o = assisted_options(o); });
    return true;
  }
  if (arg == "--classic") {
    // Only what came before is dropped: --undo --classic --level=3 keeps the level and loses the
    // undo.
    line.read_settings_file = false;
    line.play.clear();
    return true;
  }
  for (const OptionName& name : option_names()) {
    const std::string flag = flag_of(name.key);
    if (!arg.starts_with(flag)) continue;
    std::string value;
    if (arg.size() == flag.size()) {
      // A lone --record never takes the next argument as its folder; that needs the = form.
      if (name.value.empty() || name.key == "record") {
        value = "yes";  // an on/off option alone, or the record in the default folder
      } else {
        // The next argument is taken as the value even if it starts with a hyphen. Moving i
        // forward keeps the caller's loop from reading it a second time.
        if (i + 1 >= argc) throw UsageError("option '" + flag + "' needs a value");
        value = argv[++i];
      }
    } else if (arg[flag.size()] == '=') {
      // For --level=3 the flag is 7 characters long, so the value starts at index 8, just after
      // the equals sign.
      value = arg.substr(flag.size() + 1);
      // A record folder given relative to where the game was started.
      if (name.key == "record" && !value.empty() && value[0] != '/' && value[0] != '~') {
        PlayOptions probe;
        // set_option returns a description of the problem, so this branch runs only for a value it
        // refuses as it stands. A word it accepts, such as yes, is not turned into a path.
        if (set_option(probe, name.key, value, home)) {
          std::error_code error;
          const auto folder = std::filesystem::absolute(value, error);
          if (error) throw UsageError(flag + " '" + value + "': " + error.message());
          // Folds away "." and ".." by text alone: games/../old given in /tmp becomes /tmp/old.
          value = folder.lexically_normal().string();
        }
      }
    } else {
      continue;  // a longer name that starts the same
    }
    // Tried on throwaway options first, so a bad value stops the parsing here with its flag named.
    // The stored change can then ignore the result of the same call.
    PlayOptions checked;
    if (const auto what = set_option(checked, name.key, value, home))
      throw UsageError(flag + " " + *what);
    // The change runs after this function has returned, so it captures strings of its own and not
    // views of the caller's text.
    const std::string key(name.key);
    const std::string home_copy(home);
    line.play.push_back(
        [key, value, home_copy](PlayOptions& o) { set_option(o, key, value, home_copy); });
    return true;
  }
  return false;
}

}  // namespace

PlayOptions CommandLine::play_options(PlayOptions from_file) const {
  // Run in the order given, so the last of two settings for one option wins.
  for (const auto& change : play) change(from_file);
  return from_file;
}

CommandLine parse_command_line(int argc, const char* const* argv, std::string_view home) {
  CommandLine line;
  // One argument may name the record file; a second one, or an empty one, is refused.
  // read_play_option may move i past a value it has used.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Help wins over version in either order. Parsing goes on after both, so a bad argument later
    // in the line still throws.
    if (arg == "--help" || arg == "-h")
      line.action = CommandLine::Action::help;
    else if (arg == "--version")
      line.action =
          line.action == CommandLine::Action::help ? line.action : CommandLine::Action::version;
    else if (arg == "--error-dialog")
      line.error_dialog = true;
    else if (read_play_option(line, argc, argv, i, home))
      continue;
    else if (arg.starts_with("-"))
      throw UsageError("unknown option '" + std::string(arg) + "'");
    else if (line.record_file.empty() && !arg.empty())
      line.record_file = arg;
    else
      throw UsageError("unexpected argument '" + std::string(arg) + "'");
  }
  return line;
}

PlayOptions resolve_play_options(const CommandLine& line, const Paths& paths,
                                 std::vector<std::string>& problems) {
  PlayOptions options;
  if (line.read_settings_file)
    for (const auto& path : paths.settings_files()) {
      // The same options pass through each file in turn, which lets a later file override an
      // earlier one. Problems are collected and do not stop the loading.
      auto found = load_settings(path, options, paths.home);
      problems.insert(problems.end(), found.begin(), found.end());
    }
  return line.play_options(options);
}

std::string usage() {
  std::string text =
      "usage: gobang [--error-dialog] [--assist | --classic] [PLAY OPTION...] [FILE.psq]\n"
      "       gobang --help | --version\n"
      "Five in a row against the built-in engine, in one window. The game reads its pictures\n"
      "and key file from img/ in the working folder, img/ beside the program, or the\n"
      "installed ../share/games/gobang/img/, the first that holds the key file.\n"
      "FILE.psq, a game record, opens to replay: the arrow keys, Home and End step through\n"
      "it, and Enter continues the game from the move shown.\n"
      "\n"
      "Play options, all off by default. They are also read from the settings files\n"
      "gobang/gobang.conf in each of $XDG_CONFIG_DIRS (/etc/xdg), then from the player's\n"
      "$XDG_CONFIG_HOME/gobang/gobang.conf (~/.config/gobang/gobang.conf), as lines\n"
      "\"key = value\" with the names below (text_input for --text-input, undo = yes for\n"
      "--undo); a later file wins over an earlier one, the command line over the files.\n";
  for (const OptionName& name : option_names()) {
    std::string flag = flag_of(name.key);
    if (name.key == "record")
      flag += "[=DIR]";
    else if (!name.value.empty())
      flag.append("=").append(name.value);
    // Pads the flag so that the help texts line up at column 21, with at least two spaces after
    // it: a flag of 6 characters is padded to 21, one of 20 to 22.
    flag.resize(std::max<size_t>(flag.size() + 2, 21), ' ');
    text.append("  ").append(flag).append(name.help).append("\n");
  }
  text +=
      "  An on/off option also takes =yes or =no. Games are recorded in\n"
      "  $XDG_DATA_HOME/gobang/games (~/.local/share/gobang/games) unless DIR is given.\n"
      "  --assist             every play option on, with scale auto, the default record\n"
      "                       folder and level 4 (quiet and the name stay as they were)\n"
      "  --classic            the plain game: ignore the settings files and the play options\n"
      "                       before this one; the options screen saves nothing\n"
      "\n"
      "Other options:\n"
      "  --error-dialog       also show a failure to start, or a bad settings line, in a\n"
      "                       message box\n"
      "  --help               show this help and exit\n"
      "  --version            show the version and exit\n";
  return text;
}

}  // namespace Shell
