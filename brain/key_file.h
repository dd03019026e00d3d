// The brain's key file, read with its fault kept for START to answer.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "board/keys.h"

namespace Brain {

// Reads the key file at `path`. Returns the keys, or the key file's one-line fault in `error`.
// A file that holds `known_text` has the keys `known` without being parsed: the installed key
// file is the text the built-in set was read from.
inline std::optional<Board::KeySet> load_keys(const std::string& path, std::string& error,
                                              std::string_view known_text = {},
                                              const Board::KeySet* known = nullptr) {
  try {
    const std::string text = Board::KeySet::read_text(path);
    if (known && text == known_text) return *known;
    return Board::KeySet::parse(text, path);
  } catch (const Board::KeyFileError& e) {
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace Brain
