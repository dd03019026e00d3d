// Position keys: one key per cell and stone, read from the key file. A position's key is the
// exclusive or of the keys of its stones.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

#include "board/grid.h"

namespace Board {

using Key = int64_t;

inline constexpr int KEYS_PER_LINE = 400;  // 20 x 20 cells, field 20 * r + c

// A key file that cannot be used; what() is one line naming the file and the fault.
struct KeyFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The stone keys of every cell. Plain data: a game keeps a reference to one set.
struct KeySet {
  Key engine[MAX_ORDER][MAX_ORDER] = {};  // an engine stone on (row, column)
  Key player[MAX_ORDER][MAX_ORDER] = {};  // a player stone on (row, column)

  Key of(Cell cell, int code) const {
    return code == ENGINE_STONE ? engine[cell.row][cell.col] : player[cell.row][cell.col];
  }
  // Parses the text of a key file; throws KeyFileError naming `path`.
  static KeySet parse(const std::string& text, const std::string& path);
  // Reads and parses the key file at `path`; throws KeyFileError.
  static KeySet read(const std::string& path);
  // The text of the key file at `path`, unparsed; throws KeyFileError when it cannot be read.
  static std::string read_text(const std::string& path);
};

}  // namespace Board
