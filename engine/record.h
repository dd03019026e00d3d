// A game record as tournament managers and dataset tools exchange it (.psq): a header with the
// board's size, one line "column,row,milliseconds" per move (counted from 1, black first), and a
// trailer with the two names and the result.
#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "board/grid.h"

namespace Engine {

class Game;

// The name the engine plays under, in its records' trailers.
inline constexpr const char* ENGINE_NAME = "TOLM-MARVENT";

struct RecordMove {
  Board::Cell cell;
  int ms = 0;
  bool operator==(const RecordMove&) const = default;
};

struct Record {
  int order = 15;
  std::vector<RecordMove> moves;  // black's first, then the colours alternate
  std::string black, white;       // the names in the trailer; empty when it has none
  int result = 0;                 // 1 black won, 2 white won, 0 a draw or an unfinished game
  // A player may go by the engine's name: then both names are the engine's, and this says
  // whether that player is the black one.
  std::optional<bool> namesake_black;
  bool operator==(const Record&) const = default;

  // For one of the game's own records (exactly one name is the engine's, or the namesake is
  // known): whether the engine played black.
  std::optional<bool> engine_black() const;
};

// A file that is not a readable record; what() is one line naming the file and, where a line
// is at fault, its number.
struct RecordError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The record's text as this game writes it. A name that another reader could take for a move
// line or for the trailer's -1 (one that begins with a number followed by a comma or by nothing),
// one that begins with '\', and the namesake's name are written with a leading '\'. A name
// is one line: a line break or other control character in it is written as a space.
std::string format_record(const Record& record);
// Reads a record's text; `name` names it in errors. A UTF-8 byte-order mark is passed over, and
// lines may end in LF, CR LF or CR. The moves run from the line after the header to the first
// line that is not "x,y" or "x,y,t"; the trailer is read when it is there, anything after it is
// ignored. A name's leading '\' is removed. Throws RecordError.
Record parse_record(std::string_view text, const std::string& name);
// Reads the record in the file at `path`. Throws RecordError.
Record read_record(const std::string& path);

// The record of `game` as it stands, the player named `player_name`.
Record record_of(const Game& game, const std::string& player_name);

}  // namespace Engine
