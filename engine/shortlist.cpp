#include "engine/shortlist.h"

#include <memory>
#include <vector>

#include "engine/assess.h"
#include "engine/frontier.h"
#include "engine/search.h"

namespace Engine {

namespace {

constexpr int RANKED_CAP = 11;

// find_suit_hash_list: position key -> stored result, for the rest of the game. Results live in
// blocks that never move, so a view stays valid while the search recurses and stores more.
class ShortlistCache {
 public:
  ShortlistCache() { clear(); }

  void clear() {
    blocks_.resize(1);
    if (!blocks_[0]) blocks_[0].reset(new Entry[BLOCK]);
    used_ = 0;
    results_.clear();
    keys_.assign(INITIAL_SLOTS, 0);
    index_.assign(INITIAL_SLOTS, -1);
    mask_ = INITIAL_SLOTS - 1;
  }

  const Shortlist* find(Board::Key key) const {
    for (size_t i = hash(key) & mask_;; i = (i + 1) & mask_) {
      if (index_[i] < 0) return nullptr;
      if (keys_[i] == key) return &results_[index_[i]];
    }
  }

  // Stores a result under a key that is not in the cache yet.
  const Shortlist& store(Board::Key key, const Entry* const* parts, const int* sizes, int nparts,
                         bool end_code) {
    int total = 0;
    for (int p = 0; p < nparts; ++p) total += sizes[p];
    if (used_ + total > BLOCK) {
      blocks_.emplace_back(new Entry[BLOCK]);
      used_ = 0;
    }
    Entry* dst = blocks_.back().get() + used_;
    int k = 0;
    for (int p = 0; p < nparts; ++p)
      for (int i = 0; i < sizes[p]; ++i) dst[k++] = parts[p][i];
    used_ += total;
    results_.push_back(Shortlist{dst, total, end_code});
    if (2 * (results_.size() + 1) > keys_.size()) grow();
    insert(key, int(results_.size() - 1));
    return results_.back();
  }

 private:
  static constexpr int BLOCK = 1 << 16;  // a result never holds more than 400 entries
  static constexpr size_t INITIAL_SLOTS = 1 << 12;

  static size_t hash(Board::Key key) {
    return size_t((uint64_t(key) * 0x9E3779B97F4A7C15ull) >> 20);
  }
  void insert(Board::Key key, int index) {
    size_t i = hash(key) & mask_;
    while (index_[i] >= 0) i = (i + 1) & mask_;
    keys_[i] = key;
    index_[i] = index;
  }
  void grow() {
    std::vector<Board::Key> old_keys = std::move(keys_);
    std::vector<int32_t> old_index = std::move(index_);
    keys_.assign(old_keys.size() * 2, 0);
    index_.assign(old_keys.size() * 2, -1);
    mask_ = keys_.size() - 1;
    for (size_t i = 0; i < old_keys.size(); ++i)
      if (old_index[i] >= 0) insert(old_keys[i], old_index[i]);
  }

  std::vector<std::unique_ptr<Entry[]>> blocks_;
  int used_ = 0;
  std::vector<Shortlist> results_;  // only addressed by index, never by pointer across stores
  std::vector<Board::Key> keys_;
  std::vector<int32_t> index_;
  size_t mask_ = 0;
};

ShortlistCache& cache() {
  static ShortlistCache c;
  return c;
}

}  // namespace

void clear_find_suit_hash_list() { cache().clear(); }

Shortlist find_suit(bool is_ai, Board::Key special_number) {
  ShortlistCache& c = cache();
  if (const Shortlist* hit = c.find(special_number)) return *hit;
  ++stats.builds;

  static Entry same_level[400], str_four_list[400], str_three_list[400];
  Entry normal_level[RANKED_CAP];
  int n_same = 0, n_four = 0, n_three = 0, n_normal = 0;
  int maxassess = 0;
  bool need_calculate = true;
  // Ranked insertion, stable: after every entry whose key is greater or equal. A full list whose
  // last key (`floor`) is at least k would take the entry at the end and cut it again.
  int floor = -1;  // keys are never negative
  auto rank = [&](Board::Cell cell, int k) {
    if (k <= floor) return;
    int j = n_normal == RANKED_CAP ? RANKED_CAP - 1 : n_normal++;
    for (; j > 0 && normal_level[j - 1].value < k; --j) normal_level[j] = normal_level[j - 1];
    normal_level[j] = Entry{cell.row, cell.col, k};
    if (n_normal == RANKED_CAP) floor = normal_level[RANKED_CAP - 1].value;
  };

  const int8_t* grid = Board::public_grid.cells();
  const uint64_t* sums = assessment_sums();
  const int size = huge_may_go.size;
  for (int i = 0; i < size; ++i) {
    const int index = huge_may_go.flat[i];
    if (grid[index] != Board::GRID_NULL) continue;
    const Board::Cell cell = huge_may_go.cells[i];
    const uint64_t sum = sums[index];
    if (!(sum & ASSESS_CLASS_FIELDS)) {
      // Tier 0 without a four or a three for either side: only the ranked list can take it.
      if (need_calculate) rank(cell, int(sum & 0xFFF));
      continue;
    }
    const Assessment a = decide_packed(sum, is_ai);  // a cell with some five, four or three
    if (a.Assess > maxassess) {
      same_level[0] = Entry{cell.row, cell.col, 99};
      n_same = 1;
      maxassess = a.Assess;
      need_calculate = false;
      continue;
    }
    if (a.Assess > 0 && a.Assess == maxassess) {
      same_level[n_same++] = Entry{cell.row, cell.col, 99};
      continue;
    }
    if ((a.b_has_four > 0 || a.w_has_four > 0) && maxassess <= 3) {
      str_four_list[n_four++] = Entry{cell.row, cell.col, 99};
    } else if (a.b_has_three > 0 && maxassess <= 1) {
      str_three_list[n_three++] = Entry{cell.row, cell.col, 99};
    }
    if (need_calculate) rank(cell, a.key);
  }

  const Entry* parts[3];
  int sizes[3];
  int nparts = 0;
  bool end_code = false;
  auto part = [&](const Entry* p, int n) {
    parts[nparts] = p;
    sizes[nparts++] = n;
  };
  if (maxassess == 0) {
    part(normal_level, n_normal);
  } else {
    part(same_level, n_same);
    if (maxassess <= 3) part(str_four_list, n_four);
    if (maxassess == 1) part(str_three_list, n_three);
    end_code = maxassess == 4 || maxassess == 6;
  }
  return c.store(special_number, parts, sizes, nparts, end_code);
}

}  // namespace Engine
