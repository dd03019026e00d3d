// pbrain-gobang: the engine as a protocol brain on standard input and output, and its bench.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "board/data_folder.h"
#include "brain/bench.h"
#include "brain/builtin_keys.h"
#include "brain/key_file.h"
#include "brain/level_match.h"
#include "brain/line_reader.h"
#include "brain/protocol.h"
#include "platform/platform.h"

namespace {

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

int run_protocol(const Board::KeySet& keys, std::optional<std::string> key_file_error) {
  Brain::Protocol protocol(write_line, keys, std::move(key_file_error));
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
    "usage: pbrain-gobang [bench [GAMES] | hints [GAMES] | match LEVEL LEVEL [GAMES [SIZE]] | "
    "--version | --help]\n";

int usage() {
  std::fputs(USAGE, stderr);
  return 2;
}

int help() {
  std::printf("%s\n", USAGE);
  std::printf(
      "The gobang engine as a protocol brain: commands on standard input, answers on standard\n"
      "output, one line each. Without arguments it speaks the protocol until END.\n"
      "\n"
      "  bench [GAMES]  play the bench suite (its first GAMES games, 1 to 1000) and print\n"
      "                 its figures and signature\n"
      "  hints [GAMES]  replay the same games, asking for a hint whenever the opponent is to\n"
      "                 move, and print the time a hint takes\n"
      "  match LEVEL LEVEL [GAMES [SIZE]]\n"
      "                 play the engine at one level (1 to 4) against another, GAMES games\n"
      "                 (default 40) on a SIZE board (15, 19 or 20; default 15), colours\n"
      "                 alternating, and print the score\n"
      "  --version      print the version and exit\n"
      "  --help         print this text and exit\n"
      "\n"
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

// The bench modes; the key file is loaded and the argument count checked.
int run_mode(const Board::KeySet& keys, int argc, char** argv) {
  const std::string mode = argv[1];
  if (mode == "bench" || mode == "hints") {
    int games = -1;
    if (argc == 3) {
      const auto n = number(argv[2], 1, 1000);
      if (!n) return bad_argument(mode + " GAMES must be 1 to 1000", argv[2]);
      games = *n;
    }
    return mode == "bench" ? Brain::run_bench(keys, games) : Brain::run_hint_bench(keys, games);
  }
  int levels[2];
  for (int i : {0, 1}) {
    const auto level = number(argv[2 + i], Engine::MIN_LEVEL, Engine::MAX_LEVEL);
    if (!level) return bad_argument("match LEVEL must be 1 to 4", argv[2 + i]);
    levels[i] = *level;
  }
  const auto games = argc > 4 ? number(argv[4], 1, 1000) : std::optional<int>(40);
  if (!games) return bad_argument("match GAMES must be 1 to 1000", argv[4]);
  const auto order = argc > 5 ? number(argv[5], 15, 20) : std::optional<int>(15);
  if (!order || (*order != 15 && *order != 19 && *order != 20))
    return bad_argument("match SIZE must be 15, 19 or 20", argv[5]);
  return Brain::run_level_match(keys, levels[0], levels[1], *games, *order);
}

}  // namespace

int main(int argc, char** argv) {
  Platform::use_raw_standard_streams();
  if (argc >= 2 && argv[1][0] == '-') {
    if (argc > 2) return usage();
    if (std::strcmp(argv[1], "--version") == 0) {
      std::printf("pbrain-gobang %s\n", GOBANG_VERSION);
      return 0;
    }
    if (std::strcmp(argv[1], "--help") == 0) return help();
    return bad_option(argv[1]);
  }
  std::string key_file_error;
  const std::optional<Board::KeySet> keys = load_keys(key_file_error);
  try {
    if (argc == 1) {
      if (keys) return run_protocol(*keys, std::nullopt);
      return run_protocol(Board::KeySet{}, key_file_error);
    }
    const std::string_view mode = argv[1];
    if (mode == "match" ? argc < 4 || argc > 6 : (mode != "bench" && mode != "hints") || argc > 3)
      return usage();
    if (!keys) {
      std::fprintf(stderr, "pbrain-gobang: %s\n", key_file_error.c_str());
      return 1;
    }
    return run_mode(*keys, argc, argv);
  } catch (const std::exception& e) {
    // The engine does not throw in play; should it ever, say so once and stop.
    std::fprintf(stdout, "ERROR internal fault: %s\n", e.what());
    std::fprintf(stderr, "pbrain-gobang: internal fault: %s\n", e.what());
    return 1;
  }
}
