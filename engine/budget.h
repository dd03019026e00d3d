// How much level 5 searches for one move: the deepening's last iteration and nodes, and the threat
// searches' node budgets, in a fixed table by the time a manager allows a move. Counted in nodes,
// never in time, so that the same moves and limits give the same reply on any machine.
#pragma once
#include <cstdint>

#include "engine/root_threats.h"

namespace Engine {

struct SearchBudget {
  // Level 5's deepening: its last iteration, and its nodes, which end most moves' deepening
  // before that. A node costs about twice the plain search's, as the patterns follow every
  // stone: 80 000 keep the bench's median move under 100 ms.
  int deepest = 12;
  uint64_t search_nodes = 80000;
  // Its nodes this many plies or fewer above the leaves look for the mover's win by continuous
  // fours (of at most vcf_depth fours and vcf_nodes nodes). Off: at every cost measured it took
  // more from the depth than it gave.
  int vcf_frontier = 0;
  int vcf_depth = 8;
  uint64_t vcf_nodes = 300;
  // Lone moves (mostly a four's block) on one line that cost no depth. Off: four of them
  // scored 42.5 % against a public engine where none scored 30 %, but 71 % against level 4
  // where none scored 82.5 %, and made the longest moves longer.
  int extensions = 0;
  // Cells tried, as the patterns rank them, where neither side has a four or an open three;
  // 0: the shortlist everywhere.
  int quiet_moves = 12;
  ThreatBudget threats;
};

// The budget for a move allowed `turn_ms` milliseconds, from a fixed table measured so that the
// longest move of the bench and of level matches stays under half of it on a two-core desktop
// shared with other work. No limit, or a long one, gets the default budget; a limit below the
// table's last row gets that row.
SearchBudget budget_for_turn(int64_t turn_ms);

}  // namespace Engine
