// The shortlist's ranked list against a sort: random runs of distinct numbers keep the greatest
// eleven, greatest first, in the plain insertion and in the one the build uses (the vector one
// where SSE2 is at hand), each alone and after the first eleven gathered and sorted.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "engine/cell_sum.h"
#include "engine/ranked_list.h"

namespace {

// Offered as the frontier scan offers them: only numbers above the floor of a full list. As the
// build does, the first eleven may be gathered and sorted once, and the rest placed; each list's
// own insertion is tried alone too.
template <class List, bool Gathered>
std::vector<uint32_t> ranked(const std::vector<uint32_t>& offered) {
  List list;
  int held = 0;
  for (uint32_t number : offered) {
    if (held == Engine::RANKED_CAP && number <= list.numbers()[held - 1]) continue;
    if (Gathered && held < Engine::RANKED_CAP) {
      list.numbers()[held] = number;
      if (++held == Engine::RANKED_CAP) Engine::sort_first_eleven(list.numbers());
    } else {
      list.place(held, number);
      if (held < Engine::RANKED_CAP) ++held;
    }
  }
  if (Gathered && held < Engine::RANKED_CAP) Engine::sort_first_eleven(list.numbers());
  return std::vector<uint32_t>(list.numbers(), list.numbers() + held);
}

TEST(RankedList, KeepsTheGreatestElevenInOrder) {
  std::mt19937 rng(31);
  for (int run = 0; run < 3000; ++run) {
    // Runs from empty to longer than any frontier; keys with many ties, as the packed weights
    // give, each made distinct by its index.
    const int n = int(rng() % 120);
    const uint32_t keys = 1 + rng() % 200;
    std::vector<uint32_t> offered;
    for (int i = 0; i < n; ++i)
      offered.push_back(Engine::ranked_number((1 + rng() % keys) << Engine::ASSESS_KEY_SHIFT, i));
    if (run % 3 == 0) std::sort(offered.begin(), offered.end());  // every number a new best
    std::vector<uint32_t> expected = offered;
    std::sort(expected.begin(), expected.end(), std::greater<uint32_t>());
    expected.resize(std::min<size_t>(expected.size(), Engine::RANKED_CAP));
    ASSERT_EQ((ranked<Engine::PlainRanked, false>(offered)), expected) << "run " << run;
    ASSERT_EQ((ranked<Engine::RankedList, false>(offered)), expected) << "run " << run;
    ASSERT_EQ((ranked<Engine::PlainRanked, true>(offered)), expected) << "run " << run;
    ASSERT_EQ((ranked<Engine::RankedList, true>(offered)), expected) << "run " << run;
  }
}

}  // namespace
