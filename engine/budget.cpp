#include "engine/budget.h"

namespace Engine {

SearchBudget budget_for_turn(int64_t turn_ms) {
  // Turn limit from which a row holds, and the share of the default node budgets it gets. The
  // deepening stops where its nodes run out, whatever the row.
  struct Row {
    int64_t from_ms;
    int divisor;
  };
  static constexpr Row ROWS[] = {
      {2000, 1}, {1000, 2}, {500, 4}, {250, 8}, {0, 32},
  };
  const SearchBudget full;
  if (turn_ms <= 0) return full;
  for (const Row& row : ROWS) {
    if (turn_ms < row.from_ms) continue;
    SearchBudget b = full;
    b.search_nodes /= uint64_t(row.divisor);
    ThreatBudget& t = b.threats;
    for (uint64_t* n : {&t.own_vcf, &t.own_vct, &t.their_vcf, &t.their_vct, &t.move_vcf,
                        &t.move_vct, &t.move_cap})
      *n /= uint64_t(row.divisor);
    return b;
  }
  return full;
}

}  // namespace Engine
