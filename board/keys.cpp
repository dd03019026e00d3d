#include "board/keys.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace Board {

namespace {

bool is_space(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

// A short printable excerpt of a bad field for the error line.
std::string excerpt(std::string_view s) {
  std::string out;
  for (char ch : s.substr(0, 24)) out += (ch >= 0x20 && ch < 0x7f) ? ch : '?';
  if (s.size() > 24) out += "...";
  return out;
}

enum class FieldFault { none, empty, not_integer, out_of_range };

FieldFault parse_field(std::string_view s, Key& value) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  if (s.empty()) return FieldFault::empty;
  bool negative = false;
  if (s.front() == '+' || s.front() == '-') {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return FieldFault::not_integer;
  // Accumulate as a negative magnitude so that INT64_MIN parses too.
  Key acc = 0;
  bool overflow = false;
  // Eighteen digits cannot leave the range: only the ones after them are checked.
  size_t i = 0;
  for (; i < s.size() && i < 18; ++i) {
    const char ch = s[i];
    if (ch < '0' || ch > '9') return FieldFault::not_integer;
    acc = acc * 10 - (ch - '0');
  }
  for (; i < s.size(); ++i) {
    const char ch = s[i];
    if (ch < '0' || ch > '9') return FieldFault::not_integer;
    const int digit = ch - '0';
    if (!overflow) {
      if (acc < (INT64_MIN + digit) / 10)
        overflow = true;
      else
        acc = acc * 10 - digit;
    }
  }
  if (overflow) return FieldFault::out_of_range;
  if (!negative) {
    if (acc == INT64_MIN) return FieldFault::out_of_range;
    acc = -acc;
  }
  value = acc;
  return FieldFault::none;
}

// A field as the file's faults name it: "line 2, field 17", counted from 1.
std::string field_name(std::size_t line, std::size_t field) {
  return "line " + std::to_string(line + 1) + ", field " + std::to_string(field + 1);
}

// A key of 0 leaves its stone out of the position key, and two equal keys make two positions
// one: either way the engine's caches would mix positions up. Fields are named as in the file.
void refuse_weak_keys(const KeySet& keys, const std::string& path) {
  auto field_of = [](int index) {
    return field_name(index / KEYS_PER_LINE, index % KEYS_PER_LINE);
  };
  std::vector<std::pair<Key, int>> all;  // key, index over both lines
  all.reserve(2 * KEYS_PER_LINE);
  for (int i = 0; i < 2 * KEYS_PER_LINE; ++i) {
    const int f = i % KEYS_PER_LINE;
    const Key k = i < KEYS_PER_LINE ? keys.engine[f / 20][f % 20] : keys.player[f / 20][f % 20];
    if (k == 0) throw KeyFileError(path + ": " + field_of(i) + " is 0, which no key may be");
    all.emplace_back(k, i);
  }
  std::sort(all.begin(), all.end());
  for (size_t i = 1; i < all.size(); ++i)
    if (all[i].first == all[i - 1].first)
      throw KeyFileError(path + ": " + field_of(all[i].second) + " repeats the key of " +
                         field_of(all[i - 1].second));
}

}  // namespace

KeySet KeySet::parse(const std::string& text, const std::string& path) {
  KeySet keys;
  // Lines end at '\n'; a last line without one still counts, an empty remainder does not.
  std::vector<std::string_view> lines;
  std::string_view rest(text);
  while (!rest.empty()) {
    const size_t nl = rest.find('\n');
    if (nl == std::string_view::npos) {
      lines.push_back(rest);
      break;
    }
    lines.push_back(rest.substr(0, nl));
    rest.remove_prefix(nl + 1);
  }
  if (lines.size() != 2)
    throw KeyFileError(path + ": expected exactly 2 lines, found " + std::to_string(lines.size()));

  for (int li = 0; li < 2; ++li) {
    Key(*target)[MAX_ORDER] = li == 0 ? keys.engine : keys.player;
    std::string_view line = lines[li];
    size_t field = 0;
    for (;;) {
      const size_t comma = line.find(',');
      const std::string_view piece = line.substr(0, comma);
      Key value = 0;
      // Named only for a fault: a file holds 800 fields.
      const auto where = [&] { return path + ": " + field_name(li, field); };
      switch (parse_field(piece, value)) {
        case FieldFault::none:
          break;
        case FieldFault::empty:
          throw KeyFileError(where() + " is empty");
        case FieldFault::not_integer:
          throw KeyFileError(where() + " is not a decimal integer: \"" + excerpt(piece) + "\"");
        case FieldFault::out_of_range:
          throw KeyFileError(where() + " is outside the signed 64-bit range: \"" + excerpt(piece) +
                             "\"");
      }
      if (field < static_cast<size_t>(KEYS_PER_LINE)) target[field / 20][field % 20] = value;
      ++field;
      if (comma == std::string_view::npos) break;
      line.remove_prefix(comma + 1);
    }
    if (field < static_cast<size_t>(KEYS_PER_LINE))
      throw KeyFileError(path + ": line " + std::to_string(li + 1) + " has " +
                         std::to_string(field) + " fields, fewer than 400");
  }
  refuse_weak_keys(keys, path);
  return keys;
}

KeySet KeySet::read(const std::string& path) { return parse(read_text(path), path); }

std::string KeySet::read_text(const std::string& path) {
  std::FILE* f = Platform::open_file(path, "rb");
  if (!f) throw KeyFileError(path + ": cannot open: " + std::strerror(errno));
  std::string text;
  char buf[65536];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, got);
  const bool failed = std::ferror(f);
  const int err = errno;
  std::fclose(f);
  if (failed) throw KeyFileError(path + ": cannot read: " + std::strerror(err));
  return text;
}

}  // namespace Board
