// How much the top level searches for one move: the deepening's last iteration and the threat
// searches' node budgets, in a fixed table by the time a manager allows a move. Counted in nodes,
// never in time, so that the same moves and limits give the same reply on any machine.
#pragma once
#include <cstdint>

#include "engine/root_threats.h"

namespace Engine {

struct SearchBudget {
  int deepest = 6;  // the last iteration's depth
  ThreatBudget threats;
};

// The budget for a move allowed `turn_ms` milliseconds, from a fixed table measured so that the
// longest move of the bench and of level matches stays under half of it on a two-core desktop
// shared with other work. No limit, or a long one, gets the default budget; a limit below the
// table's last row gets that row.
SearchBudget budget_for_turn(int64_t turn_ms);

}  // namespace Engine
