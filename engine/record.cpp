#include "engine/record.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/game.h"

namespace Engine {

namespace {

// A record holds at most 400 short move lines and a trailer; anything much larger is not one, and
// the limit keeps a device or a huge file from being read to its end.
constexpr size_t MAX_BYTES = 1 << 20;

// A value too large to be a column, row or time; parsing saturates there.
constexpr long long HUGE_VALUE = 1'000'000'000;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A decimal integer with an optional minus sign, saturated at +-HUGE_VALUE.
std::optional<long long> integer(std::string_view s) {
  bool negative = false;
  if (!s.empty() && s.front() == '-') {
    negative = true;
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  long long v = 0;
  for (char c : s) {
    if (!is_digit(c)) return std::nullopt;
    v = std::min(HUGE_VALUE, v * 10 + (c - '0'));
  }
  return negative ? -v : v;
}

// "x,y" or "x,y,t": its two or three numbers.
std::optional<std::array<long long, 3>> move_line(std::string_view line) {
  std::array<long long, 3> v{0, 0, 0};
  int fields = 0;
  for (;;) {
    const size_t comma = line.find(',');
    if (fields == 3) return std::nullopt;
    const auto n = integer(line.substr(0, comma));
    if (!n) return std::nullopt;
    v[fields++] = *n;
    if (comma == std::string_view::npos) break;
    line.remove_prefix(comma + 1);
  }
  if (fields < 2) return std::nullopt;
  return v;
}

// The text cut to what fits in an error line.
std::string shown(std::string_view s) {
  constexpr size_t MAX = 40;
  if (s.size() <= MAX) return std::string(s);
  return std::string(s.substr(0, MAX)) + "...";
}

// The lines of a text whose lines end in LF, CR LF or a lone CR (old Macintosh editors). Carriage
// returns before a line feed all go with it.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  bool next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    size_t end = text_.find_first_of("\r\n", pos_);
    if (end == std::string_view::npos) end = text_.size();
    line = text_.substr(pos_, end - pos_);
    size_t after = end;
    while (after < text_.size() && text_[after] == '\r') ++after;
    pos_ = after < text_.size() && text_[after] == '\n' ? after + 1 : end + 1;
    ++number_;
    return true;
  }
  int number() const { return number_; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  int number_ = 0;
};

// Marks a name line that is to be read as a name whatever it looks like.
constexpr char NAME_MARK = '\\';

// Whether a reader that takes numbers leniently (blanks before them, a sign, anything after a
// second one) could read the name as a move line or as the trailer's -1.
bool looks_like_a_number_line(std::string_view name) {
  size_t i = name.find_first_not_of(" \t");
  if (i == std::string_view::npos) return false;
  if (name[i] == '+' || name[i] == '-') ++i;
  if (i == name.size() || !is_digit(name[i])) return false;
  while (i < name.size() && is_digit(name[i])) ++i;
  while (i < name.size() && (name[i] == ' ' || name[i] == '\t')) ++i;
  return i == name.size() || name[i] == ',';
}

// The name's line in the trailer: one line, marked where it must be.
std::string name_line(std::string name, bool namesake) {
  for (char& c : name)
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f) c = ' ';
  const bool marked = namesake || name.starts_with(NAME_MARK) || looks_like_a_number_line(name);
  return marked ? NAME_MARK + name : name;
}

}  // namespace

std::optional<bool> Record::engine_black() const {
  const bool b = black == ENGINE_NAME, w = white == ENGINE_NAME;
  if (b && w && namesake_black) return !*namesake_black;
  if (b == w) return std::nullopt;
  return b;
}

std::string format_record(const Record& r) {
  std::string out =
      "Piskvorky " + std::to_string(r.order) + "x" + std::to_string(r.order) + ", 11:11, 0\n";
  for (const RecordMove& m : r.moves)
    out += std::to_string(m.cell.col + 1) + "," + std::to_string(m.cell.row + 1) + "," +
           std::to_string(m.ms) + "\n";
  const bool namesakes = r.black == ENGINE_NAME && r.white == ENGINE_NAME && r.namesake_black;
  out += name_line(r.black, namesakes && *r.namesake_black) + "\n" +
         name_line(r.white, namesakes && !*r.namesake_black) + "\n-1\n" + std::to_string(r.result) +
         ",gobang\n";
  return out;
}

Record parse_record(std::string_view text, const std::string& name) {
  const auto fault = [&](int line, const std::string& what) {
    return RecordError(name + ": line " + std::to_string(line) + ": " + what);
  };
  // A byte-order mark, which some editors write, is no part of the header.
  if (text.starts_with("\xef\xbb\xbf")) text.remove_prefix(3);
  std::string_view line;
  // A record is text: a control byte other than tab in a line means a binary file, whatever its
  // first line says.
  for (Lines lines(text); lines.next(line);)
    for (unsigned char c : line)
      if ((c < 0x20 && c != '\t') || c == 0x7f) {
        char byte[8];
        std::snprintf(byte, sizeof byte, "0x%02x", c);
        throw fault(lines.number(),
                    std::string("binary data (byte ") + byte + "), not a game record");
      }

  Lines lines(text);
  if (!lines.next(line)) throw fault(1, "empty file, not a game record");
  constexpr std::string_view MAGIC = "Piskvorky ";
  const auto unknown = [&] { return fault(1, "unknown header \"" + shown(line) + "\""); };
  if (!line.starts_with(MAGIC)) throw unknown();
  std::string_view size = line.substr(MAGIC.size());
  size = size.substr(0, size.find(','));
  const size_t x = size.find('x');
  if (x == std::string_view::npos) throw unknown();
  const auto width = integer(size.substr(0, x)), height = integer(size.substr(x + 1));
  if (!width || !height || *width < 0 || *height < 0) throw unknown();
  if (*width != *height || (*width != 15 && *width != 19 && *width != 20))
    throw fault(1, "board " + std::to_string(*width) + " x " + std::to_string(*height) +
                       ": only 15 x 15, 19 x 19 and 20 x 20 boards are played");

  Record r;
  r.order = int(*width);
  const int n = r.order;
  // Which move stands on each cell, 0 for none.
  std::vector<int> taken(size_t(n) * size_t(n), 0);
  bool more = lines.next(line);
  for (; more; more = lines.next(line)) {
    const auto v = move_line(line);
    if (!v) break;
    const long long col = (*v)[0], row = (*v)[1];
    if (col < 1 || col > n || row < 1 || row > n)
      throw fault(lines.number(),
                  "move " + shown(line.substr(0, line.find(',', line.find(',') + 1))) +
                      " is off the " + std::to_string(n) + " x " + std::to_string(n) + " board");
    int& on = taken[size_t(row - 1) * size_t(n) + size_t(col - 1)];
    if (on != 0)
      throw fault(lines.number(), "move " + std::to_string(col) + "," + std::to_string(row) +
                                      " is on a taken cell (move " + std::to_string(on) + ")");
    r.moves.push_back({{int(row - 1), int(col - 1)}, int(std::max(0LL, (*v)[2]))});
    on = int(r.moves.size());
  }
  // The trailer: black's and white's names, -1, then "result,event". Other programs write only
  // part of it, or something else.
  if (!more || line == "-1") return r;
  const auto unmarked = [](std::string_view written) {
    return std::string(written.starts_with(NAME_MARK) ? written.substr(1) : written);
  };
  const bool black_marked = line.starts_with(NAME_MARK);
  r.black = unmarked(line);
  if (!lines.next(line)) return r;
  r.white = unmarked(line);
  if (r.black == ENGINE_NAME && r.white == ENGINE_NAME &&
      black_marked != line.starts_with(NAME_MARK))
    r.namesake_black = black_marked;
  if (!lines.next(line) || line != "-1" || !lines.next(line)) return r;
  const auto result = integer(line.substr(0, line.find(',')));
  if (result && *result >= 0 && *result <= 2) r.result = int(*result);
  return r;
}

Record read_record(const std::string& path) {
  const auto fault = [&](const char* what, int err) {
    return RecordError(path + ": " + what + ": " + std::strerror(err));
  };
  // Standard streams only: the engine library is built for Windows too.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
  if (!file) throw fault("cannot open", errno);
  std::string text;
  char buf[1 << 14];
  size_t got = 0;
  while ((got = std::fread(buf, 1, sizeof buf, file.get())) > 0) {
    text.append(buf, got);
    if (text.size() > MAX_BYTES) throw RecordError(path + ": larger than 1 MiB, not a game record");
  }
  if (std::ferror(file.get())) throw fault("cannot read", errno);
  return parse_record(text, path);
}

Record record_of(const Game& game, const std::string& player_name) {
  Record r;
  r.order = game.order();
  for (const Move& m : game.moves()) r.moves.push_back({m.cell, m.ms});
  const bool engine_black = game.engine_plays_black();
  // An empty name would leave a blank line where other programs expect a name.
  const std::string player = player_name.empty() ? "Player" : player_name;
  r.black = engine_black ? ENGINE_NAME : player;
  r.white = engine_black ? player : ENGINE_NAME;
  if (player == ENGINE_NAME) r.namesake_black = !engine_black;
  switch (game.winner()) {
    case Winner::engine:
      r.result = engine_black ? 1 : 2;
      break;
    case Winner::player:
      r.result = engine_black ? 2 : 1;
      break;
    default:
      r.result = 0;
  }
  return r;
}

}  // namespace Engine
