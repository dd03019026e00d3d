// The brain's key file, read with its fault kept for START to answer.
#pragma once
#include <optional>
#include <string>

#include "board/keys.h"

namespace Brain {

// Reads the key file at `path`. Returns the keys, or the key file's one-line fault in `error`.
inline std::optional<Board::KeySet> load_keys(const std::string& path, std::string& error) {
  try {
    return Board::KeySet::read(path);
  } catch (const Board::KeyFileError& e) {
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace Brain
