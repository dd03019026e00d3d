// The node budgets by turn time: no limit and long turns get the default, shorter turns never
// more than longer ones.
#include <gtest/gtest.h>

#include "engine/budget.h"

namespace {

TEST(Budget, ShorterTurnsNeverGetMore) {
  const Engine::SearchBudget full;
  // Zero and negative times mean no limit, and 2000 ms is the shortest turn tested for the full
  // budget; 1999 below starts the descent.
  for (int64_t ms : {int64_t{0}, int64_t{-1}, int64_t{2000}, int64_t{30000}}) {
    const Engine::SearchBudget b = Engine::budget_for_turn(ms);
    EXPECT_EQ(b.deepest, full.deepest) << ms;
    EXPECT_EQ(b.threats.their_vct, full.threats.their_vct) << ms;
    EXPECT_EQ(b.search_nodes, full.search_nodes) << ms;
  }
  // Each budget is compared with the one before it, so the times must stay in descending order.
  Engine::SearchBudget longer = full;
  for (int64_t ms : {1999, 1000, 700, 500, 250, 100, 1}) {
    const Engine::SearchBudget b = Engine::budget_for_turn(ms);
    EXPECT_LE(b.deepest, longer.deepest) << ms;
    EXPECT_LE(b.threats.own_vct, longer.threats.own_vct) << ms;
    EXPECT_LE(b.threats.their_vct, longer.threats.their_vct) << ms;
    EXPECT_LE(b.threats.move_cap, longer.threats.move_cap) << ms;
    EXPECT_LE(b.search_nodes, longer.search_nodes) << ms;
    // Even a 1 ms turn must keep some nodes to work with.
    EXPECT_GT(b.threats.move_vct, 0u) << ms;
    EXPECT_GT(b.search_nodes, 0u) << ms;
    longer = b;
  }
  // The loop accepts equal budgets, so these strict checks prove that short turns are cut at all.
  EXPECT_LT(Engine::budget_for_turn(100).threats.their_vct, full.threats.their_vct);
  EXPECT_LT(Engine::budget_for_turn(100).search_nodes, full.search_nodes);
}

}  // namespace
