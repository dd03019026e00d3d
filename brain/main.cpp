// pbrain-gobang: the engine as a protocol brain on standard input and output, and its bench.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "brain/bench.h"
#include "brain/game.h"
#include "brain/line_reader.h"
#include "brain/protocol.h"

namespace {

// Managers start brains in folders of their own: the key file is found beside the executable.
std::string key_file_path() {
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string dir = ".";
  if (n > 0) {
    const std::string exe(buf, static_cast<size_t>(n));
    const size_t slash = exe.rfind('/');
    if (slash != std::string::npos) dir = exe.substr(0, slash);
  }
  return dir + "/img/guess_data.txt";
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

int usage() {
  std::fprintf(stderr, "usage: pbrain-gobang [bench [GAMES]]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // A manager that closes our output must not kill us with a signal mid-line.
  std::signal(SIGPIPE, SIG_IGN);
  std::string key_file_error;
  const std::optional<Board::KeySet> keys = Brain::load_keys(key_file_path(), key_file_error);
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
