// pbrain-gobang: the engine as a protocol brain on standard input and output, and its bench.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "board/data_folder.h"
#include "brain/bench.h"
#include "brain/key_file.h"
#include "brain/line_reader.h"
#include "brain/protocol.h"

namespace {

// Managers start brains in folders of their own: the key file is found beside the executable,
// or in the installed data folder, never in the working folder. On failure `error` says why.
std::optional<Board::KeySet> load_keys(std::string& error) {
  std::string folder;
  try {
    folder = Board::find_data_folder(Board::brain_data_folders(Board::executable_folder()));
  } catch (const Board::DataFolderError& e) {
    error = e.what();
    return std::nullopt;
  }
  return Brain::load_keys(folder + Board::KEY_FILE_NAME, error);
}

// One line, written whole and at once; the other end is gone when it cannot be written.
void write_line(std::string_view text) {
  std::string line(text);
  line += '\n';
  const char* p = line.data();
  size_t left = line.size();
  while (left > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) std::_Exit(1);
    p += n;
    left -= static_cast<size_t>(n);
  }
}

int run_protocol(const Board::KeySet& keys, std::optional<std::string> key_file_error) {
  Brain::Protocol protocol(write_line, keys, std::move(key_file_error));
  Brain::LineReader reader(STDIN_FILENO);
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
      "The key file img/%s is read beside the executable, else from\n"
      "../%s%s relative to it.\n",
      Board::KEY_FILE_NAME, Board::INSTALLED_DATA_FOLDER, Board::KEY_FILE_NAME);
  return 0;
}

// An option the brain does not know: one line naming it, exit status 2.
int bad_option(const char* option) {
  std::fprintf(stderr, "pbrain-gobang: unknown option '%s' (try --help)\n", option);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // A manager that closes our output must not kill us with a signal mid-line.
  std::signal(SIGPIPE, SIG_IGN);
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
      if (*argv[2] == '\0' || *end != '\0' || n < 1 || n > 1000) return usage();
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
