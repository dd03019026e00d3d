// pbrain-gobang: the engine as a protocol brain on standard input and output, and its bench.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/data_folder.h"
#include "brain/bench.h"
#include "brain/builtin_keys.h"
#include "brain/key_file.h"
#include "brain/level_match.h"
#include "brain/line_reader.h"
#include "brain/protocol.h"
#include "engine/driver.h"
#include "platform/platform.h"

namespace {

// The level without --level: the game's default, or the level a second build of the brain is
// made for (the Windows zip's pbrain-gobang5-64.exe, which managers start without arguments).
#ifdef GOBANG_BRAIN_LEVEL
constexpr int BRAIN_LEVEL = GOBANG_BRAIN_LEVEL;
#else
constexpr int BRAIN_LEVEL = Engine::DEFAULT_LEVEL;
#endif

// The key file this copy reads: beside the executable, else in the installed data folder, never
// in the working folder (managers start brains in folders of their own). Nothing when neither
// holds one: then the built-in set is played with.
std::optional<std::string> key_file_path() {
  try {
    return Board::find_data_folder(Board::brain_data_folders(Platform::executable_folder())) +
           Board::KEY_FILE_NAME;
  } catch (const Board::DataFolderError&) {
    return std::nullopt;
  }
}

// The keys of the key file found, or the built-in ones. A key file that is found but faulty is
// refused, not passed over: `error` then says why.
std::optional<Board::KeySet> load_keys(std::string& error) {
  if (const auto path = key_file_path())
    return Brain::load_keys(*path, error, Brain::builtin_key_text(), &Brain::builtin_keys());
  return Brain::builtin_keys();
}

// One line, written whole and at once; the other end is gone when it cannot be written.
void write_line(std::string_view text) {
  std::string line(text);
  line += '\n';
  if (!Platform::write_all(Platform::STANDARD_OUTPUT, line.data(), line.size())) std::_Exit(1);
}

int run_protocol(const Board::KeySet& keys, std::optional<std::string> key_file_error, int level) {
  Brain::Protocol protocol(write_line, keys, std::move(key_file_error), level);
  Brain::LineReader reader(Platform::STANDARD_INPUT);
  std::string line;
  for (;;) {
    switch (reader.next(line)) {
      case Brain::LineReader::Result::end:
        return 0;
      case Brain::LineReader::Result::too_long:
        protocol.handle_too_long();
        break;
      case Brain::LineReader::Result::line:
        if (!protocol.handle_line(line)) return 0;
        break;
    }
  }
}

constexpr const char* USAGE =
    "usage: pbrain-gobang [--level=N] [bench [GAMES] | hints [GAMES] | match LEVEL LEVEL "
    "[GAMES [SIZE]] | --version | --help]\n";

int usage() {
  std::fputs(USAGE, stderr);
  return 2;
}

int help() {
  std::printf("%s\n", USAGE);
  std::printf(
      "The gobang engine as a protocol brain: commands on standard input, answers on standard\n"
      "output, one line each. Without a mode it speaks the protocol until END.\n"
      "\n"
      "  --level=N      engine strength, %d (weakest) to %d (strongest); %d without it. For\n"
      "                 the protocol, bench and hints\n"
      "  bench [GAMES]  play the bench suite (its first GAMES games, 1 to 1000) and print\n"
      "                 its figures, the median and longest move and the signature\n"
      "  hints [GAMES]  replay the same games, asking for a hint whenever the opponent is to\n"
      "                 move, and print the time a hint takes\n"
      "  match LEVEL LEVEL [GAMES [SIZE]]\n"
      "                 play the engine at one level (%d to %d) against another, GAMES games\n"
      "                 (default 40) on a SIZE board (15, 19 or 20; default 15), colours\n"
      "                 alternating, and print the score\n"
      "  --version      print the version and exit\n"
      "  --help         print this text and exit\n"
      "\n",
      Engine::MIN_LEVEL, Engine::MAX_LEVEL, BRAIN_LEVEL, Engine::MIN_LEVEL,
      Engine::MAX_LEVEL);
  std::printf(
      "The position keys come from img/%s beside the executable, else from\n"
      "../%s%s relative to it, else from the key set built into\n"
      "the brain from the same file; a key file that is found but faulty is refused.\n",
      Board::KEY_FILE_NAME, Board::INSTALLED_DATA_FOLDER, Board::KEY_FILE_NAME);
  const std::optional<std::string> path = key_file_path();
  std::printf("This copy uses %s.\n", path ? path->c_str() : Brain::BUILTIN_KEY_SET);
  return 0;
}

// An option the brain does not know: one line naming it, exit status 2.
int bad_option(const char* option) {
  std::fprintf(stderr, "pbrain-gobang: unknown option '%s' (try --help)\n", option);
  return 2;
}

// An argument outside its range: one line naming it, exit status 2.
int bad_argument(const std::string& what, const char* got) {
  std::fprintf(stderr, "pbrain-gobang: %s, got '%s'\n", what.c_str(), got);
  return 2;
}

// The whole number `text` when it lies in [low, high].
std::optional<int> number(const char* text, long low, long high) {
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  if (*text == '\0' || *end != '\0' || n < low || n > high) return std::nullopt;
  return static_cast<int>(n);
}

// The level range as the errors name it.
std::string level_range() {
  return std::to_string(Engine::MIN_LEVEL) + " to " + std::to_string(Engine::MAX_LEVEL);
}

// The bench modes; the key file is loaded and the argument count checked.
int run_mode(const Board::KeySet& keys, const std::vector<const char*>& args, int level) {
  const std::string mode = args[0];
  if (mode == "bench" || mode == "hints") {
    int games = -1;
    if (args.size() == 2) {
      const auto n = number(args[1], 1, 1000);
      if (!n) return bad_argument(mode + " GAMES must be 1 to 1000", args[1]);
      games = *n;
    }
    return mode == "bench" ? Brain::run_bench(keys, games, level)
                           : Brain::run_hint_bench(keys, games, level);
  }
  int levels[2];
  for (int i : {0, 1}) {
    const auto l = number(args[1 + i], Engine::MIN_LEVEL, Engine::MAX_LEVEL);
    if (!l) return bad_argument("match LEVEL must be " + level_range(), args[1 + i]);
    levels[i] = *l;
  }
  const auto games = args.size() > 3 ? number(args[3], 1, 1000) : std::optional<int>(40);
  if (!games) return bad_argument("match GAMES must be 1 to 1000", args[3]);
  const auto order = args.size() > 4 ? number(args[4], 15, 20) : std::optional<int>(15);
  if (!order || (*order != 15 && *order != 19 && *order != 20))
    return bad_argument("match SIZE must be 15, 19 or 20", args[4]);
  return Brain::run_level_match(keys, levels[0], levels[1], *games, *order);
}

}  // namespace

int main(int argc, char** argv) {
  Platform::use_raw_standard_streams();
  if (argc >= 2 && (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "--help") == 0)) {
    if (argc > 2) return usage();
    if (std::strcmp(argv[1], "--version") == 0) {
      std::printf("pbrain-gobang %s\n", GOBANG_VERSION);
      return 0;
    }
    return help();
  }
  // --level=N or --level N, anywhere; every other argument in its order. Before the mode an
  // argument with a dash is an option; after it, a value (a negative GAMES is refused as such).
  std::optional<int> level;
  std::vector<const char*> args;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    const char* value = nullptr;
    if (std::strncmp(arg, "--level=", 8) == 0) {
      value = arg + 8;
    } else if (std::strcmp(arg, "--level") == 0) {
      if (i + 1 == argc) return bad_argument("--level needs a level, " + level_range(), "");
      value = argv[++i];
    } else if (arg[0] == '-' && args.empty()) {
      return std::strcmp(arg, "--version") == 0 || std::strcmp(arg, "--help") == 0
                 ? usage()
                 : bad_option(arg);
    } else {
      args.push_back(arg);
      continue;
    }
    if (level) return usage();
    level = number(value, Engine::MIN_LEVEL, Engine::MAX_LEVEL);
    if (!level) return bad_argument("--level must be " + level_range(), value);
  }
  std::string key_file_error;
  const std::optional<Board::KeySet> keys = load_keys(key_file_error);
  try {
    const int play_level = level.value_or(BRAIN_LEVEL);
    if (args.empty()) {
      if (keys) return run_protocol(*keys, std::nullopt, play_level);
      return run_protocol(Board::KeySet{}, key_file_error, play_level);
    }
    const std::string_view mode = args[0];
    const size_t n = args.size();
    // A match names the level of each side.
    if (mode == "match" ? n < 3 || n > 5 || level : (mode != "bench" && mode != "hints") || n > 2)
      return usage();
    if (!keys) {
      std::fprintf(stderr, "pbrain-gobang: %s\n", key_file_error.c_str());
      return 1;
    }
    return run_mode(*keys, args, play_level);
  } catch (const std::exception& e) {
    // The engine does not throw in play; should it ever, say so once and stop.
    std::fprintf(stdout, "ERROR internal fault: %s\n", e.what());
    std::fprintf(stderr, "pbrain-gobang: internal fault: %s\n", e.what());
    return 1;
  }
}
