// The move shortlist: which cells the search tries, in which order, and whether the side to move
// has already won by force. Cached by position key for the rest of the game.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "board/keys.h"
#include "engine/assess.h"
#include "engine/position.h"

namespace Engine {

// The value of an entry kept for its tier or taken from a side list; a ranked entry's value is
// its ranking key.
inline constexpr int CLASS_ENTRY_VALUE = 99;

struct Entry {
  int8_t row, col;
  int value;  // CLASS_ENTRY_VALUE, or the ranking key
  bool operator==(const Entry&) const = default;
};

// A view of a stored result; valid until the cache is emptied or the next uncached build.
struct Shortlist {
  const Entry* entries;
  int count;
  bool forced_win;
  const Entry* begin() const { return entries; }
  const Entry* end() const { return entries + count; }
};

// The shortlist built the plain way: every empty frontier cell rated by assess_cell_plain and
// sorted into the tier, four and three lists, the ranked cells by a stable sort. Slow and plain,
// kept as the oracle for the build; top_tier is the highest tier met.
struct PlainShortlist {
  std::vector<Entry> entries;
  bool forced_win;
  int top_tier;
};
PlainShortlist shortlist_plain(const Position& position, bool engine_to_move);

// Shortlists by position key, kept for the rest of the game, and the scratch lists that build
// them.
class Shortlists {
 public:
  Shortlists();
  ~Shortlists();
  Shortlists(const Shortlists&) = delete;
  Shortlists& operator=(const Shortlists&) = delete;

  // The shortlist of `position` (trial stones included) whose key is `key`; engine_to_move
  // true when the engine is to move. A key already in the cache returns the stored result,
  // whoever is to move.
  Shortlist get(const Position& position, Assessor& assessor, bool engine_to_move, Board::Key key);
  // Builds the shortlist afresh without reading or writing the cache.
  Shortlist build_uncached(const Position& position, Assessor& assessor, bool engine_to_move);
  // get() for a position one stone below the grid the assessor last read: `stone`, of `code`,
  // was tried on it since. The assessor lends the stone instead of reading the new grid.
  Shortlist get_lent(const Position& position, Assessor& assessor, bool engine_to_move,
                     Board::Key key, Board::Cell stone, int code);
  // True when a result is stored under `key`.
  bool cached(Board::Key key) const;
  // The result stored under `key`, or nullptr.
  const Shortlist* find(Board::Key key) const;
  // Builds the shortlist of `position` from `sums`, the assessor's at this position, into the
  // cache under `key`, which holds nothing under it yet; counted as a build.
  Shortlist build_from(const Position& position, const uint64_t* sums, bool engine_to_move,
                       Board::Key key);

  // Empties the cache (at every new game).
  void clear();

  // Where the cache stands; cut() forgets every result stored since, so that a game whose
  // moves are taken back searches on as if they had never been played.
  struct Mark {
    size_t results;
    size_t blocks;
    int used;
  };
  Mark mark() const;
  void cut(const Mark& mark);
  // The stored results, keys and order included, as one value: equal caches, equal digests.
  uint64_t digest() const;
  // How many shortlists were built for the cache.
  uint64_t builds() const { return builds_; }

 private:
  class Cache;
  struct Lists;
  // Builds through the scratch lists into the room `sink` reserves, which then keeps it.
  template <class Sink>
  Shortlist build(const Position& position, const uint64_t* sums, bool engine_to_move, Sink sink);
  std::unique_ptr<Cache> cache_;
  std::unique_ptr<Lists> lists_;
  uint64_t builds_ = 0;
};

}  // namespace Engine
