// The key set of img/guess_data.txt built into the brain, so that a lone copy of the executable
// (as managers copy or unzip brains into folders of their own) plays exactly as the installed
// one. The text is embedded from that very file at build time (cmake/embed_key_file.cmake).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "board/keys.h"

namespace Brain {

// How answers and messages name the built-in set, where they would name a key file.
inline constexpr const char* BUILTIN_KEY_SET = "the built-in key set";

// The text of img/guess_data.txt as it was when the brain was built.
std::string_view builtin_key_text();
// The same set read from that text when the brain was built, so that a start reads nothing.
const Board::KeySet& builtin_keys();

// Reads a key file's text at compile time: two lines of 400 decimal fields, commas between,
// blanks around them allowed. Anything else stops the build (a throw in a constant expression);
// at run time Board::KeySet::parse() reads files and names their faults.
constexpr Board::KeySet key_set_at_build(std::string_view text) {
  Board::KeySet keys;
  size_t at = 0;
  auto blanks = [&] {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r')) ++at;
  };
  for (int line = 0; line < 2; ++line) {
    for (int field = 0; field < Board::KEYS_PER_LINE; ++field) {
      blanks();
      const bool negative = at < text.size() && text[at] == '-';
      if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
      uint64_t magnitude = 0;
      int digits = 0;
      for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits)
        magnitude = magnitude * 10 + uint64_t(text[at] - '0');
      if (digits == 0 || digits > 19 || magnitude > uint64_t{INT64_MAX} + negative)
        throw "key text: a field is not a 64-bit decimal integer";
      blanks();
      const char after = field + 1 < Board::KEYS_PER_LINE ? ',' : '\n';
      if (at < text.size() ? text[at] != after : after != '\n' || line == 0)
        throw "key text: not two lines of 400 fields";
      ++at;
      const Board::Key key = Board::Key(negative ? 0 - magnitude : magnitude);
      (line == 0 ? keys.engine : keys.player)[field / Board::MAX_ORDER][field % Board::MAX_ORDER] =
          key;
    }
  }
  if (at < text.size()) throw "key text: more than two lines";
  return keys;
}

}  // namespace Brain
