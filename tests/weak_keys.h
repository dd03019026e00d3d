// A key set that passes the key file's checks but collides under XOR: plain counting numbers.
#pragma once
#include <string>

#include "board/keys.h"

namespace WeakKeys {

// Engine keys 1 to 400, player keys 401 to 800: distinct and non-zero, but 1 ^ 2 == 3, so many
// different positions share a key.
inline Board::KeySet counting_keys() {
  std::string text;
  for (int line = 0; line < 2; ++line) {
    for (int i = 0; i < 400; ++i) {
      if (i) text += ",";
      text += std::to_string(line * 400 + i + 1);
    }
    text += "\n";
  }
  return Board::KeySet::parse(text, "img/guess_data.txt");
}

}  // namespace WeakKeys
