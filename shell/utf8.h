// UTF-8 as every reader of text in the game takes it: settings lines, the player's name, a
// record's names, the texts drawn and the error box's lines. One decoder, so that all of them
// agree on what a well-formed character is: the shortest form, no surrogate, nothing past
// U+10FFFF, and all of its bytes there.
#pragma once
#include <cstddef>
#include <string_view>

namespace Shell::Utf8 {

inline constexpr char32_t REPLACEMENT = 0xFFFD;

struct Decoded {
  char32_t code = 0;
  std::size_t length = 0;  // bytes; 0 when the bytes there are no well-formed character
};

// The character at the start of `s` (which is not empty).
constexpr Decoded decode(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  std::size_t n = 0;
  char32_t least = 0;  // the smallest code of that length: anything below is overlong
  if (lead >= 0xc2 && lead <= 0xdf)
    n = 2, least = 0x80;
  else if (lead >= 0xe0 && lead <= 0xef)
    n = 3, least = 0x800;
  else if (lead >= 0xf0 && lead <= 0xf4)
    n = 4, least = 0x10000;
  else
    return {};
  if (s.size() < n) return {};
  char32_t code = lead & (0x7f >> n);
  for (std::size_t i = 1; i < n; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return {};
    code = code << 6 | (byte(i) & 0x3f);
  }
  if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return {};
  return {code, n};
}

// The character at s[i], moving i past it; a byte that starts no well-formed character reads as
// U+FFFD and is passed alone.
constexpr char32_t next(std::string_view s, std::size_t& i) {
  const Decoded d = decode(s.substr(i));
  if (d.length == 0) {
    ++i;
    return REPLACEMENT;
  }
  i += d.length;
  return d.code;
}

// Where the character that starts at s[i] ends, by next()'s steps.
constexpr std::size_t end_of(std::string_view s, std::size_t i) {
  next(s, i);
  return i;
}

// True when all of `s` is well-formed.
constexpr bool valid(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = decode(s.substr(i)).length;
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// Where the last character of `s` (not empty) starts: a well-formed one whole, else its last
// byte alone, as next() would step through it.
constexpr std::size_t last_start(std::string_view s) {
  for (std::size_t back = 2; back <= 4 && back <= s.size(); ++back)
    if (decode(s.substr(s.size() - back)).length == back) return s.size() - back;
  return s.size() - 1;
}

}  // namespace Shell::Utf8
