#include "shell/command_line.h"

#include <string_view>

namespace Shell {

CommandLine parse_command_line(int argc, const char* const* argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h")
      line.action = CommandLine::Action::help;
    else if (arg == "--version")
      line.action =
          line.action == CommandLine::Action::help ? line.action : CommandLine::Action::version;
    else if (arg == "--error-dialog")
      line.error_dialog = true;
    else if (arg.starts_with("-"))
      throw UsageError("unknown option '" + std::string(arg) + "'");
    else
      throw UsageError("unexpected argument '" + std::string(arg) + "'");
  }
  return line;
}

std::string usage() {
  return "usage: gobang [--error-dialog]\n"
         "       gobang --help | --version\n"
         "Five in a row against the built-in engine, in one window. The game reads its pictures\n"
         "and key file from img/ in the working folder, img/ beside the program, or the\n"
         "installed ../share/games/gobang/img/, the first that holds the key file.\n"
         "  --error-dialog  also show a failure to start in a message box\n"
         "  --help          show this help and exit\n"
         "  --version       show the version and exit\n";
}

}  // namespace Shell
