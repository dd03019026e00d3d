// The root's threat checks at the top level: a win by threats played at once, and the root
// moves that lose to the opponent's threats dropped before the search weighs the rest.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "board/grid.h"
#include "engine/position.h"
#include "engine/threats.h"

namespace Engine {

// Node budgets of the threat searches, so that a reply's work is the same on every machine.
struct ThreatBudget {
  int vcf_depth = 16;  // fours of the attacker
  int vct_depth = 12;  // threats of the attacker, fours and threes
  // Each open three after the first within this many rows and columns of the previous threat.
  // Of 52 wins a public engine proved against this one in play, the threat search found 34
  // with no such bound, 8 deep, on half these budgets, and 42 with it, 12 deep.
  int three_reach = 2;
  uint64_t own_vcf = 80000;
  uint64_t own_vct = 80000;
  // The opponent's, as if the engine passed: once a move, so it can look further.
  uint64_t their_vcf = 80000;
  uint64_t their_vct = 120000;
  // The opponent's after each root move, when the first found a win: at least these, else
  // twice what the first needed, at most move_cap; and no more moves once safe_moves hold.
  uint64_t move_vcf = 40000;
  uint64_t move_vct = 24000;
  uint64_t move_cap = 60000;
  int safe_moves = 5;
};

struct RootThreats {
  // The engine's win by threats, when found: play it.
  std::optional<Board::Cell> win;
  // True when the opponent, if the engine passed, would win by threats: `safe` then lists the
  // moves that stop every such win found, and it may be empty (every move loses).
  bool threatened = false;
  std::vector<Board::Cell> safe;
};

// Looks at the threats of both sides in `position`, the engine to move. `candidates` are the
// moves the search would weigh; when the opponent threatens, the cells of its threats and the
// engine's own fours are weighed as well.
RootThreats root_threats(const Position& position, const std::vector<Board::Cell>& candidates,
                         const ThreatBudget& budget, ThreatSearch& search);

}  // namespace Engine
