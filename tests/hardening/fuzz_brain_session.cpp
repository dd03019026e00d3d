// Fuzz target: whole protocol sessions through the brain, in process, read with the brain's own
// line reader as pbrain-gobang reads standard input. After every line it checks what a manager
// relies on and what the engine relies on:
// - every answer is one printable line of a known form, exactly one per command (none for END
//   and BOARD, one more when the line broke an open BOARD block), and a move is a stone of ours
//   on the board;
// - a line answered only with ERROR or UNKNOWN leaves grid, frontier, key and move number
// unchanged;
// - once a game exists, the position's invariants hold (key, move number, frontier, packed lines).
//
// The input is protocol text with three harness lines of its own, so that the fuzzer reaches
// crowded boards without typing hundreds of stones:
//   #nokey         (first line only) run as if the key file could not be read
//   #fill N K S    START N, then a BOARD block filling the board without five except K cells
//                  (chosen from seed S), then DONE
//   #long L        one line of L letters (the reader's 64 KiB bound)
// The engine searches at its full depth, so an input may ask for at most MAX_REPLIES moves and
// is cut short once its searches have visited MAX_NODES nodes (an early-game reply takes 10,000
// to 60,000, one on a crowded board a few hundred); the rest of it is dropped.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brain/key_file.h"
#include "brain/line_reader.h"
#include "brain/protocol.h"
#include "engine/search.h"
#include "tests/hardening/position_check.h"

#ifndef GOBANG_KEY_FILE
#error "GOBANG_KEY_FILE names the key file"
#endif

namespace {

constexpr int MAX_REPLIES = 4;
constexpr uint64_t MAX_NODES = 100000;

[[noreturn]] void fail(const std::string& what, std::string_view line) {
  std::fprintf(stderr, "brain session fuzz: %s (after line \"%.*s\")\n", what.c_str(),
               static_cast<int>(line.size() > 80 ? 80 : line.size()), line.data());
  std::abort();
}

std::string upper_word(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
  std::string w;
  for (; i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r'; ++i)
    w += (line[i] >= 'a' && line[i] <= 'z') ? char(line[i] - 'a' + 'A') : line[i];
  return w;
}

bool asks_for_a_move(std::string_view line) {
  const std::string w = upper_word(line);
  return w == "BEGIN" || w == "TURN" || w == "DONE";
}

// Two colours in slanted pairs: no five in any direction on any of the three boards.
int fill_code(int r, int c) { return 1 + ((r + 2 * c) / 2) % 2; }

void append_fill(std::string& out, int n, int k, uint32_t seed) {
  std::vector<bool> hole(n * n, false);
  for (int placed = 0; placed < k;) {
    seed = seed * 1664525u + 1013904223u;
    const int i = int((seed >> 8) % uint32_t(n * n));
    if (!hole[i]) hole[i] = true, ++placed;
  }
  out += "START " + std::to_string(n) + "\nBOARD\n";
  for (int i = 0; i < n * n; ++i)
    if (!hole[i]) {
      const int r = i / n, c = i % n;
      out += std::to_string(c) + "," + std::to_string(r) + "," + std::to_string(fill_code(r, c)) +
             "\n";
    }
  out += "DONE\n";
}

// The session text the brain reads, with the harness lines expanded and the move requests
// counted; whatever follows the last allowed request is left out.
std::string session_text(std::string_view in, bool& no_key) {
  std::string out;
  int replies = 0;
  no_key = false;
  bool first = true;
  while (!in.empty() && replies < MAX_REPLIES) {
    const size_t nl = in.find('\n');
    std::string_view line = in.substr(0, nl);
    const bool last_without_feed = nl == std::string_view::npos;
    in.remove_prefix(last_without_feed ? in.size() : nl + 1);
    if (line.rfind("#nokey", 0) == 0 && first) {
      no_key = true;
    } else if (line.rfind("#fill ", 0) == 0) {
      unsigned n = 0, k = 0, s = 0;
      const std::string args(line.substr(6));
      if (std::sscanf(args.c_str(), "%u %u %u", &n, &k, &s) == 3) {
        n = n <= 15 ? 15 : n <= 19 ? 19 : 20;
        k = 1 + k % 30;
        append_fill(out, int(n), int(k), s);
        ++replies;
      }
    } else if (line.rfind("#long ", 0) == 0) {
      const long len = std::strtol(std::string(line.substr(6)).c_str(), nullptr, 10);
      if (len > 0 && len <= 300000) out += std::string(size_t(len), 'A') + "\n";
    } else {
      if (asks_for_a_move(line)) ++replies;
      out += line;
      if (!last_without_feed) out += '\n';
    }
    first = false;
  }
  return out;
}

bool is_blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; }

bool is_blank_line(std::string_view line) {
  for (char ch : line)
    if (!is_blank(ch)) return false;
  return true;
}

// X,Y,F: three integers, each with an optional sign and blanks around it.
bool is_stone_line(std::string_view line) {
  int fields = 0;
  for (;;) {
    const size_t comma = line.find(',');
    std::string_view f = line.substr(0, comma);
    while (!f.empty() && is_blank(f.front())) f.remove_prefix(1);
    while (!f.empty() && is_blank(f.back())) f.remove_suffix(1);
    if (!f.empty() && (f.front() == '+' || f.front() == '-')) f.remove_prefix(1);
    if (f.empty()) return false;
    for (char ch : f)
      if (ch < '0' || ch > '9') return false;
    ++fields;
    if (comma == std::string_view::npos) break;
    line.remove_prefix(comma + 1);
  }
  return fields == 3;
}

bool is_coordinates(std::string_view s, int& x, int& y) {
  const size_t comma = s.find(',');
  if (comma == std::string_view::npos || comma == 0 || comma + 1 == s.size()) return false;
  x = y = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (i == comma) continue;
    if (s[i] < '0' || s[i] > '9' || (i < comma ? x : y) > 100) return false;
    (i < comma ? x : y) = (i < comma ? x : y) * 10 + (s[i] - '0');
  }
  return true;
}

// How many answers (MESSAGE lines not counted) a line must get: one per command, none for END,
// BOARD, a stone line inside a block or a blank line, none or one (an ERROR) for INFO, and one
// more when the line breaks an open block.
std::pair<int, int> expected_answers(std::string_view line, bool too_long, bool block_was_open) {
  if (too_long) return block_was_open ? std::pair{2, 2} : std::pair{1, 1};
  if (is_blank_line(line)) return {0, 0};
  std::string_view t = line;
  while (!t.empty() && is_blank(t.front())) t.remove_prefix(1);
  while (!t.empty() && is_blank(t.back())) t.remove_suffix(1);
  const std::string word = upper_word(line);
  const bool bare = t.size() == word.size();  // the command word alone, no arguments
  int extra = 0;
  if (block_was_open) {
    if (is_stone_line(line)) return {0, 0};
    if (word == "DONE" && bare) return {1, 1};
    extra = 1;
  }
  if ((word == "END" && bare) || word == "BOARD") return {extra, extra};
  if (word == "INFO") return {extra, extra + 1};
  return {extra + 1, extra + 1};
}

// The game's key set, read once.
Board::KeySet& keys() {
  static Board::KeySet k;
  return k;
}

class Session {
 public:
  explicit Session(bool no_key)
      : protocol_(
            [this](std::string_view l) {
              if (echo_) std::fprintf(stderr, "< %.*s\n", static_cast<int>(l.size()), l.data());
              answers_.emplace_back(l);
            },
            keys(),
            no_key ? std::optional<std::string>("fuzz/img/guess_data.txt: cannot open")
                   : std::nullopt) {}

  uint64_t nodes() const { return protocol_.game().engine().stats().nodes; }

  bool feed(std::string_view line, bool too_long) {
    if (echo_)
      std::fprintf(stderr, "> %.*s\n", static_cast<int>(std::min<size_t>(line.size(), 100)),
                   line.data());
    const bool block_was_open = block_open_;
    const Hardening::SearchState before = capture();
    answers_.clear();
    const bool more = too_long ? (protocol_.handle_too_long(), true) : protocol_.handle_line(line);
    check(line, too_long, block_was_open, before);
    return more;
  }

 private:
  void check(std::string_view line, bool too_long, bool block_was_open,
             const Hardening::SearchState& before) {
    const std::string word = upper_word(line);
    int answers = 0, moves = 0;
    bool changed_ok = false;
    for (const std::string& a : answers_) {
      for (char ch : a)
        if (ch < 0x20 || ch > 0x7e) fail("answer with an unprintable byte: " + a, line);
      int x = 0, y = 0;
      if (a.rfind("MESSAGE ", 0) == 0) continue;
      ++answers;
      if (a == "OK") {
        changed_ok = true;
        if (word == "START") started_ = true;
      } else if (is_coordinates(a, x, y)) {
        ++moves;
        const Engine::Position& p = position();
        if (x >= p.order() || y >= p.order() || p.grid()[y][x] != Board::ENGINE_STONE)
          fail("move " + a + " is not our stone on the board", line);
      } else if (a.rfind("ERROR ", 0) != 0 && a.rfind("UNKNOWN ", 0) != 0 &&
                 a != Brain::ABOUT_LINE) {
        fail("answer of no known form: " + a, line);
      }
    }
    const auto [lo, hi] = expected_answers(line, too_long, block_was_open);
    if (answers < lo || answers > hi || moves > 1)
      fail(std::to_string(answers) + " answers (" + std::to_string(moves) + " moves) to one line",
           line);
    // Whether a block is open now: BOARD opens one; a stone line keeps it open, a blank line is
    // ignored, and any other line ends it (and may open the next).
    if (block_was_open && !too_long && (is_blank_line(line) || is_stone_line(line)))
      block_open_ = true;
    else if (!too_long && !is_blank_line(line))
      block_open_ = word == "BOARD";
    else
      block_open_ = block_was_open && !too_long;
    if (!changed_ok && moves == 0) {
      const std::string diff = Hardening::state_difference(before, capture());
      if (!diff.empty())
        fail("a line answered without OK or a move changed the game: " + diff, line);
    }
    if (started_) {
      const std::string fault = Hardening::position_fault(position());
      if (!fault.empty()) fail(fault, line);
    }
  }

  const Engine::Position& position() const { return protocol_.game().position(); }
  Hardening::SearchState capture() const { return Hardening::SearchState::capture(position()); }

  // GOBANG_FUZZ_ECHO=1 shows the conversation, for replaying one input by hand.
  const bool echo_ = std::getenv("GOBANG_FUZZ_ECHO") != nullptr;
  std::vector<std::string> answers_;
  Brain::Protocol protocol_;
  bool started_ = false;
  bool block_open_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string fault;
  const std::optional<Board::KeySet> k = Brain::load_keys(GOBANG_KEY_FILE, fault);
  if (!k) {
    std::fprintf(stderr, "%s\n", fault.c_str());
    std::exit(1);
  }
  keys() = *k;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bool no_key = false;
  const std::string text =
      session_text(std::string_view(reinterpret_cast<const char*>(data), size), no_key);
  // The brain reads a file descriptor; an in-memory file stands in for standard input.
  const int fd = ::memfd_create("session", 0);
  if (fd < 0 || ::write(fd, text.data(), text.size()) != ssize_t(text.size()) ||
      ::lseek(fd, 0, SEEK_SET) != 0) {
    std::perror("memfd");
    std::abort();
  }
  Session session(no_key);
  Brain::LineReader reader(fd);
  std::string line;
  for (bool more = true; more && session.nodes() < MAX_NODES;) {
    switch (reader.next(line)) {
      case Brain::LineReader::Result::end:
        more = false;
        break;
      case Brain::LineReader::Result::too_long:
        more = session.feed("", true);
        break;
      case Brain::LineReader::Result::line:
        more = session.feed(line, false);
        break;
    }
  }
  ::close(fd);
  return 0;
}
