// The real pbrain-gobang as a child process on pipes, as a tournament manager runs it.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace brain_test {

// How a brain is started: its executable, after the words of a command prefix when it needs one
// (a Windows build runs under Wine).
struct BrainCommand {
  std::vector<std::string> prefix;
  std::string path;
};

// The brain built beside these tests.
inline BrainCommand native_brain() { return {{}, GOBANG_BINARY_DIR "/pbrain-gobang"}; }

// The brain the process tests talk to: the native one, or GOBANG_TEST_BRAIN started through the
// blank-separated words of GOBANG_TEST_BRAIN_PREFIX.
inline BrainCommand brain_under_test() {
  const char* path = std::getenv("GOBANG_TEST_BRAIN");
  if (!path || !*path) return native_brain();
  BrainCommand command{{}, path};
  if (const char* prefix = std::getenv("GOBANG_TEST_BRAIN_PREFIX")) {
    std::istringstream words(prefix);
    for (std::string word; words >> word;) command.prefix.push_back(word);
  }
  return command;
}

// Every read waits at most this long: a reply takes about a second at worst, so only a hang
// gets anywhere near it.
inline constexpr int TIMEOUT_MS = 60000;

class BrainProcess {
 public:
  explicit BrainProcess(const BrainCommand& command = brain_under_test(),
                        std::vector<std::string> args = {}) {
    // Writing to a brain that has already exited must fail, not kill the test.
    std::signal(SIGPIPE, SIG_IGN);
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
      throw std::runtime_error("pipe failed");
    char err_template[] = "/tmp/brain_stderr_XXXXXX";
    const int err = mkstemp(err_template);
    if (err < 0) throw std::runtime_error("mkstemp failed");
    err_path_ = err_template;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err, 2);
    std::vector<std::string> words = command.prefix;
    words.push_back(command.path);
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    close(err);
    if (rc != 0) throw std::runtime_error("cannot start " + words.front());
    in_ = in[1];
    out_ = out[0];
  }
  BrainProcess(const BrainProcess&) = delete;
  BrainProcess& operator=(const BrainProcess&) = delete;

  ~BrainProcess() {
    close_input();
    if (out_ >= 0) close(out_);
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    unlink(err_path_.c_str());
  }

  // Sends bytes as they are (no line feed added).
  void send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = write(in_, bytes.data(), bytes.size());
      if (n <= 0) throw std::runtime_error("the brain stopped reading");
      bytes.remove_prefix(static_cast<size_t>(n));
    }
  }
  void line(std::string_view text) { send(std::string(text) + "\n"); }

  // The next output line, or nothing at end of output or after TIMEOUT_MS.
  std::optional<std::string> read_line() {
    for (;;) {
      const size_t nl = buf_.find('\n');
      if (nl != std::string::npos) {
        std::string line = buf_.substr(0, nl);
        buf_.erase(0, nl + 1);
        return line;
      }
      if (!fill()) return std::nullopt;
    }
  }

  // The lines answering a move request: MESSAGE lines up to and including the first other one.
  std::vector<std::string> until_move() {
    std::vector<std::string> lines;
    while (auto l = read_line()) {
      lines.push_back(*l);
      if (l->rfind("MESSAGE ", 0) != 0) break;
    }
    return lines;
  }
  // Sends a move request and returns its answer lines.
  std::vector<std::string> ask(std::string_view request) {
    line(request);
    return until_move();
  }
  std::string answer(std::string_view request) {
    line(request);
    return read_line().value_or("<no answer>");
  }

  void close_input() {
    if (in_ >= 0) close(in_);
    in_ = -1;
  }

  // Reads the output to its end, then reaps the process; its exit status, or nothing when it
  // was killed by a signal or did not end within TIMEOUT_MS. The unread output is kept.
  std::optional<int> wait_exit() {
    while (fill()) {
    }
    if (!eof_) return std::nullopt;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    if (!WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
  }
  const std::string& unread() const { return buf_; }

  std::string stderr_text() const {
    std::ifstream f(err_path_);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }

 private:
  bool fill() {
    if (eof_) return false;
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, TIMEOUT_MS) <= 0) return false;
    char chunk[4096];
    const ssize_t n = read(out_, chunk, sizeof chunk);
    if (n <= 0) {
      eof_ = true;
      return false;
    }
    buf_.append(chunk, static_cast<size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  bool eof_ = false;
  std::string buf_;
  std::string err_path_;
};

// The elapsed-time line is the one MESSAGE that is not "value col row depth"; it differs from
// run to run, so comparisons leave it out.
inline bool is_time_line(const std::string& line) {
  if (line.rfind("MESSAGE ", 0) != 0) return false;
  std::istringstream ss(line.substr(8));
  std::string field;
  int fields = 0;
  while (ss >> field) ++fields;
  return fields != 4;
}
inline std::vector<std::string> without_time(std::vector<std::string> lines) {
  std::erase_if(lines, is_time_line);
  return lines;
}

}  // namespace brain_test
