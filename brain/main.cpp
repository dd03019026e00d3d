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
  if (const auto path = key_file_path()) return Brain::load_keys(*path, error);
  try {
    return Board::KeySet::parse(std::string(Brain::builtin_key_text()), Brain::BUILTIN_KEY_SET);
  } catch (const Board::KeyFileError& e) {
    error = e.what();
    return std::nullopt;
  }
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

constexpr const char* USAGE = "usage: pbrain-gobang [bench [GAMES] | --version | --help]\n";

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

// A bench game count that is not 1 to 1000: one line naming it, exit status 2.
int bad_game_count(const char* count) {
  std::fprintf(stderr, "pbrain-gobang: bench GAMES must be 1 to 1000, got '%s'\n", count);
  return 2;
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
    if (std::strcmp(argv[1], "bench") != 0 || argc > 3) return usage();
    if (!keys) {
      std::fprintf(stderr, "pbrain-gobang: %s\n", key_file_error.c_str());
      return 1;
    }
    int games = -1;
    if (argc == 3) {
      char* end = nullptr;
      const long n = std::strtol(argv[2], &end, 10);
      if (*argv[2] == '\0' || *end != '\0' || n < 1 || n > 1000) return bad_game_count(argv[2]);
      games = static_cast<int>(n);
    }
    return Brain::run_bench(*keys, games);
  } catch (const std::exception& e) {
    // The engine does not throw in play; should it ever, say so once and stop.
    std::fprintf(stdout, "ERROR internal fault: %s\n", e.what());
    std::fprintf(stderr, "pbrain-gobang: internal fault: %s\n", e.what());
    return 1;
  }
}
