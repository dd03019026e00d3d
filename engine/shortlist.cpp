#include "engine/shortlist.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/assess.h"
#include "engine/frontier.h"
#include "engine/key_table.h"
#include "engine/ranked_list.h"

namespace Engine {

static_assert(int(RANK_INDEX_MASK) + 1 >= Board::MAX_ORDER * Board::MAX_ORDER,
              "a ranked number holds any frontier index");

// Position key -> stored result, for the rest of the game. Results live in blocks that never
// move, so a view stays valid while the search recurses and stores more. The index holds each
// result's place in the order stored, and is the only record of the results' keys.
class Shortlists::Cache {
 public:
  Cache() { clear(); }

  void clear() {
    blocks_.resize(1);
    if (!blocks_[0]) blocks_[0].reset(new Entry[BLOCK]);
    used_ = 0;
    results_.clear();
    // Room for as many results as the index holds before it grows, so that early replies never
    // copy them.
    results_.reserve(INITIAL_SLOTS / 2);
    index_.reset();
  }

  const Shortlist* find(Board::Key key) const {
    const uint32_t* place = index_.find(key);
    return place ? &results_[*place] : nullptr;
  }

  // Room for a result of `total` entries, written in place and then stored by commit().
  Entry* reserve(int total) {
    if (used_ + total > BLOCK) {
      blocks_.emplace_back(new Entry[BLOCK]);
      used_ = 0;
    }
    return blocks_.back().get() + used_;
  }
  // Stores the result just written at reserve()'s place under a key not in the cache yet. Out
  // of line, so that the build's walk keeps its registers.
  __attribute__((noinline)) const Shortlist& commit(Board::Key key, const Entry* entries, int total,
                                                    bool forced_win) {
    used_ += total;
    index_.fill(index_.probe(key), key, uint32_t(results_.size()));
    results_.push_back(Shortlist{entries, total, forced_win});
    return results_.back();
  }

  Mark mark() const { return {results_.size(), blocks_.size(), used_}; }

  // Results are only ever appended, so forgetting those stored since `mark` leaves the cache
  // exactly as it was then.
  void cut(const Mark& mark) {
    if (mark.results >= results_.size()) return;
    index_.erase_if([&](Board::Key, uint32_t place) { return place >= mark.results; });
    results_.resize(mark.results);
    blocks_.resize(mark.blocks);
    used_ = mark.used;
  }

  // Every stored result in the order stored, folded into one value (FNV-1a).
  uint64_t digest() const {
    uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&h](uint64_t v) {
      for (int b = 0; b < 64; b += 8) h = (h ^ ((v >> b) & 0xff)) * 0x100000001b3ull;
    };
    const std::vector<Board::Key> keys = keys_in_order();
    for (size_t i = 0; i < results_.size(); ++i) {
      mix(keys[i]);
      mix(uint64_t(results_[i].count) << 1 | results_[i].forced_win);
      for (const Entry& e : results_[i])
        mix(uint64_t(uint8_t(e.row)) | uint64_t(uint8_t(e.col)) << 8 |
            uint64_t(uint32_t(e.value)) << 16);
    }
    return h;
  }

 private:
  static constexpr int BLOCK = 1 << 16;  // a result never holds more than 400 entries
  // Room for the results of a few early replies without growing; untouched pages cost nothing.
  static constexpr size_t INITIAL_SLOTS = 1 << 15;

  // The key of each stored result, in the order stored, read off the index.
  std::vector<Board::Key> keys_in_order() const {
    std::vector<Board::Key> keys(results_.size());
    index_.for_each([&](Board::Key key, uint32_t place) { keys[place] = key; });
    return keys;
  }

  std::vector<std::unique_ptr<Entry[]>> blocks_;
  int used_ = 0;
  std::vector<Shortlist> results_;  // only addressed by index, never by pointer across stores
  KeyTable<uint32_t> index_{INITIAL_SLOTS};  // the result's place in results_
};

// The build's scratch: the top tier's cells, the cells with a four, those with a three, and the
// ranked list of quiet cells.
struct Shortlists::Lists {
  Entry top[400], fours[400], threes[400];
  Entry uncached[400];  // the last uncached result
};

Shortlists::Shortlists() : cache_(new Cache), lists_(new Lists) {}
Shortlists::~Shortlists() = default;

void Shortlists::clear() { cache_->clear(); }
Shortlists::Mark Shortlists::mark() const { return cache_->mark(); }
void Shortlists::cut(const Mark& mark) { cache_->cut(mark); }
uint64_t Shortlists::digest() const { return cache_->digest(); }

Shortlist Shortlists::get(const Position& position, Assessor& assessor, bool engine_to_move,
                          Board::Key key) {
  if (const Shortlist* hit = cache_->find(key)) return *hit;
  return build_from(position, assessor.sums(position.grid()), engine_to_move, key);
}

Shortlist Shortlists::get_lent(const Position& position, Assessor& assessor, bool engine_to_move,
                               Board::Key key, Board::Cell stone, int code) {
  if (const Shortlist* hit = cache_->find(key)) return *hit;
  const Shortlist list = build_from(position, assessor.lend(stone, code), engine_to_move, key);
  assessor.give_back();
  return list;
}

Shortlist Shortlists::build_from(const Position& position, const uint64_t* sums,
                                 bool engine_to_move, Board::Key key) {
  ++builds_;
  struct Sink {
    Cache& cache;
    Board::Key key;
    Entry* reserve(int total) { return cache.reserve(total); }
    Shortlist commit(const Entry* entries, int total, bool forced_win) {
      return cache.commit(key, entries, total, forced_win);
    }
  };
  return build(position, sums, engine_to_move, Sink{*cache_, key});
}

bool Shortlists::cached(Board::Key key) const { return cache_->find(key) != nullptr; }
const Shortlist* Shortlists::find(Board::Key key) const { return cache_->find(key); }

Shortlist Shortlists::build_uncached(const Position& position, Assessor& assessor,
                                     bool engine_to_move) {
  struct Sink {
    Entry* uncached;
    Entry* reserve(int) { return uncached; }
    Shortlist commit(const Entry* entries, int total, bool forced_win) {
      return Shortlist{entries, total, forced_win};
    }
  };
  return build(position, assessor.sums(position.grid()), engine_to_move, Sink{lists_->uncached});
}

namespace {

// The cells with a five, four or three for either side, gathered in frontier order: those of
// the highest tier met, those with a four, those with a three.
struct Classes {
  Entry* top;
  Entry* fours;
  Entry* threes;
  bool engine_to_move;
  int n_top = 0, n_four = 0, n_three = 0;
  int top_tier = 0;

  // The common case first: nothing but one three for either side or both, which is tier 0.
  static constexpr uint64_t ONE_THREE_1 = class_unit(Board::ENGINE_STONE, THREE_FIELD),
                            ONE_THREE_2 = class_unit(Board::PLAYER_STONE, THREE_FIELD);
  void add(Board::Cell cell, uint64_t sum) {
    if (!(sum & ASSESS_CLASS_FIELDS & ~(ONE_THREE_1 | ONE_THREE_2))) {
      if ((sum & (engine_to_move ? ONE_THREE_1 : ONE_THREE_2)) && top_tier <= 1)
        threes[n_three++] = Entry{cell.row, cell.col, CLASS_ENTRY_VALUE};
      return;
    }
    const Assessment a = decide_packed(sum, engine_to_move);
    if (a.tier > top_tier) {
      top[0] = Entry{cell.row, cell.col, CLASS_ENTRY_VALUE};
      n_top = 1;
      top_tier = a.tier;
    } else if (a.tier > 0 && a.tier == top_tier) {
      top[n_top++] = Entry{cell.row, cell.col, CLASS_ENTRY_VALUE};
    } else if ((a.mover_fours > 0 || a.opponent_fours > 0) && top_tier <= 3) {
      fours[n_four++] = Entry{cell.row, cell.col, CLASS_ENTRY_VALUE};
    } else if (a.mover_threes > 0 && top_tier <= 1) {
      threes[n_three++] = Entry{cell.row, cell.col, CLASS_ENTRY_VALUE};
    }
  }
};

// Above tier 0 the ranked list is not wanted: of the cells from frontier index `i` on, only
// those whose class counts can still change the result are looked at. Up to tier 2 (two threes)
// that is any class record; at tiers 3 and 4 a five or a four of either side (threes no longer
// count, a lower cell's fours still do at tier 3); at tiers 5 and 6 a five. A function of its
// own, so that the walk before it keeps its registers.
__attribute__((noinline)) void add_rest(const uint64_t* sums, const FrontierList& frontier, int i,
                                        Classes& classes) {
  constexpr uint64_t FIVES = both_colours(field_bits(FIVE_FIELD));
  constexpr uint64_t FOURS_UP =
      both_colours(field_bits(FIVE_FIELD) | field_bits(OPEN_FOUR_FIELD) | field_bits(FOUR_FIELD));
  const uint16_t* const flat = frontier.flat;
  const int size = frontier.size;
  auto wanted = [&] {
    const int tier = classes.top_tier;
    return tier <= 2 ? ASSESS_CLASS_FIELDS : tier <= 4 ? FOURS_UP : FIVES;
  };
  uint64_t mask = wanted();
  auto look = [&](int at) {
    const uint64_t sum = sums[flat[at]];
    if (!(sum & mask) || (sum & ASSESS_TAKEN)) return;
    classes.add(frontier.cells[at], sum);
    mask = wanted();
  };
  // Four cells at a time: most have nothing wanted.
  for (; i + 4 <= size; i += 4) {
    if (!((sums[flat[i]] | sums[flat[i + 1]] | sums[flat[i + 2]] | sums[flat[i + 3]]) & mask))
      continue;
    look(i);
    look(i + 1);
    look(i + 2);
    look(i + 3);
  }
  for (; i < size; ++i) look(i);
}

}  // namespace

template <class Sink>
Shortlist Shortlists::build(const Position& position, const uint64_t* sums, bool engine_to_move,
                            Sink sink) {
  Classes classes{lists_->top, lists_->fours, lists_->threes, engine_to_move};

  // The ranked list as numbers (ranked_number): the key bits above the frontier index reversed.
  RankedList list;
  uint32_t* const ranked = list.numbers();
  int n_ranked = 0;
  // The least key bits a cell needs to enter: 0 while the list has room. The walk goes up the
  // frontier, so a cell whose key equals the last one's ranks below it: a full list takes only
  // greater keys.
  uint32_t entry_bits = 0;
  // The first eleven are gathered as they come and sorted once; each later one is placed.
  auto rank = [&](uint32_t number) {
    if (n_ranked < RANKED_CAP) {
      ranked[n_ranked] = number;
      if (++n_ranked < RANKED_CAP) return;
      sort_first_eleven(ranked);
    } else {
      list.place(n_ranked, number);
    }
    entry_bits = (ranked[RANKED_CAP - 1] & ASSESS_KEY_BITS) + (1u << ASSESS_KEY_SHIFT);
  };

  const FrontierList& frontier = position.frontier().list;
  const uint16_t* const flat = frontier.flat;
  const int size = frontier.size;
  int i = 0;
  // Ranking while every cell met is at tier 0. One compare of the low word passes the cells that
  // may enter the list, and those with a class record or a stone, which need a closer look.
  for (; i < size; ++i) {
    const uint32_t low = uint32_t(sums[flat[i]]);
    if (low < entry_bits) continue;
    if (low >= ASSESS_QUIET_LIMIT) {
      const uint64_t sum = sums[flat[i]];
      if (sum & ASSESS_TAKEN) continue;
      classes.add(frontier.cells[i], sum);
      if (classes.top_tier > 0) {
        add_rest(sums, frontier, i + 1, classes);
        break;
      }
      if ((low & ASSESS_KEY_BITS) < entry_bits) continue;
    }
    rank(ranked_number(low, i));
  }

  // The result is written where it is kept.
  if (classes.top_tier == 0) {
    if (n_ranked < RANKED_CAP) sort_first_eleven(ranked);  // lanes past the last hold 0
    Entry* const entries = sink.reserve(n_ranked);
    for (int k = 0; k < n_ranked; ++k) {
      const Board::Cell cell = frontier.cells[ranked_index(ranked[k])];
      entries[k] = Entry{cell.row, cell.col, ranked_key(ranked[k])};
    }
    return sink.commit(entries, n_ranked, false);
  }
  const int top_tier = classes.top_tier;
  const int n_top = classes.n_top;
  const int n_four = top_tier > 3 ? 0 : classes.n_four;
  const int n_three = top_tier != 1 ? 0 : classes.n_three;
  Entry* const entries = sink.reserve(n_top + n_four + n_three);
  std::copy(classes.top, classes.top + n_top, entries);
  std::copy(classes.fours, classes.fours + n_four, entries + n_top);
  std::copy(classes.threes, classes.threes + n_three, entries + n_top + n_four);
  return sink.commit(entries, n_top + n_four + n_three, top_tier == 4 || top_tier == 6);
}

PlainShortlist shortlist_plain(const Position& position, bool engine_to_move) {
  std::vector<Entry> top, fours, threes, ranked;
  int top_tier = 0;
  const FrontierList& frontier = position.frontier().list;
  for (int i = 0; i < frontier.size; ++i) {
    const Board::Cell cell = frontier.cells[i];
    if (position.grid().at(cell) != Board::EMPTY) continue;
    const Assessment a = assess_cell_plain(position.grid(), cell, engine_to_move);
    const Entry listed{cell.row, cell.col, CLASS_ENTRY_VALUE};
    if (a.tier > top_tier) {
      top = {listed};
      top_tier = a.tier;
    } else if (a.tier > 0 && a.tier == top_tier) {
      top.push_back(listed);
    } else {
      if ((a.mover_fours > 0 || a.opponent_fours > 0) && top_tier <= 3)
        fours.push_back(listed);
      else if (a.mover_threes > 0 && top_tier <= 1)
        threes.push_back(listed);
      if (top_tier == 0) ranked.push_back(Entry{cell.row, cell.col, a.rank});
    }
  }
  if (top_tier == 0) {
    // Greatest keys first; equal keys keep the order the cells were met in.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Entry& a, const Entry& b) { return a.value > b.value; });
    if (ranked.size() > size_t(RANKED_CAP)) ranked.resize(RANKED_CAP);
    return {ranked, false, 0};
  }
  std::vector<Entry> entries = top;
  if (top_tier <= 3) entries.insert(entries.end(), fours.begin(), fours.end());
  if (top_tier == 1) entries.insert(entries.end(), threes.begin(), threes.end());
  return {entries, top_tier == 4 || top_tier == 6, top_tier};
}

}  // namespace Engine
