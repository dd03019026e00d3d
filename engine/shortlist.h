// The move shortlist: which cells the search tries, in which order, and whether the side to move
// has already won by force. Cached by position key for the rest of the game.
#pragma once
#include <cstdint>

#include "board/keys.h"

namespace Engine {

struct Entry {
  int8_t row, col;
  int value;  // 99 for tier and side-list cells, the ranking key for ranked cells
  bool operator==(const Entry&) const = default;
};

// A view of a stored result; valid until the cache is emptied.
struct Shortlist {
  const Entry* entries;
  int count;
  bool end_code;
  const Entry* begin() const { return entries; }
  const Entry* end() const { return entries + count; }
};

// The shortlist of the position in public_grid whose key is special_number; is_ai true when the
// engine is to move. A key already in the cache returns the stored result, whoever is to move.
Shortlist find_suit(bool is_ai, Board::Key special_number);

// Empties find_suit_hash_list (at every grid_init).
void clear_find_suit_hash_list();

}  // namespace Engine
