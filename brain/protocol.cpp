#include "brain/protocol.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "brain/coords.h"
#include "engine/driver.h"

namespace Brain {

namespace {

// What the brain takes at level 5 with its tables filled: measured 31 MB after the whole bench,
// with room to spare.
constexpr int64_t MEMORY_NEEDED = int64_t{48} << 20;

bool is_blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

bool equals_upper(std::string_view word, std::string_view upper) {
  if (word.size() != upper.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    char ch = word[i];
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (ch != upper[i]) return false;
  }
  return true;
}

// What the opponent sent, short and printable, for an answer line.
std::string shortened(std::string_view s) {
  constexpr size_t KEEP = 32;
  std::string out;
  for (char ch : s.substr(0, KEEP)) out += (ch >= 0x20 && ch < 0x7f) ? ch : '?';
  if (s.size() > KEEP) out += "...";
  return out;
}

std::string excerpt(std::string_view s) {
  std::string out = "\"";
  out += shortened(s);
  return out += '"';
}

// A number field as sent (without its blanks) and its value. Values too large for any board
// saturate, so that they are off the board instead of overflowing; answers echo the text.
struct Field {
  int value = 0;
  std::string_view text;
};

// A decimal integer with an optional sign and blanks around it.
bool parse_int(std::string_view s, Field& field) {
  s = trim(s);
  field.text = s;
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  constexpr int LIMIT = 1000000;
  int v = 0;
  for (char ch : s) {
    if (ch < '0' || ch > '9') return false;
    v = v >= LIMIT ? LIMIT : v * 10 + (ch - '0');
  }
  field.value = negative ? -v : v;
  return true;
}

// Exactly `n` comma-separated integers.
bool parse_fields(std::string_view s, Field* values, int n) {
  for (int i = 0; i < n; ++i) {
    const size_t comma = s.find(',');
    const bool last = i == n - 1;
    if (last != (comma == std::string_view::npos)) return false;
    if (!parse_int(s.substr(0, comma), values[i])) return false;
    if (!last) s.remove_prefix(comma + 1);
  }
  return true;
}

// The protocol's (x, y) is (column, row).
Board::Cell cell_at(int x, int y) { return Board::Cell{y, x}; }

// A cell as the opponent wrote it.
std::string as_sent(const Field& x, const Field& y) {
  return shortened(x.text) + "," + shortened(y.text);
}

}  // namespace

Protocol::Protocol(Writer out, const Board::KeySet& keys, std::optional<std::string> key_file_error,
                   int level)
    : out_(std::move(out)), key_file_error_(std::move(key_file_error)), game_(keys) {
  game_.engine().set_level(level);
  game_.engine().set_diagnostic_sink(
      [this](std::string_view line) { out_("MESSAGE " + std::string(line)); });
}

void Protocol::error(std::string_view text) { out_("ERROR " + std::string(text)); }

bool Protocol::on_board(int x, int y) const {
  return x >= 0 && y >= 0 && x < game_.order() && y < game_.order();
}

std::optional<std::string> Protocol::no_game() const {
  if (key_file_error_) return *key_file_error_;
  if (!game_.started()) return "no game: START comes first";
  return std::nullopt;
}

bool Protocol::handle_line(std::string_view raw) {
  const std::string_view line = trim(raw);
  if (line.empty()) return true;
  if (in_block_) {
    if (equals_upper(line, "DONE")) {
      block_done();
      return true;
    }
    Field f[3];
    if (parse_fields(line, f, 3)) {
      block_line(line);
      return true;
    }
    abort_block("BOARD block broken by " + excerpt(line) + ", which is neither X,Y,F nor DONE");
  }
  size_t split = 0;
  while (split < line.size() && !is_blank(line[split])) ++split;
  const std::string_view word = line.substr(0, split);
  const std::string_view args = trim(line.substr(split));
  if (equals_upper(word, "END")) {
    if (args.empty()) return false;
    error("END takes no arguments");
    return true;
  }
  command(word, args);
  return true;
}

void Protocol::handle_too_long() {
  if (in_block_) abort_block("BOARD block broken by a line longer than 65536 bytes");
  error("line longer than 65536 bytes ignored");
}

void Protocol::command(std::string_view word, std::string_view args) {
  if (equals_upper(word, "START")) return start(args);
  if (equals_upper(word, "RESTART")) return restart(args);
  if (equals_upper(word, "BEGIN")) return begin(args);
  if (equals_upper(word, "TURN")) return turn(args);
  if (equals_upper(word, "TAKEBACK")) return takeback(args);
  if (equals_upper(word, "BOARD")) return board(args);
  if (equals_upper(word, "INFO")) return info(args);
  if (equals_upper(word, "ABOUT")) {
    if (!args.empty()) return error("ABOUT takes no arguments");
    return out_(ABOUT_LINE);
  }
  if (equals_upper(word, "DONE")) return error("DONE without BOARD");
  out_("UNKNOWN command " + excerpt(word));
}

void Protocol::info(std::string_view args) {
  // Up to level 4 the engine has no time or memory settings: the values are accepted and
  // ignored. Level 5 keeps the time and memory limits for its budgets.
  if (args.empty()) return error("INFO needs a key and a value");
  size_t split = 0;
  while (split < args.size() && !is_blank(args[split])) ++split;
  const std::string_view key = args.substr(0, split);
  const struct {
    const char* name;
    std::optional<int64_t>* value;
  } limits[] = {{"TIMEOUT_TURN", &timeout_turn_},
                {"TIMEOUT_MATCH", &timeout_match_},
                {"TIME_LEFT", &time_left_},
                {"MAX_MEMORY", &max_memory_}};
  for (const auto& limit : limits) {
    if (!equals_upper(key, limit.name)) continue;
    if (game_.engine().level() < Engine::THREAT_LEVEL) return;
    // Limits are whole numbers; the protocol's largest, max_memory, fits in 64 bits.
    const std::string_view text = trim(args.substr(split));
    int64_t v = 0;
    bool ok = !text.empty() && text.size() <= 18;
    for (char ch : text) ok = ok && ch >= '0' && ch <= '9';
    if (!ok) return out_("MESSAGE INFO " + shortened(key) + " needs a whole number of 0 or more, got " + excerpt(text));
    for (char ch : text) v = v * 10 + (ch - '0');
    *limit.value = v;
    if (limit.value == &max_memory_ && v > 0 && v < MEMORY_NEEDED)
      out_("MESSAGE max_memory " + std::to_string(v) + " is below the " +
           std::to_string(MEMORY_NEEDED >> 20) + " MB this brain needs; it plays on");
    return;
  }
  if (!equals_upper(key, "RULE")) return;
  // Bits 1 (exactly five), 4 (renju) and 8 (caro) ask for rules the engine does not play. A
  // manager would take an ERROR for the answer to its next command, so the brain says it in a
  // MESSAGE and plays on.
  Field rule;
  if (parse_int(args.substr(split), rule) && rule.value > 0 && (rule.value & (1 | 4 | 8)) != 0)
    out_("MESSAGE this brain plays free style only: five or more in a row wins");
}

void Protocol::start(std::string_view args) {
  if (key_file_error_) return error(*key_file_error_);
  Field n;
  if (!parse_int(args, n)) return error("START needs a board size, got " + excerpt(args));
  if (n.value != 15 && n.value != 19 && n.value != 20)
    return error("board size " + shortened(n.text) + " is not 15, 19 or 20");
  game_.start(n.value);
  out_("OK");
}

void Protocol::restart(std::string_view args) {
  if (auto fault = no_game()) return error(*fault);
  if (!args.empty()) return error("RESTART takes no arguments");
  game_.start(game_.order());
  out_("OK");
}

void Protocol::begin(std::string_view args) {
  if (auto fault = no_game()) return error(*fault);
  if (!args.empty()) return error("BEGIN takes no arguments");
  if (game_.stone_count() != 0) return error("BEGIN needs an empty board");
  reply();
}

void Protocol::turn(std::string_view args) {
  if (auto fault = no_game()) return error(*fault);
  Field xy[2];
  if (!parse_fields(args, xy, 2)) return error("TURN needs X,Y, got " + excerpt(args));
  const int x = xy[0].value, y = xy[1].value;
  const std::string cell = as_sent(xy[0], xy[1]);
  const std::string n = std::to_string(game_.order());
  if (!on_board(x, y)) return error(cell + " is off the " + n + "x" + n + " board");
  if (!game_.empty_at(cell_at(x, y))) return error(cell + " is occupied");
  if (game_.empty_cells() < 2)
    return error(cell + " fills the last empty cell: no reply is possible");
  game_.play_opponent(cell_at(x, y));
  reply();
}

void Protocol::takeback(std::string_view args) {
  if (auto fault = no_game()) return error(*fault);
  Field xy[2];
  if (!parse_fields(args, xy, 2)) return error("TAKEBACK needs X,Y, got " + excerpt(args));
  if (!on_board(xy[0].value, xy[1].value) || !game_.takeback(cell_at(xy[0].value, xy[1].value)))
    return error(as_sent(xy[0], xy[1]) + " is not the last stone played");
  out_("OK");
}

void Protocol::board(std::string_view args) {
  // The block is read to its DONE even when no game can be set up, so that its stone lines
  // are not taken for commands; the fault is answered at DONE.
  in_block_ = true;
  block_stones_.clear();
  block_fault_.clear();
  std::memset(block_taken_, 0, sizeof block_taken_);
  if (!args.empty())
    block_fault_ = "BOARD takes no arguments";
  else if (auto fault = no_game())
    block_fault_ = *fault;
}

void Protocol::block_line(std::string_view line) {
  if (!block_fault_.empty()) return;
  Field f[3];
  parse_fields(line, f, 3);
  const int x = f[0].value, y = f[1].value, code = f[2].value;
  const std::string stone = "BOARD stone " + as_sent(f[0], f[1]);
  const std::string n = std::to_string(game_.order());
  if (!on_board(x, y))
    block_fault_ = stone + " is off the " + n + "x" + n + " board";
  else if (block_taken_[y][x])
    block_fault_ = stone + " is on an occupied cell";
  else if (code != 1 && code != 2)
    block_fault_ = stone + " has field " + shortened(f[2].text) + ", not 1 or 2";
  else {
    block_taken_[y][x] = true;
    block_stones_.push_back({cell_at(x, y), code});
  }
}

void Protocol::block_done() {
  in_block_ = false;
  if (!block_fault_.empty()) return error(block_fault_);
  if (static_cast<int>(block_stones_.size()) >= game_.order() * game_.order())
    return error("BOARD position leaves no empty cell");
  game_.setup(block_stones_);
  reply();
}

void Protocol::abort_block(std::string_view why) {
  in_block_ = false;
  error(std::string(why) + "; the previous game is kept");
}

void Protocol::budget_move() {
  if (game_.engine().level() < Engine::THREAT_LEVEL) return;
  // The move's share: the turn's limit, and with a match limit a fifteenth of what is left.
  std::optional<int64_t> allowed;
  if (timeout_turn_ && *timeout_turn_ > 0) allowed = *timeout_turn_;
  if (timeout_match_ && *timeout_match_ > 0 && time_left_) {
    const int64_t share = std::max<int64_t>(*time_left_ / 15, 1);
    allowed = allowed ? std::min(*allowed, share) : share;
  }
  game_.engine().set_search_budget(Engine::budget_for_turn(allowed.value_or(0)));
  // The guard at 90 % of the turn (or of the match time left) only acts on an overrun.
  std::optional<int64_t> hard;
  if (timeout_turn_ && *timeout_turn_ > 0) hard = *timeout_turn_;
  if (timeout_match_ && *timeout_match_ > 0 && time_left_)
    hard = hard ? std::min(*hard, *time_left_) : *time_left_;
  if (hard)
    game_.engine().set_clock_guard(std::chrono::steady_clock::now() +
                                   std::chrono::milliseconds(*hard * 9 / 10));
  else
    game_.engine().set_clock_guard(std::nullopt);
}

void Protocol::reply() {
  // A manager ends the game at five and asks for no move; an analysis board may still ask, and
  // any legal move is then a sound answer, so the engine answers as usual.
  if (game_.has_five()) out_("MESSAGE five in a row already stands: the game is over");
  budget_move();
  const Board::Cell cell = game_.reply();
  out_(coords(cell));
}

}  // namespace Brain
