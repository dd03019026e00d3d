// Fuzz target: the key-file reader on arbitrary bytes. It must either fill both key lists or
// throw KeyFileError with one line naming the file; anything else (another exception, a crash,
// a sanitizer report) is a fault. A plain reader written straight from the file format is the
// oracle for which inputs are accepted and what they hold.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/keys.h"

namespace {

constexpr const char* PATH = "fuzz/guess_data.txt";

[[noreturn]] void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "key-file fuzz: %s: %s\n", what, detail.c_str());
  std::abort();
}

bool blank(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

// Two lines (a last line feed ends the second line, nothing after it), comma-separated decimal
// integers with an optional sign and blanks around them, at least 400 fields per line; the
// first 400 of each line are the keys.
using Keys = std::vector<Board::Key>;
std::optional<std::pair<Keys, Keys>> plain_read(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) nl = text.size();
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  if (lines.size() != 2) return std::nullopt;
  Keys keys[2];
  for (int li = 0; li < 2; ++li) {
    std::string_view line = lines[li];
    for (;;) {
      const size_t comma = line.find(',');
      std::string_view f = line.substr(0, comma);
      while (!f.empty() && blank(f.front())) f.remove_prefix(1);
      while (!f.empty() && blank(f.back())) f.remove_suffix(1);
      if (!f.empty() && f.front() == '+') {
        f.remove_prefix(1);
        if (!f.empty() && (f.front() == '-' || f.front() == '+')) return std::nullopt;
      }
      Board::Key v = 0;
      const auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
      if (f.empty() || ec != std::errc() || end != f.data() + f.size()) return std::nullopt;
      keys[li].push_back(v);
      if (comma == std::string_view::npos) break;
      line.remove_prefix(comma + 1);
    }
    if (keys[li].size() < 400) return std::nullopt;
  }
  // The 800 keys in use: none 0, no two equal.
  std::vector<Board::Key> used(keys[0].begin(), keys[0].begin() + 400);
  used.insert(used.end(), keys[1].begin(), keys[1].begin() + 400);
  std::sort(used.begin(), used.end());
  if (std::binary_search(used.begin(), used.end(), 0)) return std::nullopt;
  if (std::adjacent_find(used.begin(), used.end()) != used.end()) return std::nullopt;
  return std::make_pair(keys[0], keys[1]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto expected = plain_read(text);
  Board::KeySet keys;
  try {
    keys = Board::KeySet::parse(text, PATH);
  } catch (const Board::KeyFileError& e) {
    const std::string what = e.what();
    if (what.find('\n') != std::string::npos || what.rfind(std::string(PATH) + ": ", 0) != 0)
      fail("error is not one line naming the file", what);
    if (expected) fail("usable file refused", what);
    return 0;
  }
  if (!expected) fail("malformed file accepted", "");
  for (int i = 0; i < Board::KEYS_PER_LINE; ++i)
    if (keys.engine[i / 20][i % 20] != expected->first[i] ||
        keys.player[i / 20][i % 20] != expected->second[i])
      fail("key differs from the plain reading", "field " + std::to_string(i + 1));
  return 0;
}
