#include "engine/budget.h"

namespace Engine {

SearchBudget budget_for_turn(int64_t turn_ms) {
  // Turn limit from which a row holds, its last iteration, and the share of the default threat
  // budgets it gets. The default's longest move measured about 0.6 s on the bench.
  struct Row {
    int64_t from_ms;
    int deepest;
    int divisor;
  };
  static constexpr Row ROWS[] = {
      {2000, 6, 1}, {1000, 6, 2}, {500, 6, 4}, {250, 4, 8}, {0, 4, 32},
  };
  const SearchBudget full;
  if (turn_ms <= 0) return full;
  for (const Row& row : ROWS) {
    if (turn_ms < row.from_ms) continue;
    SearchBudget b = full;
    b.deepest = row.deepest;
    ThreatBudget& t = b.threats;
    for (uint64_t* n : {&t.own_vcf, &t.own_vct, &t.their_vcf, &t.their_vct, &t.move_vcf,
                        &t.move_vct, &t.move_cap})
      *n /= uint64_t(row.divisor);
    return b;
  }
  return full;
}

}  // namespace Engine
