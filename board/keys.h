// Zobrist position keys: one key per cell and stone code, read from the key file.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

#include "board/grid.h"

namespace Board {

using Key = int64_t;

inline constexpr const char* KEY_FILE = "img/guess_data.txt";
inline constexpr int KEYS_PER_LINE = 400;  // 20 x 20 cells, field 20 * r + c

extern Key zobrist_b[MAX_ORDER][MAX_ORDER];  // an engine stone (code 1) on (row, column)
extern Key zobrist_w[MAX_ORDER][MAX_ORDER];  // a player stone (code 2) on (row, column)
extern Key current_special_number;           // key of the game position

// A key file that cannot be used; what() is one line naming the file and the fault.
struct KeyFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Parses the text of a key file into the two key lists; throws KeyFileError naming `path`.
void parse_key_file(const std::string& text, const std::string& path, Key b[MAX_ORDER][MAX_ORDER],
                    Key w[MAX_ORDER][MAX_ORDER]);

// Reads the key file at `path` into zobrist_b and zobrist_w and builds the neighbourhood tables
// in the same pass over the 400 cells. Throws KeyFileError.
void zobrist_bw_generate(const std::string& path = KEY_FILE);

}  // namespace Board
